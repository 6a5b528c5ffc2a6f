/*
 * Checks the text of the two-step sign-up as it is typed, sends it as one request and turns the
 * outcome into notices, field messages or a change of page. Text changes run the checks of the
 * step they belong to, which fill the validity flags and messages that the page getters read, and
 * drop what the server said about the last attempt. The submit coroutine relies on those flags,
 * takes a copy of the form, asks first if an earlier request went unanswered, and then branches on
 * stored, unknown, refused or failed. Since the controller can be destroyed while the coroutine is
 * suspended, its members are used after a wait only once a guarded pointer has been checked.
 */
#include "controllers/auth/signup_controller.h"

#include "controllers/write_step.h"
#include "platform/glyph_codes.h"
#include "platform/page_routes.h"
#include "platform/user_notices.h"
#include "platform/user_questions.h"
#include "repo/failure_text.h"
#include "repo/write_outcome.h"

#include <QPointer>
#include <QRegularExpression>
#include <QTimer>

#include <QCoroTimer>

#include <chrono>

namespace {
// The pattern is built once and shared by later calls. Only the listed characters count, so a
// password whose sole symbol is ";" or "~" does not meet the rule.
const QRegularExpression& specialCharacter() {
    static const QRegularExpression re(QStringLiteral("[!@#$%^&*(),.?\":{}|<>_\\-+=/\\\\]"));
    return re;
}

// The sign-up's notices close the one showing and drop the queued ones.
void tellAlone(NoticeLook look, const QString& title, const QString& message) {
    Notice notice(look, title, message);
    notice.replaceShowing = true;
    UserNotices::tell(notice);
}

// The server's first message for a field, looked up under its names in order; the later
// names only when the earlier ones are absent.
QString firstMessage(const FieldErrors& errors, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QString name = QString::fromLatin1(key);
        // The first name present decides: its message is returned even if the text is empty, and
        // the later names are not tried.
        if (errors.contains(name)) return errors.value(name).value(0);
    }
    return {};
}
}  // namespace

SignupController::SignupController(QObject* parent) : Controller(parent) {}

SignupController::~SignupController() = default;

// The fields must exist before anything else here, because the connections and both checks
// dereference them. The loops walk ranges of the Field enum, so the account fields must stay
// together from Name to ConfirmPassword and the business fields from BusinessName to
// BusinessCategory.
void SignupController::onInit() {
    Controller::onInit();
    for (auto& field : m_fields) field = new AuthTextController(this);
    m_repo = std::make_unique<SignupRepository>(QStringLiteral("/api"));
    for (int f = Name; f <= ConfirmPassword; ++f)
        connect(m_fields[f], &AuthTextController::textChanged, this,
                &SignupController::_validateAccount);
    for (int f = BusinessName; f <= BusinessCategory; ++f)
        connect(m_fields[f], &AuthTextController::textChanged, this,
                &SignupController::_validateBusiness);
    for (auto* field : m_fields)
        connect(field, &AuthTextController::textChanged, this,
                &SignupController::clearBackendErrors);
    // Run once on the untouched form: the flags start false but the messages start empty, and this
    // fills in the messages before the first keystroke.
    _validateAccount();
    _validateBusiness();
}

void SignupController::onClose() {
    // The entries are null until onInit has run, hence the check. Cutting the connections keeps
    // later text changes from reaching a closed controller.
    for (auto* field : m_fields)
        if (field) disconnect(field, nullptr, this, nullptr);
}

// Measured after trimming, so "A " counts as one character and is refused.
bool SignupController::_validName(const QString& text) {
    return text.trimmed().size() >= 2;
}

bool SignupController::_validEmail(const QString& text) {
    static const QRegularExpression re(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"),
                                       QRegularExpression::UseUnicodePropertiesOption);
    return re.match(text.trimmed()).hasMatch();
}

// Counts ASCII digits only and ignores everything else, so "+1 (555) 010-9999" gives 11 and
// passes. Digits of other scripts do not count.
bool SignupController::_validPhone(const QString& text) {
    qsizetype digits = 0;
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ++digits;
    return digits >= 10 && digits <= 15;
}

