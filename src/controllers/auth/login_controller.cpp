/*
 * Runs signing in and resetting a password for the auth pages. login() validates the fields, sends
 * them, hands the token and user to AuthService and replaces the page stack with the role's home.
 * A reset goes from sending a code through checking it to saving the new password; its three
 * requests run through sendReset(), and email and code travel to the next page as route arguments
 * that onInit() reads back. Busy flags keep a request from being started twice. Page moves can
 * destroy the controller, so coroutines that use it after a wait first check a QPointer.
 */
#include "controllers/auth/login_controller.h"

#include "controllers/write_step.h"
#include "platform/glyph_codes.h"
#include "platform/key_value_store.h"
#include "platform/own_file.h"
#include "platform/page_routes.h"
#include "platform/secret_protector.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "repo/failure_text.h"
#include "services/auth_service.h"
#include "utils/api_exception.h"
#include "utils/error_text.h"
#include "utils/json_read.h"
#include "utils/ordered_json.h"
#include "utils/role_access.h"

#include <QDir>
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
const QString kCodeMayBeSent =
    QStringLiteral("The code may have been sent. Check your e-mail before asking for another.");

// A notice of the sign-in and reset pages, its text trimmed; a blank one reads as `blank`.
void tell(NoticeLook look, const QString& title, const QString& message,
          const QString& blank = kSomethingWrong) {
    const QString text = message.trimmed();
    UserNotices::tell(look, title, text.isEmpty() ? blank : text);
}

// Gives a JSON value as text for a notice: a string as it is, the number 3 as "3", and an array or
// object as compact JSON. Null and undefined give an empty string.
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

// Why a sign-in will not outlast this run when a link is the reason: the session file, or the
// token's key file (or its folder), at whose name a link stands, which the client leaves as it
// is. Empty when no link keeps the session from being saved.
QString linkedSessionFile(const KeyValueStore& store) {
    // Reading nothing of either file tells whether a link stands in the way.
    if (!store.path().isEmpty() && OwnFile::read(store.path(), 0).status == OwnFile::Status::Linked)
        return store.path();
    // The key file matters only when the key is not kept in the credential store. The session file
    // is looked at first, so if links stand at both places the notice names that one.
    if (SecretProtector::keyPlace() != SecretProtector::KeyPlace::CredentialStore &&
        OwnFile::read(SecretProtector::keyFilePath(), 0, OwnFile::Folder::Own).status ==
            OwnFile::Status::Linked)
        return SecretProtector::keyFilePath();
    return {};
}

// Accepts the page's arguments as a map or a hash. Anything else, or no arguments at all, gives an
// empty map, so the lookups in onInit() find empty strings and leave the fields blank.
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

    // Connected only after the prefill above, so text taken from the route does not count as
    // typing.
    connect(m_email, &AuthTextController::textChanged, this, &LoginController::_onAnyInputChanged);
    connect(m_password, &AuthTextController::textChanged, this,
            &LoginController::_onAnyInputChanged);
    // Both password fields feed the same five rule flags, which therefore describe the field
    // edited last.
    connect(m_password, &AuthTextController::textChanged, this, &LoginController::_applyRules);
    connect(m_newPassword, &AuthTextController::textChanged, this, &LoginController::_applyRules);
}

// The fields are children of the controller and live until it is deleted, so they could still emit
// after the page has closed. Cutting the connections and stopping the countdown keeps late signals
// from running its slots.
void LoginController::onClose() {
    for (AuthTextController* field : {m_email, m_password, m_resetCode, m_newPassword})
        if (field) disconnect(field, nullptr, this, nullptr);
    if (m_otpTimer) m_otpTimer->stop();
}

// The flag comes as a pointer to member, so one function serves the sign-in and the three reset
// requests. changed() is emitted only when the value really changes.
void LoginController::setBusy(bool LoginController::*flag, bool value) {
    if (this->*flag == value) return;
    this->*flag = value;
    Q_EMIT changed();
}

