#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

// The money writes on their way to the server: a sale, an invoice's creation, a payment, an
// invoice's deletion. Their outcome is told only to the session that sent them, and only by the
// object that sent them (its owner), so whoever ends that session (signing out, closing the
// window) or closes that owner's page while one is on its way is asked first.
class MoneyWrites : public QObject {
    Q_OBJECT
public:
    enum class Kind { Sale, Payment, InvoiceCreation, InvoiceDeletion };

    static MoneyWrites& instance();

    // How many the current session has on their way (one an earlier session sent is its own).
    int count() const;
    // The kinds the current session has on their way, in the order they were sent, each once;
    // with `ownedBy`, only those whose owner it accepts.
    QList<Kind> kinds(const std::function<bool(const QObject* owner)>& ownedBy = {}) const;

    // Counts one write from the moment it is sent until its outcome has been shown.
    class Pending {
    public:
        // `owner`: the object that tells the outcome (none: nothing closes it before the run ends).
        explicit Pending(Kind kind, const QObject* owner = nullptr);
        ~Pending();
        Pending(const Pending&) = delete;
        Pending& operator=(const Pending&) = delete;

    private:
        const quint64 m_id;
    };

Q_SIGNALS:
    // The last one the current session had on its way has ended.
    void settled();

private:
    using QObject::QObject;

    struct Write {
        quint64 id;
        quint64 session;
        Kind kind;
        QPointer<const QObject> owner;
    };
    std::vector<Write> m_writes;  // in the order sent
    quint64 m_nextId = 1;
};
