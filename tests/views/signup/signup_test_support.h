#pragma once

// Both steps of the sign-up filled in through its controller, for the tests of an account's
// creation.

#include "controllers/auth/signup_controller.h"
#include "platform/auth_text_controller.h"

namespace SignupTest {

// Bola Ade of Bola Pharmacy, signing up with `email`.
inline void fillBothSteps(SignupController* c, const QString& email) {
    c->fullNameCtrl()->setText(QStringLiteral("Bola Ade"));
    c->emailCtrl()->setText(email);
    c->phoneCtrl()->setText(QStringLiteral("0803 123 4567"));
    c->passwordCtrl()->setText(QStringLiteral("Sh0p!Pass"));
    c->confirmPasswordCtrl()->setText(QStringLiteral("Sh0p!Pass"));
    c->businessNameCtrl()->setText(QStringLiteral("Bola Pharmacy"));
    c->businessEmailCtrl()->setText(QStringLiteral("info@bola.test"));
    c->businessPhoneCtrl()->setText(QStringLiteral("08031234567"));
    c->businessCategoryCtrl()->setText(QStringLiteral("Pharmacy"));
}

}  // namespace SignupTest
