#pragma once

#include "controllers/write_doubt.h"
#include "platform/auth_text_controller.h"
#include "platform/controller.h"
#include "platform/user_questions.h"
#include "repo/api_failure.h"
#include "repo/auth/forgot_password_repository.h"
#include "repo/auth/login_repository.h"
#include "repo/write_outcome.h"
#include "services/auth_service.h"

#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <functional>
#include <optional>

class QTimer;

// State and actions of the sign-in page and of the password-reset pages that take input.
// Every page gets a controller of its own; what one page hands to the next (the e-mail, the
// reset code) travels as route arguments, read by onInit. Observable values announce changes
// through changed().
class LoginController : public Controller {
    Q_OBJECT
public:
    static constexpr int kOtpSeconds = 60;

    explicit LoginController(QObject* parent = nullptr);
    ~LoginController() override;

    void onInit() override;
    void onClose() override;

    AuthService* authService() const { return m_auth; }
    AuthTextController* emailController() const { return m_email; }
    AuthTextController* passwordController() const { return m_password; }
    AuthTextController* resetCodeController() const { return m_resetCode; }
    AuthTextController* newPasswordController() const { return m_newPassword; }

    bool rememberMe() const { return m_rememberMe; }
    bool obscurePassword() const { return m_obscurePassword; }
    bool isLoggingIn() const { return m_isLoggingIn; }
    bool isSendingCode() const { return m_isSendingCode; }
    bool isVerifyingCode() const { return m_isVerifyingCode; }
    bool isResettingPassword() const { return m_isResettingPassword; }
    bool hasMinLength() const { return m_hasMinLength; }
    bool hasUppercase() const { return m_hasUppercase; }
    bool hasLowercase() const { return m_hasLowercase; }
    bool hasNumber() const { return m_hasNumber; }
    bool hasSpecialChar() const { return m_hasSpecialChar; }
    int otpSecondsLeft() const { return m_otpSecondsLeft; }
    bool canResend() const { return m_canResend; }
    bool loginAttempted() const { return m_loginAttempted; }
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }
    QString resetEmailError() const { return m_resetEmailError; }
    QString resetCodeError() const { return m_resetCodeError; }
    QString newPasswordError() const { return m_newPasswordError; }

    // Sign-in.
    QCoro::Task<void> login();
    void validateLogin();
    bool togglePassword();
    bool toggleRememberMe(std::optional<bool> value);

    // Password reset.
    QCoro::Task<void> sendResetEmail();
    QCoro::Task<bool> sendResetEmailSilent();
    QCoro::Task<void> resendOtp();
    void startOtpTimer();
    void ensureOtpTimerStarted();
    bool isOtpTimerRunning() const;
    QTimer* otpTimer() const { return m_otpTimer; }
    QCoro::Task<void> verifyResetCode();
    QCoro::Task<void> verifyOtp();
    QCoro::Task<void> resetPassword();
    bool canSubmitPassword() const;
    void clearResetErrors();

    // One second of the resend countdown (the timer's tick).
    void _onOtpTick();
    void _applyRules(const QString& text);

    // "Send link" or the resend pressed again for an address whose code may have been sent.
    static WriteDoubt::Question sendCodeQuestion() {
        return {QStringLiteral("A code may have been sent"),
                QStringLiteral("A reset code was asked for before and no answer came back, so it "
                               "may be in your inbox already. Check your e-mail before asking for "
                               "another."),
                QStringLiteral("Send another")};
    }
    // The new password pressed again after a reset whose answer was lost.
    static WriteDoubt::Question resetQuestion() {
        return {QStringLiteral("Your password may have been changed"),
                QStringLiteral("This new password was sent before and no answer came back, so it "
                               "may be set already. Try logging in with it before sending it "
                               "again."),
                QStringLiteral("Send again")};
    }
    static inline const QString kNoAnswerTitle = QStringLiteral("No answer came through");
    // A new password refused after an earlier one went unanswered: it may be set already, and
    // the way on is signing in.
    static Confirmation passwordMayBeChanged();

    // The sentence shown for a failure.
    static QString _friendlyError(const std::exception& error);
    static QString _friendlyError(const ApiFailure& failure);
    // A server message found in a JSON object inside an error text.
    static std::optional<QString> _tryExtractBackendMessage(const QString& text);
    // A message made fit to show: no "Exception:" prefix, no links, single spaces, at most 160
    // characters.
    static QString _cleanMessage(const QString& text);

Q_SIGNALS:
    void changed();

private:
    void _onAnyInputChanged();
    void setBusy(bool LoginController::*flag, bool value);
    // The address (the code) typed for the reset; empty, with the field's error and a notice, when
    // none is.
    QString _resetEmail();
    QString _resetCodeTyped();
    // Asks for a reset code for the typed address: the first time (then on to the page that
    // waits for it) or `again` from that page. True when the server sent it.
    QCoro::Task<bool> _sendCode(bool again);
    // Sends one request of the reset through the write step, asking first when `doubt` holds
    // an earlier one whose outcome is unknown. None when the user chose not to send it again (or
    // the controller went meanwhile). `what` and `verb` tell its outcome after the page was left
    // (an empty `what`: not told then).
    QCoro::Task<std::optional<WriteResult<QString>>> sendReset(
        std::function<QCoro::Task<QString>()> request, WriteDoubt* doubt, QString what,
        QString verb);

    QPointer<AuthService> m_auth;
    AuthTextController* m_email = nullptr;
    AuthTextController* m_password = nullptr;
    AuthTextController* m_resetCode = nullptr;
    AuthTextController* m_newPassword = nullptr;
    LoginRepository m_loginRepo;
    ForgotPasswordRepository m_forgotRepo;
    WriteDoubt m_codeDoubt{sendCodeQuestion()};
    WriteDoubt m_resetDoubt{resetQuestion()};
    QTimer* m_otpTimer = nullptr;

    bool m_rememberMe = false;
    bool m_obscurePassword = true;
    bool m_isLoggingIn = false;
    bool m_isSendingCode = false;
    bool m_isVerifyingCode = false;
    bool m_isResettingPassword = false;
    bool m_hasMinLength = false;
    bool m_hasUppercase = false;
    bool m_hasLowercase = false;
    bool m_hasNumber = false;
    bool m_hasSpecialChar = false;
    int m_otpSecondsLeft = kOtpSeconds;
    bool m_canResend = false;
    bool m_loginAttempted = false;
    QString m_emailError;
    QString m_passwordError;
    QString m_resetEmailError;
    QString m_resetCodeError;
    QString m_newPasswordError;
};
