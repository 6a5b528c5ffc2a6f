#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

// The writes on their way to the server whose outcome the user waits for: a sale, an invoice's
// creation, a payment, an invoice's deletion, every form's save (a product, a stock count, a
// category, a user, the settings, the own profile), a message to support, a payment reminder, a
// new account, a step of a password reset and a report request.
// Their outcome is told only to the session that sent them, by the object that sent them (its
// owner), so whoever ends that session (signing out, closing the window) or closes the page it
// was sent from while one is on its way is asked first.
class WritesOnTheirWay : public QObject {
    Q_OBJECT
public:
    enum class Kind {
        Sale,
        Payment,
        InvoiceCreation,
        InvoiceDeletion,
        Product,
        Stock,
        Category,
        User,
        Settings,
        Profile,
        SupportMessage,
        PaymentReminder,
        Account,
        PasswordReset,
        Report,
    };

    static WritesOnTheirWay& instance();

    // How many the current session has on their way (one an earlier session sent is its own).
    int count() const;
    // The kinds the current session has on their way, in the order they were sent, each once;
    // with `ownedBy`, only those whose owner or page (navigation entry) it accepts.
    QList<Kind> kinds(
        const std::function<bool(const QObject* owner, int entry)>& ownedBy = {}) const;

    // Counts one write from the moment it is sent until its outcome has been shown.
    class Pending {
    public:
        // `owner`: the object that tells the outcome (none: nothing closes it before the run ends).
        // `entry`: the navigation entry of the page it was sent from, when closing that page
        // ends the form that waits for it (0: none).
        explicit Pending(Kind kind, const QObject* owner = nullptr, int entry = 0);
        ~Pending();
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;

    private:
        const quint64 m_id;
    };

Q_SIGNALS:
    // One of those the current session had on its way has ended.
    void ended();
    // The last one the current session had on its way has ended.
    void settled();

private:
    using QObject::QObject;

    struct Write {
        quint64 id;
        quint64 session;
        Kind kind;
        QPointer<const QObject> owner;
        int entry;
    };
    std::vector<Write> m_writes;  // in the order sent
    quint64 m_nextId = 1;
};
