#pragma once

#include "controllers/load_state.h"
#include "models/transaction/transaction.h"
#include "platform/controller.h"

#include <QList>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

class TransactionRepo;

// The transaction history: loads every recorded sale and every sold line, joins the lines to
// their sales, orders them newest first and serves the history page a searched, filtered and
// paged view. Everything is filtered and paged here in the client.
//
// Observable: every state change emits its own signal and then `changed()`.
class TransactionController : public Controller {
    Q_OBJECT
public:
    static constexpr int pageSize = 5;
    static inline const QStringList kStatusOptions = {
        QStringLiteral("All"), QStringLiteral("Success"), QStringLiteral("Failed"),
        QStringLiteral("Pending")};
    static inline const QStringList kPaymentOptions = {
        QStringLiteral("All"), QStringLiteral("Cash"), QStringLiteral("POS"),
        QStringLiteral("Transfer")};

    // `repository`: the source of the sales (tests); none makes the controller its own.
    explicit TransactionController(TransactionRepo* repository = nullptr,
                                   QObject* parent = nullptr);

    // The page's controller: the registered one, or a new one registered for the current page.
    static TransactionController* findOrRegister();

    // Starts the load.
    void onInit() override;

    // Loads both lists, one after the other. A failure keeps the previous list and page, leaves
    // the read Failed with its text in error(); it never reaches the caller.
    QCoro::Task<void> fetchTransactions();

    // --- state ---
    const QList<Transaction>& transactions() const { return m_transactions; }
    LoadState loadState() const { return m_state; }
    bool isLoading() const { return m_state == LoadState::Loading; }
    // Why the last read failed; empty unless the read is Failed.
    QString error() const { return m_error; }
    int currentPage() const { return m_currentPage; }
    QString searchQuery() const { return m_searchQuery; }
    // The status option chosen, as kStatusOptions names it.
    QString statusFilter() const;
    QString paymentFilter() const { return m_paymentFilter; }

    // --- the view ---
    QList<Transaction> filteredTransactions() const;
    QList<Transaction> paginatedTransactions() const;
    int totalPages() const;

    // Sales matched to their lines by exact transaction id, in the order the lines came; a sale
    // without lines keeps its own. Lines of no sale are dropped. Newest first; sales without a
    // readable time last.
    static QList<Transaction> join(const QList<Transaction>& sales,
                                   const QList<TransactionItem>& lines);

    // --- actions ---
    void goToPage(int page);  // ignored outside 1..totalPages()
    void nextPage();
    void previousPage();
    void onSearchChanged(const QString& text);
    // An empty option, or one that is not among kStatusOptions, means "All".
    void onStatusChanged(const QString& option);
    void onPaymentMethodChanged(const QString& option);

Q_SIGNALS:
    void transactionsChanged();
    void loadingChanged();
    void errorChanged();
    void filtersChanged();  // search, filters or page
    void changed();         // after any of the above

private:
    bool passes(const Transaction& transaction) const;
    void setState(LoadState state, const QString& failure = {});
    void filtersEdited();
    TransactionRepo* repo();

    QPointer<TransactionRepo> m_repo;
    QList<Transaction> m_transactions;
    LoadState m_state = LoadState::Idle;
    QString m_error;
    int m_currentPage = 1;
    QString m_searchQuery;
    std::optional<SaleStatus> m_statusFilter;  // none: "All"
    QString m_paymentFilter = QStringLiteral("All");
    quint64 m_generation = 0;  // the newest load; an older one that ends later is dropped
};
