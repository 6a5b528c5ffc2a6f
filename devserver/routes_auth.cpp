// Sign-in, password reset and sign-up.
#include "dev_server.h"
#include "route_helpers.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QTextStream>
#include <QRegularExpression>

namespace {

// Adds a message when the value is empty or just spaces and leaves `errors` alone otherwise, so a
// handler can call it for several fields and answer with all the problems at once. `key` is the
// field name in the request; `label` is the wording shown to people.
void require(QJsonObject& errors, const QString& key, const QString& value, const QString& label) {
    if (value.trimmed().isEmpty())
        errors.insert(key, QJsonArray{QStringLiteral("The %1 field is required.").arg(label)});
}


// A missing key and a value that is not a JSON string both give an empty text. A code sent as the
// number 123456 is therefore reported as a missing field.
QString text(const QJsonObject& body, const QString& key) { return body.value(key).toString(); }

// The pending reset of `email`, when `code` is its code.
bool codeMatches(const DemoState& state, const QString& email, const QString& code) {
    // The key must be built as forgotPassword builds it, in lower case. With no pending reset,
    // value() gives an empty text; without the emptiness test below, an empty code would match it.
    const QString stored = state.auth.resetCodes.value(email.trimmed().toLower());
    return !stored.isEmpty() && stored == code.trimmed();
}

// One answer for a code that was not requested, a code that differs and an address without an
// account.
DevResponse wrongCode() { return DevResponse::error(422, QStringLiteral("Invalid or expired reset code.")); }

// The checks run in a fixed order: missing fields (422), then credentials (401), then the
// account's status (403). A suspended account is thus reported as such after its password has
// matched.
DevResponse login(const DevRequest& request, DemoState& state) {
    const QJsonObject body = request.json();
    const QString email = text(body, QStringLiteral("email")).trimmed();
    const QString password = text(body, QStringLiteral("password"));
    QJsonObject errors;
    require(errors, QStringLiteral("email"), email, QStringLiteral("email"));
    // Not done with require(), which trims: a password made of spaces is a value like another.
    if (password.isEmpty())
        errors.insert(QStringLiteral("password"), QJsonArray{QStringLiteral("The password field is required.")});
    if (!errors.isEmpty()) return DevRoutes::invalidData(errors);

    DemoUser* user = state.userByEmail(email);
    // Passwords are compared exactly as they were typed.
    if (!user || user->password != password)
        return DevResponse::error(401, QStringLiteral("Invalid email or password."));
    // The status is compared without regard to case. An account without a status gives an empty
    // text here and is refused as well.
    if (user->json.value(QStringLiteral("status")).toString().compare(QLatin1String("active"), Qt::CaseInsensitive) != 0)
        return DevResponse::error(403, QStringLiteral("This account is suspended. Please contact your administrator."));
    const QString token = state.issueToken(user->id());
    return DevResponse::json(200, QJsonObject{
        {QStringLiteral("status"), QStringLiteral("success")},
        {QStringLiteral("message"), QStringLiteral("Login successful")},
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("user"), user->json}}}});
}

// Creates a six-digit code and keeps it as text, so leading zeros count: the number 42 is stored
// as "000042" and must be typed that way. An unknown address gets 404 and no code.
DevResponse forgotPassword(const DevRequest& request, DemoState& state) {
    const QString email = text(request.json(), QStringLiteral("email")).trimmed();
    QJsonObject errors;
    require(errors, QStringLiteral("email"), email, QStringLiteral("email"));
    if (!errors.isEmpty()) return DevRoutes::invalidData(errors);
    DemoUser* user = state.userByEmail(email);
    if (!user) return DevResponse::error(404, QStringLiteral("We could not find an account with that email address."));
    // A new request replaces the code of an earlier one. The real service e-mails it; the
    // command-line server prints it instead.
    const QString code = QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
    // Keyed by the account's own address in lower case, not by the spelling in the request, so
    // later requests find it whichever case they use.
    state.auth.resetCodes.insert(user->email().toLower(), code);
    if (state.options.printResetCodes) {
        QTextStream out(stdout);
        out << "password-reset code for " << user->email() << ": " << code << '\n';
        out.flush();
    }
    return DevResponse::json(200, QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                              {QStringLiteral("message"), QStringLiteral("A reset code has been sent to your email.")}});
}

