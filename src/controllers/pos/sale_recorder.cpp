#include "controllers/pos/sale_recorder.h"

#include "controllers/write_step.h"
#include "models/held_sale.h"
#include "platform/session_epoch.h"
#include "repo/transaction/transaction_repo.h"
#include "utils/error_text.h"

#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

SaleRecorder::SaleRecorder(QObject* owner, Till& till, WriteDoubt& doubt, SaleTelling& telling)
    : m_owner(owner),
      m_till(till),
      m_doubt(doubt),
      m_telling(telling),
      m_repo(new TransactionRepo(owner)) {}

QString SaleRecorder::doubtText(const SaleTelling::Record& record, bool stockRead) {
    switch (record.why) {
        case SaleTelling::Why::SessionEnded:
            return stockRead ? kSaleCutOffBySessionEnd : kSaleCutOffStockUnread;
        case SaleTelling::Why::AnswerUnread:
            return (stockRead ? kSaleAnswerUnread : kSaleAnswerUnreadStockUnread)
                .arg(record.answer);
        case SaleTelling::Why::AnswerLost:
            break;
    }
    return stockRead ? kSaleOutcomeUnknown : kSaleOutcomeUnknownStockUnread;
}

const WriteDoubt::Question& SaleRecorder::saleQuestion() {
    static const WriteDoubt::Question words{
        u"This sale may have been recorded"_s,
        u"This cart was sent before and no answer came back, so it may already be sold. "
        "Check the sales history before charging it again."_s,
        u"Charge again"_s};
    return words;
}

WriteOutcome SaleRecorder::refused(const QString& text) {
    m_till.setError(text);
    return WriteOutcome::notSent(text);
}

bool SaleRecorder::cutOffBySessionEnd() {
    if (!m_sending || m_sending->session == SessionEpoch::current()) return false;
    const quint64 origin = std::exchange(m_sending, std::nullopt)->origin;
    // Its answer is dropped with its session: the server may have recorded it. The cart it came
    // from, in the cart or held meanwhile, is asked about before it is charged, and told when it
    // shows again.
    m_doubt.settle(WriteOutcome::unknown(kSaleCutOffBySessionEnd), doubtKey(origin));
    m_telling.inDoubt(origin, {SaleTelling::Why::SessionEnded}, false);
    return true;
}

QCoro::Task<WriteOutcome> SaleRecorder::record() {
    // One sale at a time: a second press records nothing.
    if (m_till.isProcessing()) co_return WriteOutcome::notSent(kCartBelongsToSale);
    if (m_till.cartItems().isEmpty()) co_return refused(u"Cart is empty"_s);
    const QPointer<QObject> self = m_owner;
    const bool mayCharge = co_await _mayCharge();
    if (!self) co_return WriteOutcome::notSent({});
    if (!mayCharge) co_return WriteOutcome::notSent(kSaleNotSentAgain);
    m_till.setProcessing(true);
    m_till.setError(QString());

    const QList<CartItem> sent = m_till.cartItems();
    const QString method = m_till.paymentMethod();
    std::variant<CreateTransactionRequest, QString> request = _request(sent, method);
    if (const QString* why = std::get_if<QString>(&request)) {
        const WriteOutcome outcome = refused(*why);
        m_till.setProcessing(false);
        co_return outcome;
    }
    const QDateTime sentAt = QDateTime::currentDateTime();
    const quint64 origin = m_till.cartOrigin();

    // On its way (for the money guard and the leave question) until its outcome is told; an
    // unknown outcome leaves its cart in doubt.
    WriteStep step({.kind = WritesOnTheirWay::Kind::Sale,
                    .owner = m_owner,
                    .told = WriteStep::Told::byOwner(),
                    .doubt = &m_doubt,
                    .doubtKey = doubtKey(origin)});
    // Until its outcome is known: when its session ends first, the cart may have been sold.
    m_sending = Sending{origin, SessionEpoch::current()};
    const auto written = co_await step.run(
        m_repo->createTransaction(std::move(std::get<CreateTransactionRequest>(request))));
    if (!self)
        co_return written.outcome.isStored() ? WriteOutcome::stored() : WriteOutcome::notSent({});
    switch (written.outcome.state()) {
        case WriteOutcome::State::Refused:
        case WriteOutcome::State::NotSent: {
            m_sending.reset();
            // The failure's whole text form, as the till reports it.
            const WriteOutcome outcome = refused(ErrorText::textForm(written.outcome.reason()));
            m_till.setProcessing(false);
            co_return outcome;
        }
        case WriteOutcome::State::Unknown: {
            // An answer that came but cannot be read is told as the till tells a failure, in its
            // whole text form; a lost one in the till's own words.
            SaleTelling::Record record;
            if (written.outcome.failure().source == ApiFailure::Source::Unreadable) {
                record.why = SaleTelling::Why::AnswerUnread;
                record.answer = ErrorText::textForm(written.outcome.reason());
            }
            co_return co_await _inDoubt(std::move(record));
        }
        case WriteOutcome::State::Stored:
            break;
    }
    m_sending.reset();
    QDateTime recordedAt = sentAt;
    if (written.value) {
        if (const auto at = written.value->dateTime()) recordedAt = at->toLocalTime();
    }
    m_till.saleRecorded(origin, PosReceipt{recordedAt, sent, method, HeldSale::totalOf(sent)});
    co_return WriteOutcome::stored();
}

