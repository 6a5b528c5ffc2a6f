/*
 * Builds the account step on a SignupController, which holds the state that the form shows. The
 * constructor finds or creates the controller, hands each field block the controller's matching
 * field, and connects the buttons to it. Each changed signal then leads to refresh, which reads
 * errors, read-only state, password hiding and the button colour from the controller again.
 * m_fields and the list in refresh go by the same index, so their order must stay equal.
 */
#include "views/signup/widget/signup_account_form.h"

#include "controllers/auth/signup_controller.h"
#include "custom/widgets/auth_text_field.h"
#include "custom/widgets/material_glyph.h"
#include "custom/widgets/primary_button.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {
// What differs between the three kinds of window; the rest of the form is built the same for them.
struct AccountFormMetrics {
    AuthKit::BarSpec bar;
    AuthKit::CardSpec card;
    qreal title;
    bool crumbs;
};

AccountFormMetrics accountFormMetrics(AuthKit::Kind kind) {
    switch (kind) {
        case AuthKit::Kind::Mobile:
            return {
                {64, 30, 16, true, 0}, {0, 0, QMargins(18, 20, 18, 20), 12, true, 16}, 18, false};
        case AuthKit::Kind::Tablet:
            return {
                {70, 34, 24, true, 0}, {600, 0, QMargins(26, 26, 26, 26), 12, true, 16}, 20, false};
        case AuthKit::Kind::Desktop:
            break;
    }
    // Desktop leaves the switch, so this return also covers a value outside the enum; it is the
    // one set with crumbs.
    return {{70, 34, 24, true, 0}, {800, 0, QMargins(28, 28, 28, 28), 12, true, 16}, 20, true};
}
}  // namespace

SignupAccountForm::SignupAccountForm(AuthKit::Kind kind, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("signupAccountForm"));
    m_controller =
        Registry::instance().findOrPut<SignupController>([] { return new SignupController(); });
    SignupController* c = m_controller;
    const AccountFormMetrics m = accountFormMetrics(kind);

    QVBoxLayout* page = AuthKit::pageColumn(this);
    page->addWidget(AuthKit::topBar(m.bar, this));
    if (m.crumbs) {
        page->addWidget(SignupKit::crumbs(
            m.card.width, true,
            [self = QPointer<SignupAccountForm>(this)] {
                // QPointer turns null when its object is deleted, so a late press does nothing
                // instead of using a deleted form or controller.
                if (self && self->m_controller) self->m_controller->goToBusinessScreen();
            },
            this));
    }
    const AuthKit::Body body = AuthKit::scrollingCard(m.card, page, this);
    QVBoxLayout* column = body.column;
    QWidget* card = body.card;

    AuthKit::addInset(column, AuthKit::title(QStringLiteral("Create account"), m.title, card));
    column->addSpacing(4);
    AuthKit::addInset(
        column, AuthKit::label(QStringLiteral("Fill in your details to sign up."),
                               AuthKit::plex(13), AuthKit::kMutedText, card, Qt::AlignCenter));
    column->addSpacing(20);

    m_eye = SignupKit::eyeButton(QStringLiteral("passwordEye"), card);
    m_confirmEye = SignupKit::eyeButton(QStringLiteral("confirmPasswordEye"), card);
    using F = SignupController;
    // Without a controller the blocks still get built, with null in place of the controller's
    // field.
    auto ctrl = [c](F::Field f) { return c ? c->field(f) : nullptr; };
    m_fields[0] = SignupKit::addField(column, card, QStringLiteral("name"), QStringLiteral("Name"),
                                      QStringLiteral("Enter your name"),
                                      MaterialGlyph::personOutline, ctrl(F::Name));
    m_fields[1] = SignupKit::addField(column, card, QStringLiteral("email"),
                                      QStringLiteral("Email"), QStringLiteral("Enter your email"),
                                      MaterialGlyph::mailOutline, ctrl(F::Email));
    m_fields[2] = SignupKit::addField(
        column, card, QStringLiteral("phone"), QStringLiteral("Phone Number"),
        QStringLiteral("Enter phone number"), MaterialGlyph::phone, ctrl(F::Phone));
    // Indexes 3 and 4 are the password blocks; refresh relies on that when it hides their text.
    m_fields[3] = SignupKit::addField(column, card, QStringLiteral("password"),
                                      QStringLiteral("Password"), QStringLiteral("Enter password"),
                                      MaterialGlyph::lockOutline, ctrl(F::Password), m_eye);
    m_fields[4] =
        SignupKit::addField(column, card, QStringLiteral("confirmPassword"),
                            QStringLiteral("Confirm Password"), QStringLiteral("Confirm password"),
                            MaterialGlyph::lockOutline, ctrl(F::ConfirmPassword), m_confirmEye);
    column->addSpacing(8);

    m_next = new PrimaryButton(QStringLiteral("Next"), card);
    m_next->setObjectName(QStringLiteral("nextButton"));
    m_next->setOnPressed([self = QPointer<SignupAccountForm>(this)] {
        if (self && self->m_controller) self->m_controller->goToBusinessScreen();
    });
    AuthKit::addInset(column, m_next);
    SignupKit::focusFirstFieldOnShow(this, card, m_fields[0].field);
    column->addSpacing(10);
    AuthKit::addInset(column, SignupKit::logInLink(card), Qt::AlignHCenter);

    if (c) {
        // With c as the context object, Qt drops the connection when the controller is deleted, so
        // the raw pointer in the lambda is not used after that. The click changes nothing in the
        // form itself; refresh takes the result from the controller.
        connect(m_eye, &QAbstractButton::clicked, c, [c] { c->togglePassword(); });
        connect(m_confirmEye, &QAbstractButton::clicked, c, [c] { c->toggleConfirmPassword(); });
        connect(c, &SignupController::changed, this, &SignupAccountForm::refresh);
    }
    // The form has had no signal yet, and a controller found in the registry may already hold
    // errors or a running submit, so the first state is read here.
    refresh();
}

void SignupAccountForm::refresh() {
    SignupController* c = m_controller;
    if (!c) return;
    const SignupController::Field fields[] = {SignupController::Name, SignupController::Email,
                                              SignupController::Phone, SignupController::Password,
                                              SignupController::ConfirmPassword};
    for (int i = 0; i < 5; ++i) {
        // The frontend error depends on showAccountErrors; the backend one is passed true and does
        // not wait for that flag.
        AuthKit::showError(m_fields[i].frontendError, c->showAccountErrors(), c->error(fields[i]));
        AuthKit::showError(m_fields[i].backendError, true, c->backendError(fields[i]));
        // What the sign-up sends stays as it is while it is on its way.
        m_fields[i].field->lineEdit()->setReadOnly(c->isSubmitting());
    }
    m_fields[3].field->setObscure(c->obscurePassword());
    m_fields[4].field->setObscure(c->obscureConfirmPassword());
    m_eye->setText(MaterialGlyph::text(c->obscurePassword() ? MaterialGlyph::visibilityOff
                                                            : MaterialGlyph::visibility));
    m_confirmEye->setText(MaterialGlyph::text(
        c->obscureConfirmPassword() ? MaterialGlyph::visibilityOff : MaterialGlyph::visibility));
    // Only the colour follows validity: setButtonDisabled is not called here, so a press can reach
    // goToBusinessScreen with invalid fields too.
    m_next->setColor(c->isAccountValid() ? PrimaryButton::kDefaultColor
                                         : PrimaryButton::kDefaultDisabledColor);
}
