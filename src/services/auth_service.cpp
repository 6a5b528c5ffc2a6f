/*
 * Keeps the sign-in session in the key-value store and reads it back. `login()` stores the token,
 * the user and the flag, announces the sign-in and then writes the file; `logoutLocal()` undoes
 * this in a similar order. The getters for role, email, name and ids all start from
 * `getCurrentUser()`, so they agree on which object is the user. The token is sealed by
 * SecretProtector on its way in and opened by `token()` on its way out. Whether the sealing key is
 * kept decides if the session reaches the file at all.
 */
#include "services/auth_service.h"

#include "models/app_user.h"
#include "platform/key_value_store.h"
#include "platform/registry.h"
#include "platform/secret_protector.h"
#include "services/session_events.h"
#include "utils/json_read.h"
#include "utils/role_access.h"

AuthService::AuthService(KeyValueStore& store, QObject* parent) : QObject(parent), m_store(store) {}

AuthService::AuthService(QObject* parent) : AuthService(KeyValueStore::instance(), parent) {}

AuthService* AuthService::findOrMake(QObject* parentForNew) {
    // A registered instance is returned as it is; `parentForNew` becomes the parent only of an
    // instance made here.
    if (auto* registered = Registry::instance().find<AuthService>()) return registered;
    return new AuthService(parentForNew);
}

AuthService* AuthService::findOrRegister() {
    if (auto* registered = Registry::instance().find<AuthService>()) return registered;
    return Registry::instance().put(new AuthService(), Registry::Lifetime::Permanent);
}

QString AuthService::_s(const QJsonValue& value) {
    return JsonRead::text(value).trimmed();
}

std::optional<QString> AuthService::token() const {
    const QJsonValue stored = m_store.value(kTokenKey);
    if (!stored.isString()) return std::nullopt;
    const QString raw = stored.toString();
    QString clear;
    if (SecretProtector::isProtected(raw)) {
        const auto opened = SecretProtector::unprotect(raw);
        // A token that cannot be opened reads as none, so `isAuthenticated()` is false even while
        // the stored flag is true.
        if (!opened) return std::nullopt;
        clear = *opened;
    } else {
        // A token stored in the clear by an older version: use it, and store it protected, once
        // it can be: sealed under a key that is not kept, the next start could not open it.
        clear = raw;
        // A blank token is not worth sealing; it ends as none below.
        if (!raw.trimmed().isEmpty()) {
            const QString sealed = SecretProtector::protect(raw);
            if (!sealed.isEmpty() && SecretProtector::lastSealIsKept())
                m_store.setValue(kTokenKey, sealed);
        }
    }
    clear = clear.trimmed();
    if (clear.isEmpty()) return std::nullopt;
    return clear;
}

bool AuthService::isLoggedIn() const {
    const QJsonValue v = m_store.value(kLoggedInKey);
    // Only a JSON `true` counts: the text "true" or the number 1 reads as not signed in.
    return v.isBool() && v.toBool();
}

bool AuthService::isAuthenticated() const {
    return isLoggedIn() && token().has_value();
}

std::optional<QJsonObject> AuthService::user() const {
    const QJsonValue v = m_store.value(kUserKey);
    if (!v.isObject()) return std::nullopt;
    return v.toObject();
}

std::optional<QJsonObject> AuthService::getCurrentUser() const {
    const auto stored = user();
    if (!stored) return std::nullopt;
    // `login()` unwraps a nested user before saving, but `saveUser()` stores what it is given, so
    // the wrapped form is accepted here too.
    const QJsonValue inner = stored->value(QStringLiteral("user"));
    if (inner.isObject()) return inner.toObject();
    return stored;
}

QString AuthService::roleOf(const std::optional<QJsonObject>& user) {
    return RoleAccess::roleFromUserMap(user);
}

QString AuthService::userRole() const {
    return roleOf(getCurrentUser());
}

std::optional<QString> AuthService::userEmail() const {
    const auto current = getCurrentUser();
    if (!current) return std::nullopt;
    const QString email = _s(current->value(QStringLiteral("email")));
    if (email.isEmpty()) return std::nullopt;
    return email;
}

QString AuthService::firstLastName(const QJsonObject& user) {
    return AppUser::firstLastName(user);
}

