#include "controllers/pos/sale_recorder.h"

#include "controllers/pos/pos_controller.h"
#include "controllers/write_step.h"
#include "platform/session_epoch.h"
#include "repo/transaction/transaction_repo.h"
#include "utils/error_text.h"

#include <QDateTime>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

SaleRecorder::SaleRecorder(PosController& till)
    : m_till(till), m_repo(new TransactionRepo(&till)) {}

bool SaleRecorder::takeSaleOfEndedSession() {
    if (!m_session || *m_session == SessionEpoch::current()) return false;
    m_session.reset();
    return true;
}

QCoro::Task<WriteOutcome> SaleRecorder::record() {
    PosController& till = m_till;
    // One sale at a time: a second press records nothing.
    if (till.m_processing) co_return WriteOutcome::notStored(PosController::kCartBelongsToSale);
    if (till.m_cart.isEmpty()) {
        till._setError(u"Cart is empty"_s);
        co_return WriteOutcome::notStored(till.m_errorMessage);
    }
    const QPointer<PosController> self(&till);
    const QByteArray lines = SaleDoubts::cartLines(till.m_cart);
    const bool mayCharge = co_await _mayCharge(lines);
    if (!self) co_return WriteOutcome::notStored({});
    if (!mayCharge) co_return WriteOutcome::notStored(till.m_errorMessage);
    till._setProcessing(true);
    till._setError(QString());

    const QList<CartItem> sent = till.m_cart;
    std::optional<CreateTransactionRequest> request = _request(sent);
    if (!request) co_return WriteOutcome::notStored(till.m_errorMessage);
    const QString method = till.m_paymentMethod;
    const QDateTime sentAt = QDateTime::currentDateTime();

    // On its way (for the money guard and the leave question) until its outcome is told.
    WriteStep step({.kind = MoneyWrites::Kind::Sale, .owner = &till});
    // Until its outcome is known: when its session ends first, the cart may have been sold.
    m_session = SessionEpoch::current();
    till.m_doubts.sending(till.m_cartOrigin, lines);
    const auto written = co_await step.run(m_repo->createTransaction(std::move(*request)));
    if (!self)
        co_return written.outcome.isStored() ? WriteOutcome::stored() : WriteOutcome::notStored({});
    switch (written.outcome.state()) {
        case WriteOutcome::State::NotStored:
            m_session.reset();
            // The failure's whole text form, as the till reports it.
            till._setError(ErrorText::textForm(written.outcome.reason()));
            till._setProcessing(false);
            co_return WriteOutcome::notStored(till.m_errorMessage);
        case WriteOutcome::State::Unknown:
            co_return co_await _inDoubt();
        case WriteOutcome::State::Stored:
            break;
    }
    m_session.reset();
    QDateTime recordedAt = sentAt;
    if (written.value && *written.value) {
        if (const auto at = (*written.value)->dateTime()) recordedAt = at->toLocalTime();
    }
    till._saleRecorded(PosReceipt{recordedAt, sent, method, HeldSale::totalOf(sent)});
    co_return WriteOutcome::stored();
}

QCoro::Task<bool> SaleRecorder::_mayCharge(const QByteArray& lines) {
    PosController& till = m_till;
    if (!till.m_doubts.beforeCharging(till.m_cartOrigin, lines)) co_return true;
    // This very cart may have been sold already: nothing goes unasked. The cart stays as it is
    // while the question shows.
    const quint64 origin = till.m_cartOrigin;
    const QPointer<PosController> self(&till);
    till._setProcessing(true);
    const bool sendAnyway = co_await UnknownWrite::ask(PosController::saleQuestion());
    if (!self) co_return false;
    till._setProcessing(false);
    if (!sendAnyway || till.m_cartOrigin != origin || till.m_cart.isEmpty()) {
        till._setError(PosController::kSaleNotSentAgain);
        co_return false;
    }
    till.m_doubts.forget(origin);
    co_return true;
}

std::optional<CreateTransactionRequest> SaleRecorder::_request(const QList<CartItem>& lines) {
    CreateTransactionRequest request;
    for (const CartItem& line : lines) {
        bool ok = false;
        const qint64 id = line.product.id.toLongLong(&ok);
        if (!ok) {
            m_till._setError(
                ErrorText::textForm(u"Invalid product id \"%1\""_s.arg(line.product.id)));
            m_till._setProcessing(false);
            return std::nullopt;
        }
        request.items.append(CreateTransactionItem{id, line.quantity, line.product.unitPrice});
    }
    request.totalAmount = HeldSale::totalOf(lines);
    request.paymentMethod = m_till.m_paymentMethod;
    return request;
}

QCoro::Task<WriteOutcome> SaleRecorder::_inDoubt() {
    PosController& till = m_till;
    const QPointer<PosController> self(&till);
    // The sale may have been recorded: the cart stays as it is, the till's stock is read again
    // before another sale can be sent.
    PosController::_stockChangedOnServer();
    const bool stockRead = co_await till.fetchProducts(PosController::Reading::SentNow);
    if (!self) co_return WriteOutcome::notStored({});
    m_session.reset();
    // The cart on screen is told now (by printTotal); a copy held elsewhere when it comes back.
    till.m_doubts.sentInDoubt(
        SaleDoubts::Why::ConnectionDropped,
        till.m_cartOrigin == till.m_doubts.sendingOrigin() && !till.m_cart.isEmpty());
    const QString told = PosController::_doubtText(SaleDoubts::Why::ConnectionDropped, stockRead);
    till._setError(told);
    till._setProcessing(false);
    co_return WriteOutcome::unknown(told);
}