// Changes nothing: the code stays pending, so a client can check it here first and then send the
// same code to resetPassword, which checks it again.
DevResponse verifyResetCode(const DevRequest& request, DemoState& state) {
    const QJsonObject body = request.json();
    const QString email = text(body, QStringLiteral("email"));
    const QString code = text(body, QStringLiteral("code"));
    QJsonObject errors;
    require(errors, QStringLiteral("email"), email, QStringLiteral("email"));
    require(errors, QStringLiteral("code"), code, QStringLiteral("code"));
    if (!errors.isEmpty()) return DevRoutes::invalidData(errors);
    if (!codeMatches(state, email, code)) return wrongCode();
    return DevResponse::json(200, QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                              {QStringLiteral("message"), QStringLiteral("Code verified. You can now set a new password.")}});
}

// Checks the fields, then the code, and changes the state after both have passed. A rejected
// attempt leaves the password, the code and the open sessions as they were.
DevResponse resetPassword(const DevRequest& request, DemoState& state) {
    const QJsonObject body = request.json();
    const QString email = text(body, QStringLiteral("email"));
    const QString code = text(body, QStringLiteral("code"));
    const QString password = text(body, QStringLiteral("password"));
    const QString confirmation = text(body, QStringLiteral("password_confirmation"));
    QJsonObject errors;
    require(errors, QStringLiteral("email"), email, QStringLiteral("email"));
    require(errors, QStringLiteral("code"), code, QStringLiteral("code"));
    // The chain reports one password problem at a time. Eight characters pass and seven do not;
    // the confirmation is compared once the length is right.
    if (password.isEmpty())
        errors.insert(QStringLiteral("password"), QJsonArray{QStringLiteral("The password field is required.")});
    else if (password.size() < 8)
        errors.insert(QStringLiteral("password"), QJsonArray{QStringLiteral("The password must be at least 8 characters.")});
    else if (password != confirmation)
        errors.insert(QStringLiteral("password"), QJsonArray{QStringLiteral("The password confirmation does not match.")});
    if (!errors.isEmpty()) return DevRoutes::invalidData(errors);
    if (!codeMatches(state, email, code)) return wrongCode();

    DemoUser* user = state.userByEmail(email);
    // Covers a code whose address no longer leads to an account. The answer is the same as for a
    // wrong code.
    if (!user) return wrongCode();
    user->password = password;
    // Makes the code usable once: a second reset with it finds no pending entry.
    state.auth.resetCodes.remove(email.trimmed().toLower());
    // Sessions opened with the old password end.
    for (auto it = state.tokens.begin(); it != state.tokens.end();) {
        // `tokens` maps a token to a user id, and one user may hold several, so the loop goes
        // through the whole map. erase() returns the next entry; advancing after it as well would
        // skip one.
        if (it.value() == user->id())
            it = state.tokens.erase(it);
        else
            ++it;
    }
    return DevResponse::json(200, QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                              {QStringLiteral("message"), QStringLiteral("Your password has been reset.")}});
}

