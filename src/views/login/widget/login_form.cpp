/*
 * Builds the sign-in form for one layout kind and keeps it in step with a controller that can
 * outlive it. The constructor takes its sizes and link placement from loginFormMetrics and fills
 * the card from top to bottom. Presses and toggles go to the controller, whose changed signal
 * comes back to refresh, which rewrites the errors, the password's hidden state, the check box and
 * the button. Without a controller the form is still built, but refresh and the login button do
 * nothing.
 */
#include "views/login/widget/login_form.h"

#include "controllers/auth/login_controller.h"
#include "custom/widgets/auth_text_field.h"
#include "custom/widgets/material_glyph.h"
#include "custom/widgets/primary_button.h"
#include "platform/registry.h"
#include "platform/widgets/focus_handoff.h"
#include "platform/widgets/navigator.h"
#include "views/login/widget/auth_check_box.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {
struct LoginFormMetrics {
    AuthKit::BarSpec bar;
    AuthKit::CardSpec card;
    qreal titleSize;
    bool forgotOnOwnRow;
    bool signUpLink;
};

// A card width of 0 followed by 420 lets the mobile card stretch with the page up to 420 pixels,
// while the tablet and desktop cards stay fixed at 520 and 440. Desktop is handled by the return
// after the switch.
LoginFormMetrics loginFormMetrics(LoginForm::Kind kind) {
    switch (kind) {
        case LoginForm::Kind::Mobile:
            return {{62, 28, 16, true, 0},
                    {0, 420, QMargins(18, 20, 18, 20), 12, true, 16},
                    18,
                    true,
                    false};
        case LoginForm::Kind::Tablet:
            return {{70, 32, 24, true, 0},
                    {520, 0, QMargins(26, 26, 26, 26), 12, true, 16},
                    20,
                    false,
                    false};
        case LoginForm::Kind::Desktop:
            break;
    }
    return {
        {70, 34, 24, true, 0}, {440, 0, QMargins(28, 28, 28, 28), 12, true, 16}, 20, false, true};
}

QToolButton* eyeButton(QWidget* parent) {
    auto* eye = new QToolButton(parent);
    eye->setObjectName(QStringLiteral("eyeButton"));
    eye->setFont(MaterialGlyph::font(18));
    eye->setAutoRaise(true);
    eye->setCursor(Qt::PointingHandCursor);
    // A click on the eye leaves the keyboard focus in the password field, and Tab passes the eye
    // by.
    eye->setFocusPolicy(Qt::NoFocus);
    eye->setStyleSheet(
        QStringLiteral("QToolButton { color: #98A2B3; border: none; background: transparent; }"));
    return eye;
}
}  // namespace

// The kind is not used; the parameter gives the function the signature SharedControllerVariants
// takes for its look-up.
LoginController* LoginForm::lookUp(Kind) {
    return Registry::instance().find<LoginController>();
}

