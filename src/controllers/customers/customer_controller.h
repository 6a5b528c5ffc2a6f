#pragma once

#include "controllers/customers/customer_filter.h"
#include "controllers/load_state.h"
#include "controllers/write_doubt.h"
#include "models/customer.h"
#include "platform/controller.h"

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

#include <QCoroTask>

class CustomerRepository;

// The state of the customers page, kept for the whole run: the customer list as last loaded, the
// status filter, the current page of eight, the ticked rows and the reminders in flight. The list
// is filtered and paged here; reminders go to the server one customer at a time.
//
// A sign-in of another company drops its customers and reloads; a sign-in of the same company
// reloads and keeps the filter.
//
// Observable: every state change emits its own signal.
class CustomerController : public Controller {
    Q_OBJECT
public:
    static constexpr int pageSize = 8;

    explicit CustomerController(QObject* parent = nullptr);

    // The registered controller, or a new one registered for the rest of the run (which starts
    // the first load).
    static CustomerController* findOrRegister();

    void onInit() override;

    // --- state ---
    CustomerFilter filter() const { return m_filter; }
    const QList<Customer>& customers() const { return m_customers; }
    const QSet<qint64>& selectedIds() const { return m_selectedIds; }
    bool isLoading() const { return m_loadState == LoadState::Loading; }
    // Where the newest load stands; when it failed, error() says why.
    LoadState loadState() const { return m_loadState; }
    QString error() const { return m_error; }
    const QSet<qint64>& sendingIds() const { return m_sendingIds; }
    bool isSending(qint64 id) const { return m_sendingIds.contains(id); }
    int page() const { return m_page; }

    // --- loading ---
    // Loads the whole list; does nothing while a load runs. Success replaces the list, goes to
    // page 1 and clears the ticks; a failure keeps the list and leaves its text in error().
    QCoro::Task<void> fetchCustomers();

    // --- the view ---
    QList<Customer> filteredCustomers() const;
    QList<Customer> pagedCustomers() const;
    int totalPages() const;

    void setFilter(CustomerFilter filter);
    // Goes to the page held within 1 and totalPages(); clears the ticks even when it stays.
    void goTo(int page);
    void nextPage();
    void prevPage();

    // --- ticks ---
    void toggleSelect(qint64 id);
    void toggleSelectAllVisible();
    bool isAllVisibleSelected() const;
    void clearSelection();

    // --- reminders ---
    // Asks the server to remind the customer and tells the outcome in a snackbar. A second call
    // for a customer whose reminder is in flight does nothing. After a reminder whose answer was
    // lost (it may have gone out), the next one for that customer goes only when the user says
    // so.
    QCoro::Task<void> sendReminder(Customer customer);
    static QString reminderMessage(const QString& name);
    // "No answer came through; the payment reminder to Ada may have been sent. …"
    static QString reminderUnknownText(const QString& name);
    // The question before a reminder to a customer whose last one may have been sent.
    static WriteDoubt::Question reminderQuestion(const QString& name);

Q_SIGNALS:
    void customersChanged();
    void loadingChanged();  // loadState or error
    void filtersChanged();  // filter or page
    void selectionChanged();
    void sendingChanged();

private:
    CustomerRepository* _repo();
    void setLoadState(LoadState state);
    void onSignedIn(bool otherCompany);

    QPointer<CustomerRepository> m_repo;
    CustomerFilter m_filter = CustomerFilter::all;
    QList<Customer> m_customers;
    QSet<qint64> m_selectedIds;
    LoadState m_loadState = LoadState::Idle;
    QString m_error;
    QSet<qint64> m_sendingIds;
    // Customers (by id) whose last reminder of this session went out without an answer.
    WriteDoubt m_reminderDoubt;
    int m_page = 1;
    // Bumped when another company signs in: a load of the earlier session that ends later is
    // dropped.
    quint64 m_generation = 0;
};