// Creates a company and its first user, who gets the role Admin. No token is issued: the answer
// asks the new user to log in. All field problems are collected before anything is stored, so a
// refused sign-up leaves no company behind.
DevResponse registerBusiness(const DevRequest& request, DemoState& state) {
    const QJsonObject body = request.json();
    const QString fullName = text(body, QStringLiteral("fullName")).trimmed();
    const QString email = text(body, QStringLiteral("email")).trimmed();
    const QString phone = text(body, QStringLiteral("phoneNumber")).trimmed();
    const QString password = text(body, QStringLiteral("password"));
    const QString confirmation = text(body, QStringLiteral("password_confirmation"));
    const QString businessName = text(body, QStringLiteral("businessName")).trimmed();
    const QString businessEmail = text(body, QStringLiteral("businessEmail")).trimmed();
    const QString businessPhone = text(body, QStringLiteral("businessPhoneNumber")).trimmed();
    const QString businessCategory = text(body, QStringLiteral("businessCategory")).trimmed();

    QJsonObject errors;
    require(errors, QStringLiteral("fullName"), fullName, QStringLiteral("full name"));
    require(errors, QStringLiteral("email"), email, QStringLiteral("email"));
    require(errors, QStringLiteral("phoneNumber"), phone, QStringLiteral("phone number"));
    require(errors, QStringLiteral("businessName"), businessName, QStringLiteral("business name"));
    require(errors, QStringLiteral("businessEmail"), businessEmail, QStringLiteral("business email"));
    require(errors, QStringLiteral("businessPhoneNumber"), businessPhone, QStringLiteral("business phone number"));
    require(errors, QStringLiteral("businessCategory"), businessCategory, QStringLiteral("business category"));
    // Empty addresses are skipped here, because insert() would replace the "required" message
    // already stored under the same key. The format is tested before the lookup for an existing
    // account.
    if (!email.isEmpty() && !DevRoutes::looksLikeEmail(email))
        errors.insert(QStringLiteral("email"), QJsonArray{QStringLiteral("The email must be a valid email address.")});
    else if (!email.isEmpty() && state.userByEmail(email))
        errors.insert(QStringLiteral("email"), QJsonArray{QStringLiteral("The email has already been taken.")});
    if (!businessEmail.isEmpty() && !DevRoutes::looksLikeEmail(businessEmail))
        errors.insert(QStringLiteral("businessEmail"),
                      QJsonArray{QStringLiteral("The business email must be a valid email address.")});
    // An empty password gets the length message too. A mismatch is filed under
    // "password_confirmation" here, whereas resetPassword files it under "password".
    if (password.size() < 8)
        errors.insert(QStringLiteral("password"), QJsonArray{QStringLiteral("The password must be at least 8 characters.")});
    else if (password != confirmation)
        errors.insert(QStringLiteral("password_confirmation"),
                      QJsonArray{QStringLiteral("The password confirmation does not match.")});
    if (!errors.isEmpty()) return DevRoutes::invalidData(errors);

    qint64 companyId = 0;
    // Takes the highest id in use and adds one: companies 1 and 2 give 3, and an empty list gives
    // 1.
    for (const QJsonValue& company : std::as_const(state.companies))
        companyId = qMax(companyId, company.toObject().value(QStringLiteral("id")).toInteger());
    ++companyId;
    const QJsonObject company{{QStringLiteral("id"), companyId},
                              {QStringLiteral("name"), businessName},
                              {QStringLiteral("business_type"), businessCategory},
                              {QStringLiteral("email"), businessEmail},
                              {QStringLiteral("phone"), businessPhone},
                              {QStringLiteral("address"), QString()}};
    state.companies.append(company);
    // The company is already in the list, so the new user's company id refers to an existing
    // entry. addUser takes no phone number; it is written through the returned reference, so the
    // stored user and the answer both carry it.
    DemoUser& user = state.addUser(fullName, email, password, QStringLiteral("Admin"), companyId);
    user.json.insert(QStringLiteral("phone_number"), phone);
    return DevResponse::json(201, QJsonObject{
        {QStringLiteral("status"), QStringLiteral("success")},
        {QStringLiteral("message"), QStringLiteral("Account created successfully. Please log in.")},
        {QStringLiteral("data"), QJsonObject{{QStringLiteral("user"), user.json}, {QStringLiteral("company"), company}}}});
}
}  // namespace

// None of these handlers is wrapped in signedIn, since their callers have no token yet. Each one
// finds its account by the e-mail address in the request body.
void installAuthRoutes(DevServer& server) {
    server.route(QStringLiteral("POST"), QStringLiteral("/api/login"), login);
    server.route(QStringLiteral("POST"), QStringLiteral("/api/forgot-password"), forgotPassword);
    server.route(QStringLiteral("POST"), QStringLiteral("/api/verify-reset-code"), verifyResetCode);
    server.route(QStringLiteral("POST"), QStringLiteral("/api/reset-password"), resetPassword);
    server.route(QStringLiteral("POST"), QStringLiteral("/api/register"), registerBusiness);
}