// Nothing is marked wrong before the first sign-in attempt. After it, each edit of email or
// password validates again, so a message goes away as soon as its field is filled.
void LoginController::_onAnyInputChanged() {
    if (m_loginAttempted) validateLogin();
}

// An empty error string means that the field is fine; login() reads both strings right after this
// call.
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

// Sets rather than flips: a missing value, as a three-state checkbox can give, counts as off.
bool LoginController::toggleRememberMe(std::optional<bool> value) {
    m_rememberMe = value.value_or(false);
    Q_EMIT changed();
    return m_rememberMe;
}

// Sets the flags that canSubmitPassword() combines. "Passw0rd" has 8 characters, both cases and a
// digit but no special character, so it fails; "Passw0rd!" passes.
void LoginController::_applyRules(const QString& text) {
    static const QRegularExpression upper(QStringLiteral("[A-Z]"));
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    // Only the characters listed here count as special; a space, a tilde or an apostrophe does
    // not. The letter patterns above are just as narrow: an accented capital is neither upper nor
    // lower.
    static const QRegularExpression special(QStringLiteral("[!@#$%^&*(),.?\":{}|<>_\\-+=/\\\\]"));
    m_hasMinLength = text.size() > 7;
    m_hasUppercase = text.contains(upper);
    m_hasLowercase = text.contains(lower);
    m_hasNumber = text.contains(digit);
    m_hasSpecialChar = text.contains(special);
    Q_EMIT changed();
}

// Fields are validated before the busy check, so a second click during a request still refreshes
// the error texts but sends nothing. Every way out after the flag is set either clears it or finds
// the controller gone.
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
    // Copied before the wait, so typing during the request does not change what is sent. The email
    // is trimmed, the password is not.
    LoginModel model{m_email->text().trimmed(), m_password->text(), m_rememberMe};
    try {
        const LoginResponse response = co_await m_loginRepo.login(std::move(model));
        if (!self) co_return;
        // m_auth is tested only after the wait, and the service is looked up or made again if the
        // pointer is null by then.
        AuthService* auth = m_auth ? m_auth.data() : AuthService::findOrMake(this);
        const bool saved = auth->login(response.token, response.user);
        // The saved flag, the linked file and the home route are all worked out before the stack
        // is cleared, so the notices after the move need nothing but locals. Links are looked for
        // only when saving failed.
        const QString linked = saved ? QString() : linkedSessionFile(auth->store());
        const QString home = RoleAccess::homeRouteFor(auth->userRole());
        // Clearing the stack closes this controller: nothing of it is touched afterwards.
        PageRoutes::get().offAllNamed(home, QVariantMap{{QStringLiteral("showSuccess"), true}});
        if (!linked.isEmpty())
            tell(NoticeLook::signInFailedLong, QStringLiteral("Signed in for this run only"),
                 QStringLiteral("A link stands where your sign-in would be kept (%1), and links "
                                "are left as they are, so nothing was saved: you will need to "
                                "sign in again at the next start.")
                     .arg(QDir::toNativeSeparators(linked)));
        else if (!saved)
            tell(NoticeLook::signInFailedLong, QStringLiteral("Error"),
                 QStringLiteral("You are signed in, but the session could not be saved: "
                                "you will need to sign in again at the next start."));
    } catch (const ApiException& e) {
        // The text is taken from the first source that has one: the message, the first email
        // error, the first password error, then a fixed sentence. With an empty message and only
        // "Too short" under password, the user reads "Too short".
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
    // After a successful sign-in the controller may already have been destroyed with its page;
    // after a failure this makes the button usable again.
    if (self) setBusy(&LoginController::m_isLoggingIn, false);
}

// ----- Password reset -----

void LoginController::clearResetErrors() {
    m_resetEmailError.clear();
    m_resetCodeError.clear();
    m_newPasswordError.clear();
    Q_EMIT changed();
}