// The text is taken untrimmed, and each class needs at least one character: "Passw0rd" has the
// length but no special character and fails, "Passw0rd!" passes. Letters outside A-Z and a-z add
// to the length but satisfy neither letter rule.
bool SignupController::_validPassword(const QString& text) {
    static const QRegularExpression upper(QStringLiteral("[A-Z]"));
    static const QRegularExpression lower(QStringLiteral("[a-z]"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    return text.size() >= 8 && text.contains(upper) && text.contains(lower) &&
           text.contains(digit) && text.contains(specialCharacter());
}

// Keeps flag and message in step: a valid field has an empty message. It does not emit changed(),
// so that a caller can set a whole step and announce it once.
void SignupController::setValidity(Field f, bool valid, const QString& message) {
    m_valid[f] = valid;
    m_errors[f] = valid ? QString() : message;
}

// The whole step is checked again whichever field changed, because the confirmation depends on the
// password too: after both read "Passw0rd!", adding a character to the password alone makes the
// confirmation invalid.
void SignupController::_validateAccount() {
    const QString password = m_fields[Password]->text();
    const QString confirmation = m_fields[ConfirmPassword]->text();
    setValidity(Name, _validName(m_fields[Name]->text()), QStringLiteral("Enter your full name"));
    setValidity(Email, _validEmail(m_fields[Email]->text()), QStringLiteral("Enter a valid email"));
    setValidity(Phone, _validPhone(m_fields[Phone]->text().trimmed()),
                QStringLiteral("Enter a valid phone number"));
    setValidity(Password, _validPassword(password),
                QStringLiteral("8+ chars, upper, lower, number & special char"));
    // Two empty texts are equal, so emptiness is tested separately to keep an untouched
    // confirmation invalid.
    setValidity(ConfirmPassword, !confirmation.isEmpty() && confirmation == password,
                QStringLiteral("Passwords do not match"));
    Q_EMIT changed();
}

void SignupController::_validateBusiness() {
    setValidity(BusinessName, _validName(m_fields[BusinessName]->text()),
                QStringLiteral("Enter business name"));
    setValidity(BusinessEmail, _validEmail(m_fields[BusinessEmail]->text()),
                QStringLiteral("Enter a valid business email"));
    setValidity(BusinessPhone, _validPhone(m_fields[BusinessPhone]->text().trimmed()),
                QStringLiteral("Enter a valid business phone number"));
    setValidity(BusinessCategory, !m_fields[BusinessCategory]->text().trimmed().isEmpty(),
                QStringLiteral("Enter business category"));
    Q_EMIT changed();
}

bool SignupController::isAccountValid() const {
    return m_valid[Name] && m_valid[Email] && m_valid[Phone] && m_valid[Password] &&
           m_valid[ConfirmPassword];
}

bool SignupController::isBusinessValid() const {
    return m_valid[BusinessName] && m_valid[BusinessEmail] && m_valid[BusinessPhone] &&
           m_valid[BusinessCategory];
}

// Emits only on the first call; nothing here sets the flag back.
void SignupController::setShowBusinessErrors() {
    if (m_showBusinessErrors) return;
    m_showBusinessErrors = true;
    Q_EMIT changed();
}

bool SignupController::togglePassword() {
    m_obscurePassword = !m_obscurePassword;
    Q_EMIT changed();
    return m_obscurePassword;
}

bool SignupController::toggleConfirmPassword() {
    m_obscureConfirmPassword = !m_obscureConfirmPassword;
    Q_EMIT changed();
    return m_obscureConfirmPassword;
}

// Clears the messages of all fields, not just the edited one. It runs on every text change, so
// changed() is emitted only when there was something to clear.
void SignupController::clearBackendErrors() {
    bool any = false;
    for (auto& text : m_backendErrors) {
        any = any || !text.isEmpty();
        text.clear();
    }
    if (any) Q_EMIT changed();
}

void SignupController::goToBusinessScreen() {
    // Set before the check, whose changed() then announces the flag together with the fresh
    // results.
    m_showAccountErrors = true;
    _validateAccount();
    if (isAccountValid()) {
        PageRoutes::get().toNamed(QStringLiteral("/bussinessAcc"));
        return;
    }
    UserNotices::tell(NoticeLook::alert, QStringLiteral("Fix the errors"),
                      QStringLiteral("Please complete your account details correctly."));
}

QCoro::Task<void> SignupController::submitSignup() {
    // Needs no signal of its own: the checks below emit changed() after it is set.
    m_showBusinessErrors = true;
    clearBackendErrors();
    _validateAccount();
    _validateBusiness();
    if (!isAccountValid() || !isBusinessValid()) {
        showErrorSnack(QStringLiteral("Incomplete form"),
                       QStringLiteral("Please complete both account and business details."));
        co_return;
    }
    // There is no suspension between this test and setting the flag, so a second press cannot slip
    // in between and send a second request.
    if (m_isSubmitting) co_return;
    m_isSubmitting = true;
    Q_EMIT changed();

    // Copied before the first wait, so edits made while the question below is open do not enter
    // this request. The two passwords go untrimmed, exactly as they were checked.
    SignupInfo info;
    info.fullName = m_fields[Name]->text().trimmed();
    info.email = m_fields[Email]->text().trimmed();
    info.phoneNumber = m_fields[Phone]->text().trimmed();
    info.password = m_fields[Password]->text();
    info.passwordConfirmation = m_fields[ConfirmPassword]->text();
    info.businessName = m_fields[BusinessName]->text().trimmed();
    info.businessEmail = m_fields[BusinessEmail]->text().trimmed();
    info.businessPhoneNumber = m_fields[BusinessPhone]->text().trimmed();
    info.businessCategory = m_fields[BusinessCategory]->text().trimmed();

    // The coroutine can outlive the controller, so this pointer is tested after the waits before
    // members are touched. The doubt is read before sending, so that it speaks of an earlier
    // sign-up and not of this one.
    QPointer<SignupController> self(this);
    // An earlier sign-up's answer was lost: the account may exist already.
    const bool mayExist = m_createDoubt.holds();
    // It goes again only when the user says so, whatever was changed since.
    const bool send = co_await m_createDoubt.maySend();
    if (!self) co_return;
    if (!send) {
        m_isSubmitting = false;
        Q_EMIT changed();
        co_return;
    }
    // Declared outside the block so that the result survives while the step itself ends at the
    // closing brace, before the notices and the redirect.
    std::optional<WriteOutcome> outcome;
    {
        // Until its outcome is told: closing the window meanwhile asks first.
        WriteStep step({.kind = WritesOnTheirWay::Kind::Account,
                        .owner = this,
                        .told = {QStringLiteral("your new account"), QStringLiteral("created"),
                                 [](const WriteOutcome& written) {
                                     // Captures nothing and calls only a static function, so it
                                     // does not depend on the controller still being there.
                                     return written.failure().isApiException
                                                ? written.failure().message
                                                : failureSentence(written.failure());
                                 }},
                        .doubt = &m_createDoubt});
        const WriteResult<SignupInfo> written =
            co_await step.run(m_repo->createSignup(std::move(info)));
        outcome = written.outcome;
    }
    if (!self) co_return;
    if (outcome->isStored()) {
        // m_isSubmitting stays true through the delay, so another press before the redirect stops
        // at the busy test.
        QTimer::singleShot(0, &SignupController::showSuccessSnack);
        co_await QCoro::sleepFor(std::chrono::milliseconds(kRedirectDelayMs));
        // Left the sign-up meanwhile (its "Log in" link): nothing more to do.
        if (!self) co_return;
        // Clearing the stack closes this controller.
        PageRoutes::get().offAllNamed(QStringLiteral("/"));
    } else if (outcome->isUnknown()) {
        // The account may exist: the form stays as it is, and the next press asks first.
        QTimer::singleShot(0, [] { showErrorSnack(kMayBeCreatedTitle, kMayBeCreated); });
    } else if (outcome->failure().isApiException) {
        // Each field is assigned, so one the server did not mention ends up empty. Nothing is
        // emitted yet: the changed() that follows the reset of m_isSubmitting announces these
        // messages as well.
        const FieldErrors& errors = outcome->fieldErrors();
        m_backendErrors[Name] = firstMessage(errors, {"fullName", "full_name"});
        m_backendErrors[Email] = firstMessage(errors, {"email"});
        m_backendErrors[Phone] = firstMessage(errors, {"phoneNumber", "phone_number"});
        m_backendErrors[Password] = firstMessage(errors, {"password"});
        m_backendErrors[ConfirmPassword] =
            firstMessage(errors, {"password_confirmation", "passwordConfirmation"});
        m_backendErrors[BusinessName] = firstMessage(errors, {"businessName", "business_name"});
        m_backendErrors[BusinessEmail] = firstMessage(errors, {"businessEmail", "business_email"});
        m_backendErrors[BusinessPhone] =
            firstMessage(errors, {"businessPhoneNumber", "business_phone_number"});
        m_backendErrors[BusinessCategory] =
            firstMessage(errors, {"businessCategory", "business_category"});
        if (mayExist && !m_backendErrors[Email].isEmpty()) {
            // The e-mail refused after the first sign-up went unanswered: most likely the first
            // one created the account. The way on is signing in.
            m_isSubmitting = false;
            Q_EMIT changed();
            const bool signIn = co_await UserQuestions::get().confirm(accountMayExist());
            // Declining leaves the form in place with the server's e-mail message still set.
            if (self && signIn) PageRoutes::get().offAllNamed(QStringLiteral("/"));
            co_return;
        }
        // Built now and captured by value, because the notice is told from the event loop, when
        // the controller may be gone.
        const QString message = refusalMessage(outcome->failure().message);
        QTimer::singleShot(0,
                           [message] { showErrorSnack(QStringLiteral("Signup failed"), message); });
    } else {
        const QString sentence = failureSentence(outcome->failure());
        QTimer::singleShot(
            0, [sentence] { showErrorSnack(QStringLiteral("Signup failed"), sentence); });
    }
    // Covers the redirect above, which may already have destroyed the controller.
    if (!self) co_return;
    m_isSubmitting = false;
    Q_EMIT changed();
}

// Joins the account messages into one text. With only the e-mail refused as "Already taken", the
// result is "Email: Already taken. Go back to the account step to correct it." With no account
// message, the server's text is returned unchanged. The labels are indexed by Field, so their
// order must follow the enum.
QString SignupController::refusalMessage(const QString& message) const {
    // The account step's fields are not on the business step, where the refusal is told: their
    // messages are said in words that name them.
    static const char* const labels[] = {"Name", "Email", "Phone Number", "Password",
                                         "Confirm Password"};
    QStringList named;
    for (int f = Name; f <= ConfirmPassword; ++f) {
        QString said = m_backendErrors[f].trimmed();
        if (said.isEmpty()) continue;
        // Closes the message with a full stop where it has no end mark, so that the joined
        // sentences do not run together.
        if (!said.endsWith(QLatin1Char('.')) && !said.endsWith(QLatin1Char('!')) &&
            !said.endsWith(QLatin1Char('?')))
            said += QLatin1Char('.');
        // Both values go into one arg() call, so a "%1" or "%2" inside the server's text is not
        // taken for a placeholder.
        named << QStringLiteral("%1: %2").arg(QLatin1String(labels[f]), said);
    }
    if (named.isEmpty()) return message;
    QString said =
        named.join(QLatin1Char(' ')) +
        (named.size() == 1 ? QStringLiteral(" Go back to the account step to correct it.")
                           : QStringLiteral(" Go back to the account step to correct them."));
    // The server's general message is put in front only when a business field was refused too;
    // otherwise the account sentences stand alone.
    bool businessNamed = false;
    for (int f = BusinessName; f <= BusinessCategory; ++f)
        businessNamed = businessNamed || !m_backendErrors[f].isEmpty();
    return businessNamed ? message + QLatin1Char(' ') + said : said;
}

// Only builds the question; submitSignup shows it and leaves for "/" when the answer is yes.
Confirmation SignupController::accountMayExist() {
    Confirmation question = Confirmation::positive(
        MaterialGlyph::mailOutline, QStringLiteral("Your account may already exist"),
        QStringLiteral("This e-mail already has an account: it may have been created by your "
                       "first attempt. Sign in with it, or go back to the account step to use "
                       "another e-mail."),
        QStringLiteral("Sign in"));
    question.cancelText = QStringLiteral("Stay here");
    question.name = QStringLiteral("accountMayExist");
    return question;
}

// Supplies the sign-up's own wording for each kind of failure; a missing connection and other
// network trouble share one sentence.
QString SignupController::failureSentence(const ApiFailure& failure) {
    static const QString unreachable =
        QStringLiteral("Unable to connect to server. Please check your internet and try again.");
    return FailureText::sentence(
        failure,
        {.noConnection = unreachable,
         .timeout = QStringLiteral("Server is taking too long to respond. Please try again."),
         .network = unreachable,
         .serverError = QStringLiteral("Server error. Please try again later."),
         .otherwise = QStringLiteral(
             "Something went wrong while creating your account. Please try again.")});
}

// Static, so a queued timer can call it after the controller has gone.
void SignupController::showErrorSnack(const QString& title, const QString& message) {
    tellAlone(NoticeLook::signUpFailed, title, message);
}

void SignupController::showSuccessSnack() {
    tellAlone(NoticeLook::signUpDone, QStringLiteral("Account created successfully"),
              QStringLiteral("Redirecting to login..."));
}
