#pragma once

#include <QObject>

#include <map>

// The money writes on their way to the server: a sale, an invoice's creation, a payment, an
// invoice's deletion. Their outcome is told only to the session that sent them, so whoever ends
// that session (signing out, closing the window) while one is on its way is asked first.
class MoneyWrites : public QObject {
    Q_OBJECT
public:
    static MoneyWrites& instance();

    // How many the current session has on their way (one an earlier session sent is its own).
    int count() const;

    // Counts one write from the moment it is sent until its outcome has been shown.
    class Pending {
    public:
        Pending();
        ~Pending();
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;

    private:
        const quint64 m_session;
    };

Q_SIGNALS:
    // The last one the current session had on its way has ended.
    void settled();

private:
    using QObject::QObject;
    std::map<quint64, int> m_bySession;
};
