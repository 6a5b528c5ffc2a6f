#pragma once

#include "models/cart_item.h"
#include "repo/transaction/create_transaction_request.h"
#include "repo/write_outcome.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

class PosController;
class TransactionRepo;

// The recording of the till's cart as a sale. One sale at a time; a cart that may have been sold
// already is sent again only when its cashier says so. The sale is sent once, and what became of
// it is left on the till: recorded (the cart sold and gone, the receipt noted), refused (the
// reason as the error, the cart as it was), or without an answer (the cart kept, the stock read
// again before another sale can go, then the doubt as the error).
class SaleRecorder {
public:
    explicit SaleRecorder(PosController& till);

    TransactionRepo* repo() const { return m_repo; }

    QCoro::Task<WriteOutcome> record();

    // The session the sale on its way was sent in has ended: true once for that sale, which is
    // then no longer on its way.
    bool takeSaleOfEndedSession();

private:
    // The sale's request from the cart's lines; none (and the refusal as the till's error) when a
    // line's product id is no number.
    std::optional<CreateTransactionRequest> _request(const QList<CartItem>& lines);
    // Asked before a cart is charged whose very lines may have been sold: false when nothing may
    // be sent.
    QCoro::Task<bool> _mayCharge(const QByteArray& lines);
    // No answer came through: the till's stock is read again before the till is free.
    QCoro::Task<WriteOutcome> _inDoubt();

    PosController& m_till;
    TransactionRepo* m_repo;
    // The session the sale on its way was sent in, until its outcome is known.
    std::optional<quint64> m_session;
};
