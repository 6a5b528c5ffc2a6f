#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <optional>

class KeyValueStore;

// The sign-in session over the key-value store: "token" (protected), "user" (the signed-in user
// as a JSON object) and "loggedIn". It keeps no state of its own: every getter reads the store,
// so any number of instances over one store see one session.
class AuthService : public QObject {
    Q_OBJECT
public:
    static inline const QString kTokenKey = QStringLiteral("token");
    static inline const QString kUserKey = QStringLiteral("user");
    static inline const QString kLoggedInKey = QStringLiteral("loggedIn");

    explicit AuthService(KeyValueStore& store, QObject* parent = nullptr);
    // Over the program's shared store.
    explicit AuthService(QObject* parent = nullptr);

    // The registered instance, or a new one over the shared store that is not registered.
    static AuthService* findOrMake(QObject* parentForNew);
    // The registered instance, or a new one registered permanently.
    static AuthService* findOrRegister();

    KeyValueStore& store() const { return m_store; }

    std::optional<QString> token() const;
    bool isLoggedIn() const;
    bool isAuthenticated() const;
    std::optional<QJsonObject> user() const;
    std::optional<QJsonObject> getCurrentUser() const;
    QString userRole() const;
    std::optional<QString> userEmail() const;
    QString userDisplayName() const;
    std::optional<QString> getCurrentUserId() const;
    std::optional<qint64> companyId() const;

    // Sign-in and sign-out change the session at once and return whether the next start will
    // find the change. Sign-in: false when the session file could not be written, or when the
    // token's key cannot outlive this run: then nothing of the session is written (the session
    // file goes) until a sign-in whose key is kept. Sign-out: false only when the file could not
    // be written and still holds a signed-in session; a file that was never written, or a link
    // at its name (never read), holds none. Callers tell the user.
    bool login(const QString& token, const QJsonObject& user);
    void saveUser(const QJsonObject& user);
    // Decides, for the whole session, whether it is written (see login).
    void saveToken(const QString& token);
    void setLoggedIn();
    bool logoutLocal();

    // Whether `stored` (the session file's content) holds a session that a start opens: signed
    // in, with a token that can be read.
    static bool holdsSignedInSession(const QJsonObject& stored);

    // Shared readers of a user object, also used by the header and the role rules.
    static QString roleOf(const std::optional<QJsonObject>& user);
    static QString displayNameOf(const std::optional<QJsonObject>& user);
    static QString firstLastName(const QJsonObject& user);

private:
    static QString _s(const QJsonValue& value);
    KeyValueStore& m_store;
};
