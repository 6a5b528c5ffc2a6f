#pragma once

#include "controllers/pos/pos_receipt.h"
#include "controllers/pos/sale_telling.h"
#include "controllers/write_doubt.h"
#include "models/cart_item.h"
#include "repo/transaction/create_transaction_request.h"
#include "repo/write_outcome.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <variant>

class TransactionRepo;

// The recording of the till's cart as a sale. One sale at a time; a cart that may have been sold
// already is sent again only when its cashier says so. The sale is sent once, and what became of
// it is left on the till: recorded (the cart sold and gone, the receipt noted), refused (the
// reason as the error, the cart as it was), or unknown (the cart kept, the stock read again
// before another sale can go, then the doubt as the error).
class SaleRecorder {
public:
    // What the recording reads of the till, and what it tells back.
    class Till {
    public:
        // The cart charged, the cart its lines came from (see PosController) and the payment
        // method chosen.
        virtual const QList<CartItem>& cartItems() const = 0;
        virtual quint64 cartOrigin() const = 0;
        virtual QString paymentMethod() const = 0;
        // While a sale is being recorded (or a cart that may have been sold is being checked),
        // the cart is that sale's and may not change.
        virtual bool isProcessing() const = 0;
        virtual void setProcessing(bool processing) = 0;
        // Why the press recorded nothing, or what may have become of the sale; empty clears it.
        virtual void setError(const QString& text) = 0;
        // The sale of the cart `origin` was recorded.
        virtual void saleRecorded(quint64 origin, const PosReceipt& receipt) = 0;
        // The stock on the server may have changed: read by a request sent now. False when the
        // products could not be read.
        virtual QCoro::Task<bool> readStockAgain() = 0;

    protected:
        ~Till() = default;
    };

    // Told on a press while a sale is on its way, and when its cart is pressed to change.
    static inline const QString kCartBelongsToSale = QStringLiteral(
        "The sale is still being recorded. The cart can change once its answer has come.");
    // A sale whose answer never came, and one whose session ended before its answer: what may
    // have become of it, once the stock was read again (or could not be).
    static inline const QString kSaleOutcomeUnknown = QStringLiteral(
        "No answer came through; the sale may have been recorded. The stock was reloaded: check "
        "the sales history before trying again.");
    static inline const QString kSaleCutOffBySessionEnd = QStringLiteral(
        "This sale was cut off when the session ended; it may have been recorded. The stock was "
        "reloaded: check the sales history before charging it again.");
    static inline const QString kSaleOutcomeUnknownStockUnread = QStringLiteral(
        "No answer came through; the sale may have been recorded. The stock could not be read "
        "again: check the sales history before trying again.");
    static inline const QString kSaleCutOffStockUnread = QStringLiteral(
        "This sale was cut off when the session ended; it may have been recorded. The stock could "
        "not be read again: check the sales history before charging it again.");
    // What the till tells of a cart whose sale may have been recorded: one of the four above. An
    // answer that came with a success status and a body that is not the answer is told as a lost
    // one: it says no more of the sale.
    static QString doubtText(const SaleTelling::Record& record, bool stockRead);
    // "Complete Payment" pressed again over a cart whose sale may have been recorded: the
    // question names the sale that was sent (`earlier`; none when the till has no record of it)
    // and what "Charge again" sends now (`cart`), and what is told when it is answered with
    // nothing sent.
    static WriteDoubt::Question saleQuestion(const std::optional<SaleTelling::Record>& earlier,
                                             const QList<CartItem>& cart);
    static inline const QString kSaleQuestionTitle =
        QStringLiteral("This sale may have been recorded");
    static inline const QString kChargeAgain = QStringLiteral("Charge again");
    // At most this many lines are named in the question; a longer sale names one fewer and how
    // many more it holds.
    static constexpr qsizetype kLinesNamed = 4;
    static inline const QString kSaleNotSentAgain =
        QStringLiteral("Nothing was sent: check the sales history for the earlier sale first.");
    // The key of the cart `origin` in the till's WriteDoubt.
    static QString doubtKey(quint64 origin) { return QString::number(origin); }

    // `owner` is the till's object: the repository is its child, and nothing is told back once
    // it is gone. `doubt` is the till's record of the carts that may have been sold (by
    // doubtKey), `telling` what the till tells of them.
    SaleRecorder(QObject* owner, Till& till, WriteDoubt& doubt, SaleTelling& telling);

    TransactionRepo* repo() const { return m_repo; }

    QCoro::Task<WriteOutcome> record();

    // The session the sale on its way was sent in has ended: its cart may have been sold, and
    // is in doubt, to be told when it shows again. True once for that sale, which is then no
    // longer on its way.
    bool cutOffBySessionEnd();

private:
    // Sets the till's error and gives the outcome that tells it.
    WriteOutcome refused(const QString& text);
    // The sale's request from the cart's lines, or why there is none (a line's product id is no
    // number).
    static std::variant<CreateTransactionRequest, QString> _request(const QList<CartItem>& lines,
                                                                    const QString& method);
    // Asked before a cart is charged that may have been sold already: false when nothing may be
    // sent.
    QCoro::Task<bool> _mayCharge();
    // The outcome of the sale `record.sent` from the cart `origin` is unknown: the till's stock is
    // read again before the till is free.
    QCoro::Task<WriteOutcome> _inDoubt(quint64 origin, SaleTelling::Record record);

    QPointer<QObject> m_owner;
    Till& m_till;
    WriteDoubt& m_doubt;
    SaleTelling& m_telling;
    TransactionRepo* m_repo;
    // The sale on its way, until its outcome is known: the cart it came from, its session and
    // what was sent.
    struct Sending {
        quint64 origin;
        quint64 session;
        PosReceipt sent;
    };
    std::optional<Sending> m_sending;
};
