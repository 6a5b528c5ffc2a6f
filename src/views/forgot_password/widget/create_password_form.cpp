/*
 * Builds the new-password card once in the constructor, then keeps it in step with the sign-in
 * controller through refresh(), which runs at the end of construction and again after each changed
 * signal. The controller judges the rules, holds the obscure flag and runs the reset, while the
 * form shows that state and passes on clicks. The controller may be null or go away, so it is held
 * by a QPointer.
 */
#include "views/forgot_password/widget/create_password_form.h"

#include "controllers/auth/login_controller.h"
#include "custom/widgets/auth_text_field.h"
#include "custom/widgets/material_glyph.h"
#include "custom/widgets/primary_button.h"
#include "views/forgot_password/widget/reset_frames.h"
#include "views/forgot_password/widget/rule_row.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

CreatePasswordForm::CreatePasswordForm(AuthKit::Kind kind, LoginController* controller,
                                       QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(QStringLiteral("createPasswordForm"));
    LoginController* c = m_controller;
    const ResetFrames::Frame frame = ResetFrames::notice(kind);

    const AuthKit::Body body = AuthKit::cardPage(this, frame.bar, frame.card);
    QVBoxLayout* column = body.column;
    QWidget* card = body.card;

    AuthKit::addInset(column, AuthKit::title(QStringLiteral("Create Password"), frame.title, card));
    column->addSpacing(6);
    AuthKit::addInset(
        column, AuthKit::label(QStringLiteral("Create a new password"), AuthKit::plex(frame.body),
                               AuthKit::kMutedText, card, Qt::AlignCenter));
    column->addSpacing(22);
    column->addWidget(AuthKit::fieldLabel(QStringLiteral("Password"), card, 14));

    // The eye button has to exist before the text field, which takes it as a constructor argument.
    m_eye = new QToolButton(card);
    m_eye->setObjectName(QStringLiteral("eyeButton"));
    m_eye->setFont(MaterialGlyph::font(18));
    m_eye->setAutoRaise(true);
    // A click on the eye leaves the keyboard focus, and so the typing position, in the password
    // field.
    m_eye->setFocusPolicy(Qt::NoFocus);
    m_eye->setCursor(Qt::PointingHandCursor);
    m_eye->setStyleSheet(
        QStringLiteral("QToolButton { color: #98A2B3; border: none; background: transparent; }"));
    m_password = new AuthTextField(QStringLiteral("Password"), MaterialGlyph::lockOutline, true,
                                   c ? c->newPasswordController() : nullptr, m_eye, card);
    m_password->setObjectName(QStringLiteral("newPasswordField"));
    column->addWidget(m_password);
    column->addSpacing(12);

    const QColor accent = AuthKit::kBrandBlue;
    // The order must match met[] in refresh(), which pairs flags and rows by index: row 3, the
    // number rule, takes hasNumber().
    const QStringList texts{
        QStringLiteral("At least 8 characters"), QStringLiteral("At least 1 upper case letter"),
        QStringLiteral("At least 1 lower case letter"), QStringLiteral("At least 1 number"),
        QStringLiteral("At least 1 special character (e.g @ * # $ %)")};
    for (int i = 0; i < texts.size(); ++i) {
        auto* rule = new RuleRow(texts[i], accent, card);
        rule->setObjectName(QStringLiteral("rule%1").arg(i));
        m_rules << rule;
        AuthKit::addInset(column, rule);
    }
    column->addSpacing(22);

    m_button = new PrimaryButton(QStringLiteral("Create Password"), card);
    m_button->setObjectName(QStringLiteral("createPasswordButton"));
    AuthKit::addInset(column, m_button);
    // The way out of the reset, as on its other pages: also after a new password whose answer
    // was lost, which may be set already.
    column->addSpacing(18);
    AuthKit::addSignInLine(column, kind == AuthKit::Kind::Mobile, frame.body, card);

    if (c) {
        // The controller is also the context object, so the connection ends with it and the
        // captured pointer is not used afterwards.
        connect(m_eye, &QToolButton::clicked, c, [c] { c->togglePassword(); });
        connect(c, &LoginController::changed, this, &CreatePasswordForm::refresh);
    }
    // The changed signal reports later changes only, so the first state is drawn by hand.
    refresh();
}

void CreatePasswordForm::refresh() {
    LoginController* c = m_controller;
    // Without a controller the card still shows, but its button has no action and the rows stay as
    // built.
    if (!c) {
        m_button->setOnPressed({});
        return;
    }
    m_password->setObscure(c->obscurePassword());
    m_eye->setText(MaterialGlyph::text(c->obscurePassword() ? MaterialGlyph::visibilityOff
                                                            : MaterialGlyph::visibility));
    const bool met[] = {c->hasMinLength(), c->hasUppercase(), c->hasLowercase(), c->hasNumber(),
                        c->hasSpecialChar()};
    // Five rows are built and five flags are listed, which keeps met[i] in range; a new rule needs
    // an entry in both places.
    for (int i = 0; i < m_rules.size(); ++i) m_rules[i]->setMet(met[i]);
    const bool resetting = c->isResettingPassword();
    // The password sent stays as it is while it is on its way.
    m_password->lineEdit()->setReadOnly(resetting);
    m_button->setLabel(resetting ? QStringLiteral("Creating...")
                                 : QStringLiteral("Create Password"));
    // An empty handler during a reset keeps a second press from starting another one.
    if (resetting) {
        m_button->setOnPressed({});
    } else {
        // The form and the controller are both checked at press time, since either may be gone by
        // then.
        m_button->setOnPressed([self = QPointer<CreatePasswordForm>(this)] {
            if (self && self->m_controller) self->m_controller->resetPassword();
        });
    }
}