QString AuthService::displayNameOf(const std::optional<QJsonObject>& user) {
    static const QString fallback = QStringLiteral("User");
    if (!user) return fallback;
    QJsonValue taken;
    const QJsonValue full = user->value(QStringLiteral("full_name"));
    const QJsonValue fullCamel = user->value(QStringLiteral("fullName"));
    // Blank values are passed over, not just missing ones: with `full_name` "  " and `fullName`
    // "Ada" the result is "Ada". `name` is taken untested and checked below, before the joined
    // names and then "User".
    if (!_s(full).isEmpty())
        taken = full;
    else if (!_s(fullCamel).isEmpty())
        taken = fullCamel;
    else
        taken = user->value(QStringLiteral("name"));
    const QString name = _s(taken);
    if (!name.isEmpty()) return name;
    const QString joined = firstLastName(*user);
    return joined.isEmpty() ? fallback : joined;
}

QString AuthService::userDisplayName() const {
    return displayNameOf(getCurrentUser());
}

std::optional<QString> AuthService::getCurrentUserId() const {
    const auto current = getCurrentUser();
    if (!current) return std::nullopt;
    return JsonRead::firstText(
        *current, {QStringLiteral("id"), QStringLiteral("user_id"), QStringLiteral("uid")});
}

std::optional<qint64> AuthService::companyId() const {
    const auto current = getCurrentUser();
    if (!current) return std::nullopt;
    const QJsonValue v = current->value(QStringLiteral("company_id"));
    if (v.isNull() || v.isUndefined()) return std::nullopt;
    bool ok = false;
    // Goes through text, so an id can be parsed whether it was sent as a number or a string. The
    // text "12" gives 12; "12a", or a value too large for 64 bits, gives none.
    const qint64 id = JsonRead::text(v).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return id;
}

bool AuthService::login(const QString& token, const QJsonObject& user) {
    saveToken(token);
    // Read straight after `saveToken()`, because it describes the latest seal and a later one
    // would change the answer.
    const bool keyKept = SecretProtector::lastSealIsKept();
    const QJsonValue inner = user.value(QStringLiteral("user"));
    saveUser(inner.isObject() ? inner.toObject() : user);
    setLoggedIn();
    // Comes after `saveUser()`, since `companyId()` reads the stored user, and after the flag, so
    // listeners find the new session complete.
    SessionEvents::instance().announceSignIn(companyId());
    // `flush()` stands first so that it runs even when the key is not kept.
    return m_store.flush() && keyKept;
}

void AuthService::saveUser(const QJsonObject& user) {
    m_store.setValue(kUserKey, user);
}

void AuthService::saveToken(const QString& token) {
    const QString sealed = SecretProtector::protect(token);
    // Sealed under a key that does not outlive this run, the token cannot be opened at the next
    // start: then nothing of the session is written, and what an earlier run wrote goes.
    m_store.keepInMemoryOnly(!SecretProtector::lastSealIsKept());
    // The earlier token is removed, or it would stay beside the user that `login()` saves next.
    if (sealed.isEmpty()) {
        qWarning("session: the token could not be protected and was not stored");
        m_store.remove(kTokenKey);
        return;
    }
    m_store.setValue(kTokenKey, sealed);
}

void AuthService::setLoggedIn() {
    m_store.setValue(kLoggedInKey, true);
}

bool AuthService::logoutLocal() {
    // Must precede the removals, which take the company away. Without a user nothing is
    // remembered, so the company noted earlier stays for the next comparison.
    if (getCurrentUser()) SessionEvents::instance().remember(companyId());
    m_store.remove(kTokenKey);
    m_store.remove(kUserKey);
    m_store.setValue(kLoggedInKey, false);
    // Announced once the store is cleared, so a listener that reads the session finds nobody
    // signed in.
    SessionEvents::instance().announceSignOut();
    if (m_store.flush()) return true;
    // Not written: the next start finds what the file held before.
    return !holdsSignedInSession(m_store.fileContent());
}

// Applies the test of `isAuthenticated()` to the given content instead of the live store, which
// sign-out has already cleared.
bool AuthService::holdsSignedInSession(const QJsonObject& stored) {
    const QJsonValue loggedIn = stored.value(kLoggedInKey);
    const QJsonValue token = stored.value(kTokenKey);
    if (!loggedIn.isBool() || !loggedIn.toBool() || !token.isString()) return false;
    QString clear = token.toString();
    // A sealed token that cannot be opened becomes empty and counts as no session.
    if (SecretProtector::isProtected(clear))
        clear = SecretProtector::unprotect(clear).value_or(QString());
    return !clear.trimmed().isEmpty();
}