QCoro::Task<bool> SaleRecorder::_mayCharge() {
    const quint64 origin = m_till.cartOrigin();
    const QString key = doubtKey(origin);
    if (!m_doubt.holds(key)) co_return true;
    // This very cart may have been sold already, whatever was rung up since: nothing goes
    // unasked. The cart stays as it is while the question shows.
    const QPointer<QObject> self = m_owner;
    m_till.setProcessing(true);
    const bool sendAnyway = co_await m_doubt.maySend(key, saleQuestion());
    if (!self) co_return false;
    m_till.setProcessing(false);
    if (!sendAnyway) {
        m_till.setError(kSaleNotSentAgain);
        co_return false;
    }
    if (m_till.cartOrigin() != origin || m_till.cartItems().isEmpty()) {
        // The answer was about a cart that left the till meanwhile (a sign-in in between): that
        // cart stays in doubt, and nothing is sent.
        if (m_telling.knows(origin))
            m_doubt.settle(WriteOutcome::unknown(kSaleOutcomeUnknown), key);
        m_till.setError(kSaleNotSentAgain);
        co_return false;
    }
    // The cashier chose to charge it: nothing is told of it any more.
    m_telling.forget(origin);
    co_return true;
}

std::variant<CreateTransactionRequest, QString> SaleRecorder::_request(const QList<CartItem>& lines,
                                                                       const QString& method) {
    CreateTransactionRequest request;
    for (const CartItem& line : lines) {
        bool ok = false;
        const qint64 id = line.product.id.toLongLong(&ok);
        if (!ok) return ErrorText::textForm(u"Invalid product id \"%1\""_s.arg(line.product.id));
        request.items.append(CreateTransactionItem{id, line.quantity, line.product.unitPrice});
    }
    request.totalAmount = HeldSale::totalOf(lines);
    request.paymentMethod = method;
    return request;
}

QCoro::Task<WriteOutcome> SaleRecorder::_inDoubt(SaleTelling::Record record) {
    const QPointer<QObject> self = m_owner;
    const quint64 origin = m_sending ? m_sending->origin : m_till.cartOrigin();
    // The sale may have been recorded: the cart stays as it is (in doubt since its outcome came),
    // the till's stock is read again before another sale can be sent.
    const bool stockRead = co_await m_till.readStockAgain();
    if (!self) co_return WriteOutcome::notSent({});
    m_sending.reset();
    // The cart on screen is told now (by the till); a copy held elsewhere when it comes back.
    const QString told = doubtText(record, stockRead);
    m_telling.inDoubt(origin, std::move(record),
                      m_till.cartOrigin() == origin && !m_till.cartItems().isEmpty());
    m_till.setError(told);
    m_till.setProcessing(false);
    co_return WriteOutcome::unknown(told);
}