LoginForm::LoginForm(Kind kind, LoginController* controller, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_controller(controller) {
    setObjectName(QStringLiteral("loginForm"));
    LoginController* c = m_controller;
    const LoginFormMetrics m = loginFormMetrics(kind);

    const AuthKit::Body body = AuthKit::cardPage(this, m.bar, m.card);
    QVBoxLayout* column = body.column;
    QWidget* card = body.card;

    AuthKit::addInset(column, AuthKit::title(QStringLiteral("Log in"), m.titleSize, card));
    column->addSpacing(6);
    auto* subtitle = AuthKit::label(QStringLiteral("Enter your email and password to sign in."),
                                    AuthKit::plex(13), AuthKit::kMutedText, card, Qt::AlignCenter);
    AuthKit::addInset(column, subtitle);
    column->addSpacing(24);

    column->addWidget(AuthKit::fieldLabel(QStringLiteral("Email"), card, 14));
    // The field is handed the controller's own text controller, or null when the form has no
    // controller.
    m_email = new AuthTextField(QStringLiteral("Email"), MaterialGlyph::mailOutline, false,
                                c ? c->emailController() : nullptr, nullptr, card);
    m_email->setObjectName(QStringLiteral("emailField"));
    column->addWidget(m_email);
    m_emailError = AuthKit::errorLine(QStringLiteral("emailError"), card);
    column->addWidget(m_emailError);
    column->addSpacing(14);

    column->addWidget(AuthKit::fieldLabel(QStringLiteral("Password"), card, 14));
    // Made before the password field, whose constructor takes it.
    m_eye = eyeButton(card);
    m_password = new AuthTextField(QStringLiteral("Password"), MaterialGlyph::lockOutline, true,
                                   c ? c->passwordController() : nullptr, m_eye, card);
    m_password->setObjectName(QStringLiteral("passwordField"));
    column->addWidget(m_password);
    m_passwordError = AuthKit::errorLine(QStringLiteral("passwordError"), card);
    column->addWidget(m_passwordError);
    column->addSpacing(12);

    m_remember = new AuthCheckBox(card);
    m_remember->setObjectName(QStringLiteral("rememberMe"));
    auto* rememberText = AuthKit::label(QStringLiteral("Remember Me"), AuthKit::plex(13),
                                        QColor::fromRgba(0xFF414651), card);
    rememberText->setWordWrap(false);
    auto* forgot =
        AuthKit::link(QStringLiteral("Forgot Password ?"), AuthKit::plex(13, QFont::Medium), card,
                      [] { Navigator::instance().toNamed(QStringLiteral("/forgot_password")); });
    forgot->setObjectName(QStringLiteral("forgotPasswordLink"));
    auto* rememberRow = new QHBoxLayout();
    // addInset takes a widget, not a layout, so the row sets the halo margin itself to line up
    // with the fields.
    rememberRow->setContentsMargins(AuthTextField::kHaloMargin, 0, AuthTextField::kHaloMargin, 0);
    rememberRow->setSpacing(8);
    rememberRow->addWidget(m_remember);
    rememberRow->addWidget(rememberText);
    rememberRow->addStretch(1);
    // On tablet and desktop the stretch pushes the link to the row's right end; on mobile it goes
    // on a row of its own below.
    if (!m.forgotOnOwnRow) rememberRow->addWidget(forgot);
    column->addLayout(rememberRow);
    if (m.forgotOnOwnRow) {
        column->addSpacing(4);
        AuthKit::addInset(column, forgot, Qt::AlignRight);
    }
    column->addSpacing(20);

    m_button = new PrimaryButton(QStringLiteral("Login"), card);
    m_button->setObjectName(QStringLiteral("loginButton"));
    // Both pointers are QPointers, so a press after the form or its controller is gone does
    // nothing.
    m_button->setOnPressed([self = QPointer<LoginForm>(this)] {
        if (self && self->m_controller) self->m_controller->login();
    });
    AuthKit::addInset(column, m_button);
    // Enter in the password field signs in as the button does (not while a sign-in runs).
    connect(m_password->lineEdit(), &QLineEdit::returnPressed, m_button, &QAbstractButton::click);

    if (m.signUpLink) {
        column->addSpacing(18);
        AuthKit::addInset(
            column, AuthKit::linkLine(
                        QStringLiteral("Don\u2019t have an account? "), QStringLiteral("Sign up"),
                        QStringLiteral("signUpLink"), false, 13, card,
                        [] { Navigator::instance().toNamed(QStringLiteral("/signupScreen")); }));
    }

    // An e-mail typed at once lands in its field.
    FocusHandoff::focusOnShow(this, card, m_email->lineEdit());

    // With c as context, Qt drops the first two connections when the controller is destroyed, so
    // the captured raw pointer is not used after that. The third has the form as receiver, so a
    // destroyed layout is no longer refreshed.
    if (c) {
        connect(m_eye, &QToolButton::clicked, c, [c] { c->togglePassword(); });
        connect(m_remember, &AuthCheckBox::toggled, c,
                [c](bool checked) { c->toggleRememberMe(checked); });
        connect(c, &LoginController::changed, this, &LoginForm::refresh);
    }
    // A form built after a change of width must show the controller's present state at once, not
    // at its next change.
    refresh();
}

// Reads the whole state anew each time, so it can run after any change. Error lines stay hidden
// until loginAttempted is true, even if the error texts are already set.
void LoginForm::refresh() {
    LoginController* c = m_controller;
    if (!c) return;
    AuthKit::showError(m_emailError, c->loginAttempted(), c->emailError());
    AuthKit::showError(m_passwordError, c->loginAttempted(), c->passwordError());
    m_password->setObscure(c->obscurePassword());
    // The glyph shows the present state, not what a click will do: visibilityOff while the
    // password is hidden.
    m_eye->setText(MaterialGlyph::text(c->obscurePassword() ? MaterialGlyph::visibilityOff
                                                            : MaterialGlyph::visibility));
    // A toggle by the user comes back here through changed; the comparison then finds both sides
    // equal and leaves the box alone.
    if (m_remember->isChecked() != c->rememberMe()) m_remember->setChecked(c->rememberMe());
    m_button->setLabel(c->isLoggingIn() ? QStringLiteral("Logging in...")
                                        : QStringLiteral("Login"));
    m_button->setLoading(c->isLoggingIn());
}
