/*
 * Loads the sales and their item lines, joins them into one list with the newest first, and serves
 * that list filtered and cut into pages. m_transactions keeps the whole history; filters and page
 * are applied afresh on each query, so there is no filtered copy to keep in step. Each load takes
 * a new number from m_generation, and only the latest one may change the list or the state. A new
 * list or an edited filter returns to page 1.
 */
#include "controllers/transaction/transaction_controller.h"

#include "platform/registry.h"
#include "repo/transaction/transaction_repo.h"
#include "utils/error_text.h"

#include <QHash>

#include <algorithm>
#include <vector>

using namespace Qt::Literals::StringLiterals;

TransactionController::TransactionController(TransactionRepo* repository, QObject* parent)
    : Controller(parent), m_repo(repository) {}

TransactionController* TransactionController::findOrRegister() {
    // Registration loads the history; a controller registered already keeps what it holds.
    if (auto* found = Registry::instance().find<TransactionController>()) return found;
    return Registry::instance().put(new TransactionController, Registry::Lifetime::RouteScoped);
}

// A repository given to the constructor is used as it is; otherwise one is made at the first load
// and reused.
TransactionRepo* TransactionController::repo() {
    if (!m_repo) m_repo = new TransactionRepo(this);
    return m_repo;
}

void TransactionController::onInit() {
    fetchTransactions();
}

// Calls may overlap, and the newest wins. A failed load keeps the earlier list and page and
// records only the message.
QCoro::Task<void> TransactionController::fetchTransactions() {
    QPointer<TransactionController> self(this);
    const quint64 generation = ++m_generation;
    setState(LoadState::Loading);
    QList<Transaction> joined;
    QString failure;
    bool ok = false;
    try {
        // Watched separately from the controller, since the second request is made on it after the
        // first await.
        QPointer<TransactionRepo> source = repo();
        const QList<Transaction> sales = co_await source->fetchTransactionList();
        if (!self || !source) co_return;
        const QList<TransactionItem> lines = co_await source->fetchTransactionItems();
        if (!self) co_return;
        joined = join(sales, lines);
        ok = true;
    } catch (const std::exception& e) {
        failure = ErrorText::of(e);
    }
    // The controller is checked first because m_generation is its member. If load 2 starts while
    // load 1 waits, load 1 finds 1 against 2 and leaves quietly, success or failure, and the state
    // stays Loading until load 2 ends.
    if (!self || generation != m_generation) co_return;
    if (ok) {
        m_transactions = std::move(joined);
        m_currentPage = 1;
        // The new list and page are in place before any signal, and Ready follows only afterwards.
        Q_EMIT transactionsChanged();
        Q_EMIT filtersChanged();
        Q_EMIT changed();
    }
    setState(ok ? LoadState::Ready : LoadState::Failed, failure);
}

// A sale without lines keeps the items it came with, and lines whose sale is not in the list are
// dropped.
QList<Transaction> TransactionController::join(const QList<Transaction>& sales,
                                               const QList<TransactionItem>& lines) {
    QHash<QString, QList<TransactionItem>> bySale;
    for (const TransactionItem& line : lines) bySale[line.transactionId].append(line);

    // A sale without a usable time counts as made now, so it sorts among the newest.
    const QDateTime now = QDateTime::currentDateTime();
    // Holds each sale's time so that it is worked out once and stays the same throughout the sort.
    struct Keyed {
        Transaction sale;
        QDateTime time;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(sales.size()));
    for (const Transaction& sale : sales) {
        const auto it = bySale.constFind(sale.id);
        Transaction t = it != bySale.constEnd() ? sale.withItems(it.value()) : sale;
        const QDateTime time = t.dateTime().value_or(now);
        keyed.push_back({std::move(t), time});
    }
    // Being stable, the sort keeps the incoming order among equal times, which includes the sales
    // without a time, as they share one `now`. At 15:00, sales of 10:00, no time and 12:00 come
    // out as no time, 12:00, 10:00.
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const Keyed& a, const Keyed& b) { return a.time > b.time; });
    QList<Transaction> out;
    out.reserve(qsizetype(keyed.size()));
    for (Keyed& k : keyed) out.append(std::move(k.sale));
    return out;
}