// Runs one reset request and returns its outcome, or nothing when the user chose not to repeat it
// or the controller went away meanwhile. The request comes as a function, not as a task, so that
// nothing is started before the question is answered. A null `doubt` skips the question.
QCoro::Task<std::optional<WriteResult<QString>>> LoginController::sendReset(
    std::function<QCoro::Task<QString>()> request, WriteDoubt* doubt, QString what, QString verb) {
    QPointer<LoginController> self(this);
    if (doubt) {
        // The same request may have gone through already: it goes again only when the user says
        // so.
        const bool send = co_await doubt->maySend();
        if (!self || !send) co_return std::nullopt;
    }
    // Until its outcome is told: closing the window meanwhile asks first.
    WriteStep step(
        {.kind = WritesOnTheirWay::Kind::PasswordReset,
         .owner = this,
         .told = {what, verb,
                  [](const WriteOutcome& outcome) { return _friendlyError(outcome.failure()); }},
         .doubt = doubt});
    // `step` is a local of this coroutine, so it stays alive across the whole wait and ends with
    // it.
    WriteResult<QString> written = co_await step.run(request());
    co_return written;
}

// Returns the trimmed email, or an empty string once the error is set and the notice shown, so
// callers only have to stop. They call it before setting a busy flag and thus have none to clear.
QString LoginController::_resetEmail() {
    const QString email = m_email->text().trimmed();
    if (email.isEmpty()) {
        m_resetEmailError = kEmailRequired;
        Q_EMIT changed();
        tell(NoticeLook::signInFailed, kMissingEmailTitle, kMissingEmailText);
    }
    return email;
}

// Works as _resetEmail() does, for the code: an empty return means that the user has already been
// told.
QString LoginController::_resetCodeTyped() {
    const QString code = m_resetCode->text().trimmed();
    if (code.isEmpty()) {
        m_resetCodeError = QStringLiteral("Code is required");
        Q_EMIT changed();
        tell(NoticeLook::signInFailed, QStringLiteral("Missing code"),
             QStringLiteral("Please enter the 6-digit code we sent."));
    }
    return code;
}

QCoro::Task<void> LoginController::sendResetEmail() {
    co_await _sendCode(false);
}

// The notices still appear, in their "resend" wording. What is left out is the move to the next
// page and the start of the countdown, which resendOtp() does itself.
QCoro::Task<bool> LoginController::sendResetEmailSilent() {
    return _sendCode(true);
}

// Serves both the first sending and a resend, told apart by `again`. True is returned only when
// the server's answer says that the code was sent; a declined, refused or unanswered request gives
// false.
QCoro::Task<bool> LoginController::_sendCode(bool again) {
    clearResetErrors();
    const QString email = _resetEmail();
    if (email.isEmpty()) co_return false;
    if (m_isSendingCode) co_return false;
    setBusy(&LoginController::m_isSendingCode, true);

    QPointer<LoginController> self(this);
    const ForgotPasswordRepository* repo = &m_forgotRepo;
    // An earlier request's answer was lost: a code may be on its way already.
    const bool mayBeSent = m_codeDoubt.holds();
    // The task is made before it is awaited: the compiler we build with mishandles temporaries
    // inside a co_await's expression.
    auto sending = sendReset([repo, email] { return repo->sendResetEmail(email); }, &m_codeDoubt,
                             QStringLiteral("the reset code"), QStringLiteral("sent"));
    const auto sent = co_await std::move(sending);
    if (!self) co_return false;
    // `sent` is empty here because the user declined to send again, since the controller's own end
    // was checked just above. On a resend the user is on the code's page already, so that case
    // falls through and merely clears the busy flag.
    if (!sent && mayBeSent && !again) {
        // The user keeps the code that may have come: it is entered on the code page.
        setBusy(&LoginController::m_isSendingCode, false);
        PageRoutes::get().toNamed(QStringLiteral("/verify_reset_code"),
                                  QVariantMap{{QStringLiteral("email"), email}});
        co_return false;
    }
    // The value is read only for a stored outcome; the branches below use the outcome alone.
    const bool done = sent && sent->outcome.isStored();
    if (done) {
        tell(NoticeLook::signInDone,
             again ? QStringLiteral("Code resent") : QStringLiteral("Code sent"), *sent->value,
             kDone);
        // Only a first sending moves on. The countdown is started here for it and in resendOtp()
        // for a resend, so it starts once per code.
        if (!again) {
            startOtpTimer();
            PageRoutes::get().toNamed(QStringLiteral("/resetLinkSent"),
                                      QVariantMap{{QStringLiteral("email"), email}});
        }
    } else if (sent && sent->outcome.isUnknown()) {
        // No field error is set: without an answer the code may be on its way, and the email need
        // not be wrong.
        tell(NoticeLook::signInFailed, kNoAnswerTitle, kCodeMayBeSent);
    } else if (sent) {
        m_resetEmailError =
            again ? QStringLiteral("Failed to resend code") : QStringLiteral("Failed to send code");
        tell(NoticeLook::signInFailed,
             again ? QStringLiteral("Resend failed") : QStringLiteral("Couldn\u2019t send code"),
             _friendlyError(sent->outcome.failure()));
    }
    setBusy(&LoginController::m_isSendingCode, false);
    co_return done;
}

