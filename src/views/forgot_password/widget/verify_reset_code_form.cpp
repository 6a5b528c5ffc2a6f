/*
 * Builds the verify-code card once in the constructor, then keeps it current through refresh,
 * which runs at the end of construction and on each changed signal of the controller. The form
 * holds no code or timer state of its own: presses go to the controller, and what it then reports
 * comes back through refresh. The controller is held by QPointer, so it may be null from the start
 * or vanish later, and each callback checks for that.
 */
#include "views/forgot_password/widget/verify_reset_code_form.h"

#include "controllers/auth/login_controller.h"
#include "custom/widgets/primary_button.h"
#include "platform/widgets/after_first_frame.h"
#include "platform/widgets/navigator.h"
#include "views/forgot_password/widget/otp_boxes.h"
#include "views/forgot_password/widget/reset_frames.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVariantMap>

LoginController* VerifyResetCodeForm::lookUp(AuthKit::Kind) {
    return AuthKit::findOrRegisterPermanently<LoginController>();
}

VerifyResetCodeForm::VerifyResetCodeForm(AuthKit::Kind kind, LoginController* controller,
                                         QWidget* parent)
    : QWidget(parent), m_controller(controller) {
    setObjectName(QStringLiteral("verifyResetCodeForm"));
    LoginController* c = m_controller;
    const ResetFrames::Frame frame = ResetFrames::verify(kind);

    QString email;
    // The address is optional: arguments that are no map, or a map without "email", leave it
    // empty, and the subtitle then uses its general wording.
    const QVariant args = Navigator::instance().arguments();
    if (args.canConvert<QVariantMap>())
        email = args.toMap().value(QStringLiteral("email")).toString().trimmed();

    // The e-mail reaches the controller, and the countdown starts, once the page is drawn.
    afterFirstFrame(this, [c = m_controller, email] {
        // The lambda holds its own QPointer copy, which turns null if the controller is destroyed
        // before the first frame.
        if (!c) return;
        // A missing address never clears the controller's field, and one equal to it after
        // trimming is not written again.
        if (!email.isEmpty() && email != c->emailController()->text().trimmed())
            c->emailController()->setText(email);
        c->ensureOtpTimerStarted();
    });

    const AuthKit::Body body = AuthKit::cardPage(this, frame.bar, frame.card);
    QVBoxLayout* column = body.column;
    QWidget* card = body.card;

    AuthKit::addInset(column,
                      AuthKit::title(QStringLiteral("Verify Reset Code"), frame.title, card));
    column->addSpacing(6);
    auto* subtitle =
        AuthKit::label(email.isEmpty() ? QStringLiteral("Enter the code sent to your email")
                                       : QStringLiteral("Enter the code sent to ") + email,
                       AuthKit::plex(frame.body), AuthKit::kMutedText, card, Qt::AlignCenter);
    subtitle->setObjectName(QStringLiteral("verifySubtitle"));
    AuthKit::addInset(column, subtitle);
    column->addSpacing(22);
    column->addWidget(AuthKit::fieldLabel(QStringLiteral("Reset Code"), card, 14));

    const auto mode =
        kind == AuthKit::Kind::Mobile ? OtpBoxes::Mode::Adaptive : OtpBoxes::Mode::Fixed;
    // The callback ignores its text argument and calls verifyOtp, whereas the button set up in
    // refresh calls verifyResetCode.
    m_boxes = new OtpBoxes(
        mode, 6, c ? c->resetCodeController() : nullptr,
        [self = QPointer<VerifyResetCodeForm>(this)](const QString&) {
            if (self && self->m_controller) self->m_controller->verifyOtp();
        },
        card);
    AuthKit::addInset(column, m_boxes);
    column->addSpacing(16);

    m_countdown = AuthKit::label(QString(), AuthKit::plex(13), QColor::fromRgba(0xFF717680), card,
                                 Qt::AlignCenter);
    m_countdown->setObjectName(QStringLiteral("resendCountdown"));
    AuthKit::addInset(column, m_countdown);
    m_resend = AuthKit::link(QStringLiteral("Resend code"), AuthKit::plex(13, QFont::DemiBold),
                             card, [self = QPointer<VerifyResetCodeForm>(this)] {
                                 if (self && self->m_controller) self->m_controller->resendOtp();
                             });
    m_resend->setObjectName(QStringLiteral("resendLink"));
    AuthKit::addInset(column, m_resend, Qt::AlignHCenter);

    m_error =
        AuthKit::label(QString(), AuthKit::plex(12), AuthKit::kErrorRed, card, Qt::AlignCenter);
    m_error->setObjectName(QStringLiteral("codeError"));
    m_error->setContentsMargins(0, 6, 0, 0);
    AuthKit::addInset(column, m_error);
    column->addSpacing(20);

    m_button = new PrimaryButton(QStringLiteral("Verify Code"), card);
    m_button->setObjectName(QStringLiteral("verifyButton"));
    AuthKit::addInset(column, m_button);
    column->addSpacing(18);
    AuthKit::addSignInLine(column, kind == AuthKit::Kind::Mobile, 13, card);

    // The signal reports only later changes, so refresh is also called directly to show the
    // present state. With this as the receiver, Qt drops the connection when the form is
    // destroyed.
    if (c) connect(c, &LoginController::changed, this, &VerifyResetCodeForm::refresh);
    refresh();
}

void VerifyResetCodeForm::refresh() {
    LoginController* c = m_controller;
    // Without a controller there is nothing to resend or verify: the link and error line are
    // hidden and the button is left without an action.
    if (!c) {
        m_resend->hide();
        m_error->hide();
        m_button->setOnPressed({});
        return;
    }
    // Link and countdown exclude each other through canResend. With 42 seconds left and no resend
    // allowed, the link is hidden and the line reads "Resend code in 42s".
    m_resend->setVisible(c->canResend());
    m_countdown->setVisible(!c->canResend());
    m_countdown->setText(QStringLiteral("Resend code in %1s").arg(c->otpSecondsLeft()));
    AuthKit::showError(m_error, true, c->resetCodeError());
    const bool verifying = c->isVerifyingCode();
    // The code checked stays as it shows while it is on its way.
    m_boxes->setReadOnly(verifying);
    m_button->setLabel(verifying ? QStringLiteral("Verifying...") : QStringLiteral("Verify Code"));
    // Taking the action away while a check runs keeps a second press from starting another; the
    // refresh after it puts the action back.
    if (verifying) {
        m_button->setOnPressed({});
    } else {
        m_button->setOnPressed([self = QPointer<VerifyResetCodeForm>(this)] {
            if (self && self->m_controller) self->m_controller->verifyResetCode();
        });
    }
}