// Search, status and payment method must all agree, while the search text needs to occur in just
// one of the searched fields. An empty search or an unset filter lets everything through.
bool TransactionController::passes(const Transaction& t) const {
    if (!m_searchQuery.isEmpty()) {
        const QString q = m_searchQuery.toLower();
        // Searches the identifier as formatTransactionId writes it, not the raw one.
        bool found = Transaction::formatTransactionId(t.id).toLower().contains(q);
        for (qsizetype i = 0; !found && i < t.items.size(); ++i)
            found = t.items.at(i).product.itemName.toLower().contains(q);
        found = found || t.paymentMethod.toLower().contains(q) ||
                t.statusOrDefault().toLower().contains(q) ||
                t.cashierName.value_or(QString()).toLower().contains(q);
        if (!found) return false;
    }
    if (m_statusFilter && t.statusKind != *m_statusFilter) return false;
    // Unlike the search, this compares the whole name, ignoring case.
    if (m_paymentFilter != u"All"_s && t.paymentMethod.toLower() != m_paymentFilter.toLower())
        return false;
    return true;
}

QList<Transaction> TransactionController::filteredTransactions() const {
    QList<Transaction> out;
    for (const Transaction& t : m_transactions)
        if (passes(t)) out.append(t);
    return out;
}

QList<Transaction> TransactionController::paginatedTransactions() const {
    const QList<Transaction> all = filteredTransactions();
    // Widened before multiplying, so a large page number does not overflow an int.
    const qsizetype first = qsizetype(m_currentPage - 1) * pageSize;
    if (first < 0 || first >= all.size()) return {};
    return all.mid(first, qMin<qsizetype>(pageSize, all.size() - first));
}

// Rounds up: with a pageSize of 10, 23 matches give 32 / 10 = 3 pages and 20 give 29 / 10 = 2. No
// matches still count as one page, so page 1 stays valid.
int TransactionController::totalPages() const {
    const qsizetype n = filteredTransactions().size();
    return n == 0 ? 1 : int((n + pageSize - 1) / pageSize);
}

// Pages out of range are ignored, which is why nextPage and previousPage need no checks of their
// own.
void TransactionController::goToPage(int page) {
    if (page < 1 || page > totalPages() || page == m_currentPage) return;
    m_currentPage = page;
    Q_EMIT filtersChanged();
    Q_EMIT changed();
}

void TransactionController::nextPage() {
    goToPage(m_currentPage + 1);
}
void TransactionController::previousPage() {
    goToPage(m_currentPage - 1);
}

void TransactionController::onSearchChanged(const QString& text) {
    m_searchQuery = text;
    filtersEdited();
}

QString TransactionController::statusFilter() const {
    return m_statusFilter ? SaleStatuses::name(*m_statusFilter) : u"All"_s;
}

// An option that maps to Other clears the filter, and statusFilter() then reads "All".
void TransactionController::onStatusChanged(const QString& option) {
    const SaleStatus status = SaleStatuses::of(option);
    if (status == SaleStatus::Other)
        m_statusFilter.reset();
    else
        m_statusFilter = status;
    filtersEdited();
}

void TransactionController::onPaymentMethodChanged(const QString& option) {
    m_paymentFilter = option.isEmpty() ? u"All"_s : option;
    filtersEdited();
}

// A narrower result may not reach the current page, which would then show as empty, so each edit
// starts again at page 1.
void TransactionController::filtersEdited() {
    m_currentPage = 1;
    Q_EMIT filtersChanged();
    Q_EMIT changed();
}

// Both comparisons are made before the members change, and the signals go out after, so listeners
// read the new values. loadingChanged is sent only on entering or leaving Loading; a repeated
// state with the same message sends nothing.
void TransactionController::setState(LoadState state, const QString& failure) {
    const bool loading = (m_state == LoadState::Loading) != (state == LoadState::Loading);
    const bool error = m_error != failure;
    if (state == m_state && !error) return;
    m_state = state;
    m_error = failure;
    if (error) Q_EMIT errorChanged();
    if (loading) Q_EMIT loadingChanged();
    Q_EMIT changed();
}
