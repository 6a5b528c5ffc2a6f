#pragma once

#include <QObject>

#include <optional>

// Tells long-lived controllers about sign-in and sign-out, so that they can reload after a sign-in
// and drop what they hold of a previous business when another company signs in. Each sign-in and
// sign-out also begins a new session (SessionEpoch): answers to what the one before asked are
// dropped.
class SessionEvents : public QObject {
    Q_OBJECT
public:
    static SessionEvents& instance();

    void remember(std::optional<qint64> company);

    void announceSignIn(std::optional<qint64> company);
    void announceSignOut();

Q_SIGNALS:
    // `otherCompany` is true when an earlier session of this run belonged to another company.
    void signedIn(bool otherCompany);
    void signedOut();

private:
    using QObject::QObject;
    std::optional<qint64> m_lastCompany;
    bool m_seen = false;
};
