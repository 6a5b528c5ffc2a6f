/*
 * Builds the card that asks for the account's e-mail, then lets refresh() follow the controller,
 * once at the end of construction and again after each changed signal. The field is given the
 * controller's e-mail text controller, so sendResetEmail() is called without an address. Button
 * and Enter key share one path: the key clicks the button, whose handler refresh() sets or clears.
 */
#include "views/forgot_password/widget/forgot_password_form.h"

#include "controllers/auth/login_controller.h"
#include "custom/widgets/auth_text_field.h"
#include "custom/widgets/material_glyph.h"
#include "custom/widgets/primary_button.h"
#include "views/forgot_password/widget/reset_frames.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>

ForgotPasswordForm::ForgotPasswordForm(AuthKit::Kind kind, LoginController* controller,
                                       QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(QStringLiteral("forgotPasswordForm"));
    LoginController* c = m_controller;
    const ResetFrames::Frame frame = ResetFrames::form(kind);

    const AuthKit::Body body = AuthKit::cardPage(this, frame.bar, frame.card);
    QVBoxLayout* column = body.column;
    QWidget* card = body.card;

    AuthKit::addInset(column,
                      AuthKit::title(QStringLiteral("Forgot Password?"), frame.title, card));
    column->addSpacing(6);
    AuthKit::addInset(
        column,
        AuthKit::label(QStringLiteral("Enter the email associated with your account"),
                       AuthKit::plex(frame.body), AuthKit::kMutedText, card, Qt::AlignCenter));
    column->addSpacing(24);
    column->addWidget(AuthKit::fieldLabel(QStringLiteral("Email"), card, 14));
    // With no controller the field is built without a text controller to bind to.
    m_email = new AuthTextField(QStringLiteral("Email"), MaterialGlyph::mailOutline, false,
                                c ? c->emailController() : nullptr, nullptr, card);
    m_email->setObjectName(QStringLiteral("emailField"));
    column->addWidget(m_email);
    column->addSpacing(18);
    AuthKit::addSignInLine(column, kind == AuthKit::Kind::Mobile, frame.body, card);
    column->addSpacing(18);
    m_button = new PrimaryButton(QStringLiteral("Send link"), card);
    m_button->setObjectName(QStringLiteral("sendLinkButton"));
    AuthKit::addInset(column, m_button);
    // Enter in the field asks for the code as the button does (not while a request runs).
    connect(m_email->lineEdit(), &QLineEdit::returnPressed, m_button, &QAbstractButton::click);

    if (c) connect(c, &LoginController::changed, this, &ForgotPasswordForm::refresh);
    // Sets the button's first label and handler, which the constructor leaves to refresh().
    refresh();
}

void ForgotPasswordForm::refresh() {
    LoginController* c = m_controller;
    // A missing controller counts as not sending, so the label stays "Send link" and the field
    // stays editable.
    const bool sending = c && c->isSendingCode();
    m_button->setLabel(sending ? QStringLiteral("Sending...") : QStringLiteral("Send link"));
    // The address asked for stays as it is while the request is on its way.
    m_email->lineEdit()->setReadOnly(sending);
    // Clearing the handler stops both the button and the Enter key, because the key only clicks
    // the button.
    if (!c || sending) {
        m_button->setOnPressed({});
    } else {
        // The guarded pointer lets a press that outlives the form or the controller end without a
        // call.
        m_button->setOnPressed([self = QPointer<ForgotPasswordForm>(this)] {
            if (self && self->m_controller) self->m_controller->sendResetEmail();
        });
    }
}