// Possible only once the countdown has run out. A resend that does not succeed leaves m_canResend
// set, so the user can try again without waiting.
QCoro::Task<void> LoginController::resendOtp() {
    if (!m_canResend) co_return;
    QPointer<LoginController> self(this);
    const bool sent = co_await sendResetEmailSilent();
    if (self && sent) startOtpTimer();
}

void LoginController::startOtpTimer() {
    // The timer is made at first use and kept as a child of the controller; later countdowns reuse
    // it, so the tick is connected just once.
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

// Counts one second down. From 3 the ticks give 2 and 1, and the third gives 0, allows resending
// and stops the timer, so the wait lasts as many ticks as it had seconds.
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

// Can be called repeatedly: a running countdown goes on, and one that has run out is not started
// again, which would take the resend away from the user.
void LoginController::ensureOtpTimerStarted() {
    if (isOtpTimerRunning()) return;
    if (m_otpSecondsLeft == 0 && m_canResend) return;
    startOtpTimer();
}

QCoro::Task<void> LoginController::verifyResetCode() {
    clearResetErrors();
    const QString email = _resetEmail();
    if (email.isEmpty()) co_return;
    const QString code = _resetCodeTyped();
    if (code.isEmpty()) co_return;
    if (m_isVerifyingCode) co_return;
    setBusy(&LoginController::m_isVerifyingCode, true);

    QPointer<LoginController> self(this);
    const ForgotPasswordRepository* repo = &m_forgotRepo;
    // Checking a code changes nothing that a second check could double: it is never asked about.
    auto checking = sendReset([repo, code, email] { return repo->verifyResetCode(code, email); },
                              nullptr, {}, {});
    const auto checked = co_await std::move(checking);
    if (!self) co_return;
    if (checked && checked->outcome.isStored()) {
        tell(NoticeLook::signInDone, QStringLiteral("Verified"), *checked->value, kDone);
        // The next page reads these two from its route arguments, so the names must stay those
        // that onInit() looks up.
        PageRoutes::get().toNamed(
            QStringLiteral("/create_password"),
            QVariantMap{{QStringLiteral("email"), email}, {QStringLiteral("code"), code}});
    } else if (checked && checked->outcome.isUnknown()) {
        // The code is not marked invalid, because without an answer nothing is known about it.
        tell(NoticeLook::signInFailed, kNoAnswerTitle,
             QStringLiteral("Your code could not be confirmed: no answer came back. "
                            "Please try again."));
    } else if (checked) {
        m_resetCodeError = QStringLiteral("Invalid code");
        tell(NoticeLook::signInFailed, QStringLiteral("Invalid code"),
             _friendlyError(checked->outcome.failure()));
    }
    setBusy(&LoginController::m_isVerifyingCode, false);
}

QCoro::Task<void> LoginController::verifyOtp() {
    co_await verifyResetCode();
}

// Relies on the flags from the last text change and looks at no field itself, so _applyRules()
// must have seen the password first.
bool LoginController::canSubmitPassword() const {
    return m_hasMinLength && m_hasUppercase && m_hasLowercase && m_hasNumber && m_hasSpecialChar;
}

// Checks email, code, an empty password and the password rules in that order and stops at the
// first that fails, all before the busy flag is set. The password is used exactly as typed, blanks
// included.
QCoro::Task<void> LoginController::resetPassword() {
    clearResetErrors();
    const QString email = _resetEmail();
    if (email.isEmpty()) co_return;
    const QString code = _resetCodeTyped();
    if (code.isEmpty()) co_return;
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
    const ForgotPasswordRepository* repo = &m_forgotRepo;
    // An earlier new password's answer was lost: it may have been set, and its code used.
    const bool mayBeSet = m_resetDoubt.holds();
    // Asked about again after a lost answer, whatever was typed since.
    auto resetting =
        sendReset([repo, code, email,
                   password] { return repo->resetPassword(code, email, password, password); },
                  &m_resetDoubt, QStringLiteral("your new password"), QStringLiteral("saved"));
    // `mayBeSet` speaks of the time before this attempt. It is read ahead of the request because
    // sendReset() works on the same doubt.
    const auto reset = co_await std::move(resetting);
    if (!self) co_return;
    if (reset && reset->outcome.isStored()) {
        tell(NoticeLook::signInDone, QStringLiteral("Password updated"), *reset->value, kDone);
        // Clearing the stack closes this controller.
        PageRoutes::get().offAllNamed(QStringLiteral("/"));
        co_return;
    }
    // Example: the first answer is lost, the user sends again, and the server refuses. With
    // `mayBeSet` true this leads to the question below; without an earlier lost answer the same
    // refusal is told as "Reset failed".
    if (reset && reset->outcome.isRefused() && mayBeSet) {
        // Refused after the first one went unanswered: most likely because the first one was
        // carried out and used the code. The way on is signing in.
        setBusy(&LoginController::m_isResettingPassword, false);
        // The busy flag is already cleared, so the page is usable if the user stays. The
        // controller can go away while the question is open, hence the check of `self` before
        // moving.
        const bool signIn = co_await UserQuestions::get().confirm(passwordMayBeChanged());
        if (self && signIn) PageRoutes::get().offAllNamed(QStringLiteral("/"));
        co_return;
    }
    // When `reset` is empty, the user decided against sending again and neither notice is shown.
    if (reset && reset->outcome.isUnknown())
        tell(NoticeLook::signInFailed, kNoAnswerTitle,
             QStringLiteral("Your new password may have been saved. Try logging in with it "
                            "before sending it again."));
    else if (reset)
        tell(NoticeLook::signInFailed, QStringLiteral("Reset failed"),
             _friendlyError(reset->outcome.failure()));
    setBusy(&LoginController::m_isResettingPassword, false);
}

// Only a yes leads to the sign-in page; "Stay here" leaves the page and its typed fields as they
// are.
Confirmation LoginController::passwordMayBeChanged() {
    Confirmation question = Confirmation::positive(
        MaterialGlyph::lockOutline, QStringLiteral("The code may have been used"),
        QStringLiteral("Your password may already have been changed: sign in with the new one. "
                       "If it is not taken, ask for a new code."),
        QStringLiteral("Sign in"));
    question.cancelText = QStringLiteral("Stay here");
    question.name = QStringLiteral("passwordMayBeChanged");
    return question;
}

// ----- Messages -----

QString LoginController::_friendlyError(const std::exception& error) {
    return _friendlyError(ApiFailure::of(error));
}

// Turns a failure into a sentence for the user. An API failure gives its message, else the first
// field error, else a fixed text: a message of blanks without field errors becomes
// kSomethingWrong. Other failures are searched for a server object and then judged by their kind.
QString LoginController::_friendlyError(const ApiFailure& failure) {
    if (failure.isApiException) {
        if (!failure.message.trimmed().isEmpty()) return _cleanMessage(failure.message);
        const FieldErrors& fields = failure.fieldErrors;
        if (!fields.isEmpty() && !fields.first().isEmpty())
            return _cleanMessage(fields.first().first());
        return kSomethingWrong;
    }
    // A server message is shown only when the failure's text holds the server's object.
    if (const auto backend = _tryExtractBackendMessage(failure.message.trimmed());
        backend && !backend->trimmed().isEmpty())
        return _cleanMessage(*backend);
    // Otherwise what failed decides, never the words of the failure.
    return FailureText::sentence(failure, {.noConnection = kNoInternet,
                                           .timeout = kTooSlow,
                                           .serverError = kServerError,
                                           .otherwise = kSomethingWrong});
}

// Looks for a JSON object inside a longer text and returns the server's message from it, or
// nothing when there is no object, it does not parse or it holds no usable text.
std::optional<QString> LoginController::_tryExtractBackendMessage(const QString& text) {
    const QString rest = ErrorText::clean(text);
    const qsizetype open = rest.indexOf(QLatin1Char('{'));
    const qsizetype close = rest.lastIndexOf(QLatin1Char('}'));
    if (open < 0 || close < 0 || close <= open) return std::nullopt;
    // Takes everything from the first opening to the last closing brace. In `Body: {"msg":"No"}
    // end` these stand at 6 and 17, so 12 characters are cut out. Two separate objects would be
    // taken as one piece, fail to parse and give nothing.
    const QByteArray json = rest.mid(open, close - open + 1).toUtf8();
    QJsonParseError parseError{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject object = doc.object();

    // A later name is tried only when the earlier one is absent: a number under "message" hides
    // "error" and leads on to "errors". `{"message":"","errors":{"code":["Expired"]}}` gives
    // "Expired".
    QJsonValue taken = object.value(QStringLiteral("message"));
    if (JsonRead::isAbsent(taken)) taken = object.value(QStringLiteral("error"));
    if (JsonRead::isAbsent(taken)) taken = object.value(QStringLiteral("msg"));
    if (taken.isString() && !taken.toString().trimmed().isEmpty()) return taken.toString();

    const QJsonValue errors = object.value(QStringLiteral("errors"));
    if (errors.isObject() && !errors.toObject().isEmpty()) {
        // The field the server wrote first (QJsonObject sorts its keys).
        const QStringList fields = OrderedJson::memberKeys(json, u"errors");
        // With "password" written before "email", the password's error is taken, although
        // QJsonObject itself would list email first.
        const QJsonValue first = errors.toObject().value(fields.value(0));
        if (first.isArray() && !first.toArray().isEmpty()) return textForm(first.toArray().first());
        if (first.isString()) return first.toString();
    }
    return std::nullopt;
}

// Makes a text fit for a notice. Links go first, so that the gap each leaves is closed when runs
// of blanks shrink to one space; the length is measured last, on what the user would really see.
QString LoginController::_cleanMessage(const QString& text) {
    static const QRegularExpression links(QStringLiteral("https?:\\/\\/\\S+"));
    // The Unicode option makes the pattern match blanks such as the no-break space too.
    static const QRegularExpression spaces(QStringLiteral("\\s+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QString cleaned = ErrorText::clean(text);
    cleaned.remove(links);
    cleaned.replace(spaces, QStringLiteral(" "));
    cleaned = cleaned.trimmed();
    // Exactly 160 characters stay whole. Of 200, the first 160 are kept, trimmed at the end and
    // given three dots, so the result has at most 163; a cut that happens to end in a full stop
    // gets no dots.
    if (cleaned.size() > 160) {
        cleaned = cleaned.left(160).trimmed();
        if (!cleaned.endsWith(QLatin1Char('.'))) cleaned += QStringLiteral("...");
    }
    // A text that was nothing but a link or blanks is empty by now, and the user gets the general
    // sentence instead.
    return cleaned.isEmpty() ? kSomethingWrong : cleaned;
}
