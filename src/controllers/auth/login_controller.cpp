#include "controllers/auth/login_controller.h"

#include "platform/page_routes.h"
#include "platform/user_notices.h"
#include "repo/network_failure.h"
#include "repo/server_failure.h"
#include "services/auth_service.h"
#include "utils/api_exception.h"
#include "utils/json_read.h"
#include "utils/ordered_json.h"
#include "utils/role_access.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTimer>
#include <QVariantMap>

namespace {
const QString kSomethingWrong = QStringLiteral("Something went wrong. Please try again.");
const QString kNoInternet =
    QStringLiteral("No internet connection. Please check your data/Wi-Fi and try again.");
const QString kTooSlow =
    QStringLiteral("The server is taking too long. Please try again in a moment.");
const QString kServerError = QStringLiteral("Server error. Please try again later.");
const QString kMissingEmailTitle = QStringLiteral("Missing email");
const QString kMissingEmailText = QStringLiteral("Please enter your email address.");
const QString kEmailRequired = QStringLiteral("Email is required");
const QString kDone = QStringLiteral("Done.");

// A notice of the sign-in and reset pages, its text trimmed; a blank one reads as `blank`.
void tell(NoticeLook look, const QString& title, const QString& message,
          const QString& blank = kSomethingWrong) {
    const QString text = message.trimmed();
    UserNotices::tell(look, title, text.isEmpty() ? blank : text);
}

const QRegularExpression& exceptionPrefix() {
    static const QRegularExpression re(QStringLiteral("^Exception:\\s*"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

QString textForm(const QJsonValue& value) {
    if (value.isString()) return value.toString();
    if (value.isDouble()) return QString::number(value.toDouble());
    if (value.isBool()) return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return {};
}

QString errorText(const std::exception& error) {
    if (const auto* app = dynamic_cast<const AppError*>(&error)) return app->message();
    return QString::fromUtf8(error.what());
}

QVariantMap routeArguments() {
    const QVariant args = PageRoutes::get().arguments();
    if (args.typeId() == QMetaType::QVariantMap) return args.toMap();
    if (args.typeId() == QMetaType::QVariantHash) {
        QVariantMap map;
        const QVariantHash hash = args.toHash();
        for (auto it = hash.begin(); it != hash.end(); ++it) map.insert(it.key(), it.value());
        return map;
    }
    return {};
}
}  // namespace

LoginController::LoginController(QObject* parent)
    : Controller(parent), m_auth(AuthService::findOrMake(this)) {}

LoginController::~LoginController() = default;

void LoginController::onInit() {
    m_email = new AuthTextController(this);
    m_password = new AuthTextController(this);
    m_resetCode = new AuthTextController(this);
    m_newPassword = new AuthTextController(this);

    const QVariantMap args = routeArguments();
    const QString email = args.value(QStringLiteral("email")).toString().trimmed();
    const QString code = args.value(QStringLiteral("code")).toString().trimmed();
    if (!email.isEmpty()) m_email->setText(email);
    if (!code.isEmpty()) m_resetCode->setText(code);

    connect(m_email, &AuthTextController::textChanged, this, &LoginController::_onAnyInputChanged);
    connect(m_password, &AuthTextController::textChanged, this,
            &LoginController::_onAnyInputChanged);
    connect(m_password, &AuthTextController::textChanged, this, &LoginController::_applyRules);
    connect(m_newPassword, &AuthTextController::textChanged, this, &LoginController::_applyRules);
}

void LoginController::onClose() {
    for (AuthTextController* field : {m_email, m_password, m_resetCode, m_newPassword})
        if (field) disconnect(field, nullptr, this, nullptr);
    if (m_otpTimer) m_otpTimer->stop();
}

void LoginController::setBusy(bool LoginController::*flag, bool value) {
    if (this->*flag == value) return;
    this->*flag = value;
    Q_EMIT changed();
}

void LoginController::_onAnyInputChanged() {
    if (m_loginAttempted) validateLogin();
}

void LoginController::validateLogin() {
    m_emailError = m_email->text().trimmed().isEmpty() ? kEmailRequired : QString();
    // A password is taken as typed: blanks count.
    m_passwordError =
        m_password->text().isEmpty() ? QStringLiteral("Password is required") : QString();
    Q_EMIT changed();
}

bool LoginController::togglePassword() {
    m_obscurePassword = !m_obscurePassword;
    Q_EMIT changed();
    return m_obscurePassword;
}

bool LoginController::toggleRememberMe(std::optional<bool> value) {
    m_rememberMe = value.value_or(false);
    Q_EMIT changed();
    return m_rememberMe;
}

void LoginController::_applyRules(const QString& text) {
    static const QRegularExpression upper(QStringLiteral("[A-Z]"));
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    static const QRegularExpression special(QStringLiteral("[!@#$%^&*(),.?\":{}|<>_\\-+=/\\\\]"));
    m_hasMinLength = text.size() > 7;
    m_hasUppercase = text.contains(upper);
    m_hasLowercase = text.contains(lower);
    m_hasNumber = text.contains(digit);
    m_hasSpecialChar = text.contains(special);
    Q_EMIT changed();
}

QCoro::Task<void> LoginController::login() {
    m_loginAttempted = true;
    validateLogin();
    if (!m_emailError.isEmpty() || !m_passwordError.isEmpty()) {
        tell(NoticeLook::signInFailed, QStringLiteral("Hold on"),
             QStringLiteral("Please enter your email and password to continue."));
        co_return;
    }
    if (m_isLoggingIn) co_return;
    setBusy(&LoginController::m_isLoggingIn, true);

    QPointer<LoginController> self(this);
    LoginModel model{m_email->text().trimmed(), m_password->text(), m_rememberMe};
    try {
        const LoginResponse response = co_await m_loginRepo.login(std::move(model));
        if (!self) co_return;
        AuthService* auth = m_auth ? m_auth.data() : AuthService::findOrMake(this);
        const bool saved = auth->login(response.token, response.user);
        const QString home = RoleAccess::homeRouteFor(auth->userRole());
        // Clearing the stack closes this controller: nothing of it is touched afterwards.
        PageRoutes::get().offAllNamed(home, QVariantMap{{QStringLiteral("showSuccess"), true}});
        if (!saved)
            tell(NoticeLook::signInFailedLong, QStringLiteral("Error"),
                 QStringLiteral("You are signed in, but the session could not be saved: "
                                "you will need to sign in again at the next start."));
    } catch (const ApiException& e) {
        if (!self) co_return;
        QString text = e.message();
        if (text.isEmpty()) {
            const auto& fields = e.fieldErrors();
            if (!fields.value(QStringLiteral("email")).isEmpty())
                text = fields.value(QStringLiteral("email")).first();
            else if (!fields.value(QStringLiteral("password")).isEmpty())
                text = fields.value(QStringLiteral("password")).first();
            else
                text = QStringLiteral("That email/password combo isn\u2019t correct.");
        }
        tell(NoticeLook::signInFailed, QStringLiteral("Login failed"), _cleanMessage(text));
    } catch (const std::exception& e) {
        if (!self) co_return;
        tell(NoticeLook::signInFailedLong, QStringLiteral("Connection problem"), _friendlyError(e));
    }
    if (self) setBusy(&LoginController::m_isLoggingIn, false);
}

// ----- Password reset -----

void LoginController::clearResetErrors() {
    m_resetEmailError.clear();
    m_resetCodeError.clear();
    m_newPasswordError.clear();
    Q_EMIT changed();
}

QCoro::Task<void> LoginController::sendResetEmail() {
    clearResetErrors();
    const QString email = m_email->text().trimmed();
    if (email.isEmpty()) {
        m_resetEmailError = kEmailRequired;
        Q_EMIT changed();
        tell(NoticeLook::signInFailed, kMissingEmailTitle, kMissingEmailText);
        co_return;
    }
    if (m_isSendingCode) co_return;
    setBusy(&LoginController::m_isSendingCode, true);

    QPointer<LoginController> self(this);
    try {
        const QString message = co_await m_forgotRepo.sendResetEmail(email);
        if (!self) co_return;
        tell(NoticeLook::signInDone, QStringLiteral("Code sent"), message, kDone);
        startOtpTimer();
        PageRoutes::get().toNamed(QStringLiteral("/resetLinkSent"),
                                  QVariantMap{{QStringLiteral("email"), email}});
    } catch (const std::exception& e) {
        if (!self) co_return;
        m_resetEmailError = QStringLiteral("Failed to send code");
        tell(NoticeLook::signInFailed, QStringLiteral("Couldn\u2019t send code"),
             _friendlyError(e));
    }
    if (self) setBusy(&LoginController::m_isSendingCode, false);
}

QCoro::Task<bool> LoginController::sendResetEmailSilent() {
    clearResetErrors();
    const QString email = m_email->text().trimmed();
    if (email.isEmpty()) {
        m_resetEmailError = kEmailRequired;
        Q_EMIT changed();
        tell(NoticeLook::signInFailed, kMissingEmailTitle, kMissingEmailText);
        co_return false;
    }
    if (m_isSendingCode) co_return false;
    setBusy(&LoginController::m_isSendingCode, true);

    QPointer<LoginController> self(this);
    bool sent = false;
    try {
        const QString message = co_await m_forgotRepo.sendResetEmail(email);
        if (!self) co_return false;
        tell(NoticeLook::signInDone, QStringLiteral("Code resent"), message, kDone);
        sent = true;
    } catch (const std::exception& e) {
        if (!self) co_return false;
        m_resetEmailError = QStringLiteral("Failed to resend code");
        tell(NoticeLook::signInFailed, QStringLiteral("Resend failed"), _friendlyError(e));
    }
    setBusy(&LoginController::m_isSendingCode, false);
    co_return sent;
}

QCoro::Task<void> LoginController::resendOtp() {
    if (!m_canResend) co_return;
    QPointer<LoginController> self(this);
    const bool sent = co_await sendResetEmailSilent();
    if (self && sent) startOtpTimer();
}

void LoginController::startOtpTimer() {
    if (!m_otpTimer) {
        m_otpTimer = new QTimer(this);
        m_otpTimer->setInterval(1000);
        connect(m_otpTimer, &QTimer::timeout, this, &LoginController::_onOtpTick);
    }
    m_otpTimer->stop();
    m_otpSecondsLeft = kOtpSeconds;
    m_canResend = false;
    m_otpTimer->start();
    Q_EMIT changed();
}

void LoginController::_onOtpTick() {
    if (m_otpSecondsLeft <= 1) {
        m_otpSecondsLeft = 0;
        m_canResend = true;
        if (m_otpTimer) m_otpTimer->stop();
    } else {
        --m_otpSecondsLeft;
    }
    Q_EMIT changed();
}

bool LoginController::isOtpTimerRunning() const {
    return m_otpTimer && m_otpTimer->isActive();
}

void LoginController::ensureOtpTimerStarted() {
    if (isOtpTimerRunning()) return;
    if (m_otpSecondsLeft == 0 && m_canResend) return;
    startOtpTimer();
}

QCoro::Task<void> LoginController::verifyResetCode() {
    clearResetErrors();
    const QString email = m_email->text().trimmed();
    const QString code = m_resetCode->text().trimmed();
    if (email.isEmpty()) {
        m_resetEmailError = kEmailRequired;
        Q_EMIT changed();
        tell(NoticeLook::signInFailed, kMissingEmailTitle, kMissingEmailText);
        co_return;
    }
    if (code.isEmpty()) {
        m_resetCodeError = QStringLiteral("Code is required");
        Q_EMIT changed();
        tell(NoticeLook::signInFailed, QStringLiteral("Missing code"),
             QStringLiteral("Please enter the 6-digit code we sent."));
        co_return;
    }
    if (m_isVerifyingCode) co_return;
    setBusy(&LoginController::m_isVerifyingCode, true);

    QPointer<LoginController> self(this);
    try {
        const QString message = co_await m_forgotRepo.verifyResetCode(code, email);
        if (!self) co_return;
        tell(NoticeLook::signInDone, QStringLiteral("Verified"), message, kDone);
        PageRoutes::get().toNamed(
            QStringLiteral("/create_password"),
            QVariantMap{{QStringLiteral("email"), email}, {QStringLiteral("code"), code}});
    } catch (const std::exception& e) {
        if (!self) co_return;
        m_resetCodeError = QStringLiteral("Invalid code");
        tell(NoticeLook::signInFailed, QStringLiteral("Invalid code"), _friendlyError(e));
    }
    if (self) setBusy(&LoginController::m_isVerifyingCode, false);
}

QCoro::Task<void> LoginController::verifyOtp() {
    co_await verifyResetCode();
}

bool LoginController::canSubmitPassword() const {
    return m_hasMinLength && m_hasUppercase && m_hasLowercase && m_hasNumber && m_hasSpecialChar;
}

QCoro::Task<void> LoginController::resetPassword() {
    clearResetErrors();
    const QString email = m_email->text().trimmed();
    const QString code = m_resetCode->text().trimmed();
    if (email.isEmpty()) {
        m_resetEmailError = kEmailRequired;
        Q_EMIT changed();
        tell(NoticeLook::signInFailed, kMissingEmailTitle, kMissingEmailText);
        co_return;
    }
    if (code.isEmpty()) {
        m_resetCodeError = QStringLiteral("Code is required");
        Q_EMIT changed();
        tell(NoticeLook::signInFailed, QStringLiteral("Missing code"),
             QStringLiteral("Please enter the 6-digit code we sent."));
        co_return;
    }
    const QString password = m_newPassword->text();
    if (password.isEmpty()) {
        m_newPasswordError = QStringLiteral("Password is required");
        Q_EMIT changed();
        tell(NoticeLook::signInFailed, QStringLiteral("Missing password"),
             QStringLiteral("Please type your new password."));
        co_return;
    }
    if (!canSubmitPassword()) {
        m_newPasswordError = QStringLiteral("Password does not meet requirements");
        Q_EMIT changed();
        tell(NoticeLook::signInFailed, QStringLiteral("Weak password"),
             QStringLiteral(
                 "Use at least 8 characters with upper, lower, number and a special character."));
        co_return;
    }
    if (m_isResettingPassword) co_return;
    setBusy(&LoginController::m_isResettingPassword, true);

    QPointer<LoginController> self(this);
    try {
        const QString message =
            co_await m_forgotRepo.resetPassword(code, email, password, password);
        if (!self) co_return;
        tell(NoticeLook::signInDone, QStringLiteral("Password updated"), message, kDone);
        // Clearing the stack closes this controller.
        PageRoutes::get().offAllNamed(QStringLiteral("/"));
    } catch (const std::exception& e) {
        if (!self) co_return;
        tell(NoticeLook::signInFailed, QStringLiteral("Reset failed"), _friendlyError(e));
    }
    if (self) setBusy(&LoginController::m_isResettingPassword, false);
}

// ----- Messages -----

QString LoginController::_friendlyError(const std::exception& error) {
    if (const auto* api = dynamic_cast<const ApiException*>(&error)) {
        if (!api->message().trimmed().isEmpty()) return _cleanMessage(api->message());
        const auto& fields = api->fieldErrors();
        if (!fields.isEmpty() && !fields.first().isEmpty())
            return _cleanMessage(fields.first().first());
        return kSomethingWrong;
    }
    const QString text = errorText(error).trimmed();
    if (const auto backend = _tryExtractBackendMessage(text);
        backend && !backend->trimmed().isEmpty())
        return _cleanMessage(*backend);
    if (const auto* exchange = dynamic_cast<const NetworkFailure*>(&error)) {
        switch (exchange->kind()) {
            case HttpClient::Transport::NoConnection:
                return kNoInternet;
            case HttpClient::Transport::Timeout:
                return kTooSlow;
            default:
                break;
        }
    }
    if (const auto* refusal = dynamic_cast<const ServerFailure*>(&error);
        refusal && refusal->isServerError())
        return kServerError;
    return kSomethingWrong;
}

std::optional<QString> LoginController::_tryExtractBackendMessage(const QString& text) {
    QString rest = text;
    rest.remove(exceptionPrefix());
    rest = rest.trimmed();
    const qsizetype open = rest.indexOf(QLatin1Char('{'));
    const qsizetype close = rest.lastIndexOf(QLatin1Char('}'));
    if (open < 0 || close < 0 || close <= open) return std::nullopt;
    const QByteArray json = rest.mid(open, close - open + 1).toUtf8();
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject object = doc.object();

    QJsonValue taken = object.value(QStringLiteral("message"));
    if (JsonRead::isAbsent(taken)) taken = object.value(QStringLiteral("error"));
    if (JsonRead::isAbsent(taken)) taken = object.value(QStringLiteral("msg"));
    if (taken.isString() && !taken.toString().trimmed().isEmpty()) return taken.toString();

    const QJsonValue errors = object.value(QStringLiteral("errors"));
    if (errors.isObject() && !errors.toObject().isEmpty()) {
        // The field the server wrote first (QJsonObject sorts its keys).
        const QStringList fields = OrderedJson::memberKeys(json, u"errors");
        const QJsonValue first = errors.toObject().value(fields.value(0));
        if (first.isArray() && !first.toArray().isEmpty()) return textForm(first.toArray().first());
        if (first.isString()) return first.toString();
    }
    return std::nullopt;
}

QString LoginController::_cleanMessage(const QString& text) {
    static const QRegularExpression links(QStringLiteral("https?:\\/\\/\\S+"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QString cleaned = text.trimmed();
    cleaned.remove(exceptionPrefix());
    cleaned.remove(links);
    cleaned.replace(spaces, QStringLiteral(" "));
    cleaned = cleaned.trimmed();
    if (cleaned.size() > 160) {
        cleaned = cleaned.left(160).trimmed();
        if (!cleaned.endsWith(QLatin1Char('.'))) cleaned += QStringLiteral("...");
    }
    return cleaned.isEmpty() ? kSomethingWrong : cleaned;
}
