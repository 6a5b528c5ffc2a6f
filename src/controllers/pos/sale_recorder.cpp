#include "controllers/pos/sale_recorder.h"

#include "controllers/write_step.h"
#include "helpers/date_format.h"
#include "helpers/money_format.h"
#include "models/held_sale.h"
#include "platform/session_epoch.h"
#include "repo/transaction/transaction_repo.h"
#include "utils/error_text.h"

#include <QDateTime>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
// A sale's lines as the question names them: "Mop and Bucket Set × 1, Ariel Detergent × 2", the
// first few and how many more of a long one.
QString linesNamed(const QList<CartItem>& lines) {
    const qsizetype named =
        lines.size() <= SaleRecorder::kLinesNamed ? lines.size() : SaleRecorder::kLinesNamed - 1;
    QStringList parts;
    for (qsizetype i = 0; i < named; ++i)
        parts << u"%1 \u00D7 %2"_s.arg(lines.at(i).product.itemName).arg(lines.at(i).quantity);
    QString text = parts.join(u", "_s);
    if (named < lines.size()) text += u" and %1 more"_s.arg(lines.size() - named);
    return text;
}

// "₦14500 (Mop and Bucket Set × 1)": the total in the till's money and the lines.
QString saleNamed(const QList<CartItem>& lines, double total) {
    return u"%1 (%2)"_s.arg(MoneyFormat::whole(total), linesNamed(lines));
}

// The same lines, quantities and prices: the cart is the one a question named.
bool sameLines(const QList<CartItem>& a, const QList<CartItem>& b) {
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [](const CartItem& x, const CartItem& y) {
                          return x.product.id == y.product.id && x.quantity == y.quantity &&
                                 x.product.unitPrice == y.product.unitPrice;
                      });
}
}  // namespace

SaleRecorder::SaleRecorder(QObject* owner, Till& till, WriteDoubt& doubt, SaleTelling& telling)
    : m_owner(owner),
      m_till(till),
      m_doubt(doubt),
      m_telling(telling),
      m_repo(new TransactionRepo(owner)) {}

QString SaleRecorder::doubtText(const SaleTelling::Record& record, bool stockRead) {
    if (record.why == SaleTelling::Why::SessionEnded)
        return stockRead ? kSaleCutOffBySessionEnd : kSaleCutOffStockUnread;
    return stockRead ? kSaleOutcomeUnknown : kSaleOutcomeUnknownStockUnread;
}

WriteDoubt::Question SaleRecorder::saleQuestion(const std::optional<SaleTelling::Record>& earlier,
                                                const QList<CartItem>& cart) {
    // What may be recorded already, by what was sent then; the cart may have changed since.
    QString message =
        earlier ? u"A sale of %1 was sent at %2 and no answer came back, so it may already be "
                  "recorded."_s.arg(saleNamed(earlier->sent.lines, earlier->sent.total),
                                    DateFormat::clock(earlier->sent.time))
                : u"A sale of this cart was sent before and no answer came back, so it may "
                  "already be recorded."_s;
    // What "Charge again" sends, on a line of its own.
    message +=
        u" Check the sales history before charging again.\n\"%1\" records this cart as a "
        "new sale: %2."_s.arg(kChargeAgain, saleNamed(cart, HeldSale::totalOf(cart)));
    return {kSaleQuestionTitle, std::move(message), kChargeAgain};
}

WriteOutcome SaleRecorder::refused(const QString& text) {
    m_till.setError(text);
    return WriteOutcome::notSent(text);
}

bool SaleRecorder::cutOffBySessionEnd() {
    if (!m_sending || m_sending->session == SessionEpoch::current()) return false;
    Sending sending = *std::exchange(m_sending, std::nullopt);
    // Its answer is dropped with its session: the server may have recorded it. The cart it came
    // from, in the cart or held meanwhile, is asked about before it is charged, and told when it
    // shows again.
    m_doubt.settle(WriteOutcome::unknown(kSaleCutOffBySessionEnd), doubtKey(sending.origin));
    m_telling.inDoubt(sending.origin, {SaleTelling::Why::SessionEnded, std::move(sending.sent)},
                      false);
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
    // What is sent, as the till will name it while its outcome is unknown.
    const PosReceipt sale{sentAt, sent, method, HeldSale::totalOf(sent)};

    // On its way (for the money guard and the leave question) until its outcome is told; an
    // unknown outcome leaves its cart in doubt.
    WriteStep step({.kind = WritesOnTheirWay::Kind::Sale,
                    .owner = m_owner,
                    .told = WriteStep::Told::byOwner(),
                    .doubt = &m_doubt,
                    .doubtKey = doubtKey(origin)});
    // Until its outcome is known: when its session ends first, the cart may have been sold.
    m_sending = Sending{origin, SessionEpoch::current(), sale};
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
            // Lost, cut short, pointed elsewhere, or answered with a body that is not the answer:
            // all say the same of the sale, in the till's own words. (Named, not a temporary
            // inside the co_await: the compiler we build with destroys such temporaries twice.)
            SaleTelling::Record record{SaleTelling::Why::AnswerLost, sale};
            co_return co_await _inDoubt(origin, std::move(record));
        }
        case WriteOutcome::State::Stored:
            break;
    }
    m_sending.reset();
    QDateTime recordedAt = sentAt;
    if (written.value) {
        if (const auto at = written.value->dateTime()) recordedAt = at->toLocalTime();
    }
    PosReceipt receipt = sale;
    receipt.time = recordedAt;
    m_till.saleRecorded(origin, receipt);
    co_return WriteOutcome::stored();
}

QCoro::Task<bool> SaleRecorder::_mayCharge() {
    const quint64 origin = m_till.cartOrigin();
    const QString key = doubtKey(origin);
    if (!m_doubt.holds(key)) co_return true;
    // This very cart may have been sold already, whatever was rung up since: nothing goes
    // unasked. The question names what was sent then and what would be sent now; the cart stays
    // as it is while the question shows.
    const QPointer<QObject> self = m_owner;
    const QList<CartItem> asked = m_till.cartItems();
    // Named, not a temporary inside the co_await: the compiler we build with destroys such
    // temporaries twice.
    WriteDoubt::Question question = saleQuestion(m_telling.record(origin), asked);
    m_till.setProcessing(true);
    const bool sendAnyway = co_await m_doubt.maySend(key, std::move(question));
    if (!self) co_return false;
    m_till.setProcessing(false);
    if (!sendAnyway) {
        m_till.setError(kSaleNotSentAgain);
        co_return false;
    }
    if (m_till.cartOrigin() != origin || !sameLines(m_till.cartItems(), asked)) {
        // The answer was about a cart that left the till or changed meanwhile (a sign-in in
        // between): that cart stays in doubt, and nothing is sent.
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

QCoro::Task<WriteOutcome> SaleRecorder::_inDoubt(quint64 origin, SaleTelling::Record record) {
    const QPointer<QObject> self = m_owner;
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
