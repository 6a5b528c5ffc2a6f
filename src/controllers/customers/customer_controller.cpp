/*
 * Loads the customer list, shows it filtered and in pages, keeps the ticked ids and sends payment
 * reminders one customer at a time. The full list stays in m_customers; filter and page are
 * applied afresh on each read, so changing them only emits signals and clears the ticks. Loads and
 * reminders are coroutines that note m_generation before they wait. A sign-in to another company
 * raises that number, which keeps a late answer from the earlier company out of the list and out
 * of the reminder doubts.
 */
#include "controllers/customers/customer_controller.h"

#include "controllers/write_step.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "repo/customers/customer_repository.h"
#include "services/session_events.h"
#include "utils/error_text.h"
#include "utils/paging.h"

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

CustomerController::CustomerController(QObject* parent) : Controller(parent) {
    connect(&SessionEvents::instance(), &SessionEvents::signedIn, this,
            &CustomerController::onSignedIn);
}

CustomerController* CustomerController::findOrRegister() {
    return Registry::instance().findOrPut<CustomerController>([] { return new CustomerController; },
                                                              Registry::Lifetime::Permanent);
}

void CustomerController::onInit() {
    fetchCustomers();
}

// Looked up on first use and then kept; when m_repo is already set, the registry is not asked.
CustomerRepository* CustomerController::_repo() {
    if (!m_repo) {
        m_repo = Registry::instance().findOrPut<CustomerRepository>(
            [] { return new CustomerRepository; }, Registry::Lifetime::Permanent);
    }
    return m_repo;
}

// ---------------------------------------------------------------- loading

QCoro::Task<void> CustomerController::fetchCustomers() {
    // A call during a running load returns at once; it neither waits for that load nor queues
    // another.
    if (isLoading()) co_return;
    QPointer<CustomerController> self(this);
    const quint64 generation = m_generation;
    m_error.clear();
    setLoadState(LoadState::Loading);

    QList<Customer> loaded;
    QString failure;
    bool ok = false;
    try {
        loaded = co_await _repo()->fetchCustomers();
        ok = true;
    } catch (const std::exception& e) {
        failure = ErrorText::of(e);
    }
    // self is tested first because m_generation is a member and the controller may be gone after
    // the wait. An outdated load leaves the load state alone too: it now belongs to the newer
    // session.
    if (!self || generation != m_generation) co_return;
    if (ok) {
        m_customers = std::move(loaded);
        m_page = 1;
        Q_EMIT customersChanged();
        Q_EMIT filtersChanged();
        clearSelection();
    } else {
        // A failed load keeps the customers, page and ticks from before; only the error text and
        // the state change.
        m_error = failure;
    }
    setLoadState(ok ? LoadState::Ready : LoadState::Failed);
}

void CustomerController::setLoadState(LoadState state) {
    m_loadState = state;
    Q_EMIT loadingChanged();
}

// For the same company the list, filter, page and ticks stay until the new load ends. If it
// succeeds, the page returns to 1 and the ticks go, but the filter is kept.
void CustomerController::onSignedIn(bool otherCompany) {
    // What the earlier session asked for never ends here (its answers are dropped): nothing waits
    // for it any more.
    if (m_loadState == LoadState::Loading) m_loadState = LoadState::Idle;
    if (!m_sendingIds.isEmpty()) {
        m_sendingIds.clear();
        Q_EMIT sendingChanged();
    }
    if (otherCompany) {
        // Nothing of the earlier business stays on screen, and its late answers are dropped.
        ++m_generation;
        m_reminderDoubt.forgetAll();
        m_customers.clear();
        m_selectedIds.clear();
        m_filter = CustomerFilter::all;
        m_page = 1;
        m_error.clear();
        m_loadState = LoadState::Idle;
        // Signals go out only after every field is reset, so a slot reading several of them finds
        // no mix of old and new.
        Q_EMIT customersChanged();
        Q_EMIT filtersChanged();
        Q_EMIT selectionChanged();
        Q_EMIT loadingChanged();
    }
    fetchCustomers();
}

// ---------------------------------------------------------------- filtering and paging

QList<Customer> CustomerController::filteredCustomers() const {
    if (m_filter == CustomerFilter::all) return m_customers;
    // With `all` handled above, any filter other than `active` keeps the customers whose isActive
    // is false.
    const bool wanted = m_filter == CustomerFilter::active;
    QList<Customer> out;
    for (const Customer& c : m_customers)
        if (c.isActive == wanted) out.append(c);
    return out;
}

QList<Customer> CustomerController::pagedCustomers() const {
    const QList<Customer> all = filteredCustomers();
    const auto [start, end] = Paging::span(m_page, all.size(), pageSize);
    // `end` is exclusive: a span of 20 to 25 gives the 5 customers at indexes 20 to 24.
    return all.mid(start, end - start);
}

int CustomerController::totalPages() const {
    return Paging::count(filteredCustomers().size(), pageSize);
}

void CustomerController::setFilter(CustomerFilter filter) {
    m_filter = filter;
    // The old page number may not exist in the newly filtered list.
    m_page = 1;
    Q_EMIT filtersChanged();
    clearSelection();
}

void CustomerController::goTo(int page) {
    // With 4 pages, nextPage() on page 4 asks for 5 and stays on 4, and prevPage() on page 1 asks
    // for 0 and stays on 1. The ticks are cleared even then.
    m_page = std::clamp(page, 1, totalPages());
    Q_EMIT filtersChanged();
    clearSelection();
}

void CustomerController::nextPage() {
    goTo(m_page + 1);
}
void CustomerController::prevPage() {
    goTo(m_page - 1);
}

// ---------------------------------------------------------------- ticks

void CustomerController::toggleSelect(qint64 id) {
    // remove() returns false when the id was not ticked, and only then is it inserted.
    if (!m_selectedIds.remove(id)) m_selectedIds.insert(id);
    Q_EMIT selectionChanged();
}

bool CustomerController::isAllVisibleSelected() const {
    const QList<Customer> visible = pagedCustomers();
    // std::all_of is true for an empty range, so without this an empty page would count as fully
    // ticked.
    if (visible.isEmpty()) return false;
    return std::all_of(visible.cbegin(), visible.cend(),
                       [this](const Customer& c) { return m_selectedIds.contains(c.id); });
}

void CustomerController::toggleSelectAllVisible() {
    const QList<Customer> visible = pagedCustomers();
    if (visible.isEmpty()) return;
    // Decided once before the loop, since the loop changes the set it is computed from. With 1 of
    // 3 visible customers ticked, all 3 become ticked; the next call unticks all 3.
    const bool untick = isAllVisibleSelected();
    for (const Customer& c : visible) {
        if (untick)
            m_selectedIds.remove(c.id);
        else
            m_selectedIds.insert(c.id);
    }
    Q_EMIT selectionChanged();
}

void CustomerController::clearSelection() {
    m_selectedIds.clear();
    Q_EMIT selectionChanged();
}

// ---------------------------------------------------------------- reminders

QString CustomerController::reminderMessage(const QString& name) {
    return u"Hello %1, this is a friendly payment reminder."_s.arg(name);
}

namespace {
// Who a reminder's words name: the customer, or "this customer" when the name is blank.
QString addressee(const QString& name) {
    return name.trimmed().isEmpty() ? u"this customer"_s : name.trimmed();
}
}  // namespace

QString CustomerController::reminderUnknownText(const QString& name) {
    return u"No answer came through; the payment reminder to %1 may have been sent. Sending "
           u"another asks first."_s.arg(addressee(name));
}

WriteDoubt::Question CustomerController::reminderQuestion(const QString& name) {
    return {u"This reminder may have been sent"_s,
            u"A payment reminder to %1 was sent before and no answer came back, so it may have "
            u"reached them already. Sending another may e-mail them twice."_s.arg(addressee(name)),
            u"Send again"_s};
}

// Takes the customer by value: the copy lives in the coroutine, so its id and name stay valid
// across both waits even if the list is reloaded.
QCoro::Task<void> CustomerController::sendReminder(Customer customer) {
    const qint64 id = customer.id;
    if (m_sendingIds.contains(id)) co_return;
    QPointer<CustomerController> self(this);
    const quint64 generation = m_generation;
    const QString key = QString::number(id);
    // The last reminder to this customer may have gone out: another goes only when the user says
    // so. (The question is named, not a temporary inside the co_await: the compiler we build with
    // destroys such temporaries twice.)
    WriteDoubt::Question question = reminderQuestion(customer.name);
    const bool send = co_await m_reminderDoubt.maySend(key, std::move(question));
    // Checked again because, while the question was open, another call may have begun sending to
    // this customer or the company may have changed.
    if (!self || !send || generation != m_generation || m_sendingIds.contains(id)) co_return;
    // Marked before the request starts, so a second call for this customer returns at the top
    // until the outcome is told.
    m_sendingIds.insert(id);
    Q_EMIT sendingChanged();

    // Until its outcome is told: ending the session meanwhile asks first. The controller stays
    // for the whole run and tells every outcome itself.
    WriteStep step({.kind = WritesOnTheirWay::Kind::PaymentReminder,
                    .owner = this,
                    .told = WriteStep::Told::byOwner()});
    const auto written =
        co_await step.run(_repo()->sendReminder(id, reminderMessage(customer.name)));
    if (!self) co_return;
    // Only this sign-in's customers are in doubt: another company's may share the id.
    if (generation == m_generation) m_reminderDoubt.settle(written.outcome, key);
    // No generation check here: the user is told the outcome even after switching company.
    switch (written.outcome.state()) {
        case WriteOutcome::State::Stored:
            // `value` is read only for a stored outcome; the other branches use the outcome alone.
            UserNotices::tell(NoticeLook::saved, u"Reminder Sent"_s, *written.value);
            break;
        case WriteOutcome::State::Refused:
        case WriteOutcome::State::NotSent:
            UserNotices::tell(NoticeLook::failed,
                              written.outcome.failure().isApiException ? u"Failed"_s : u"Error"_s,
                              written.outcome.reason());
            break;
        case WriteOutcome::State::Unknown:
            UserNotices::tell(NoticeLook::failed, u"Error"_s, reminderUnknownText(customer.name));
            break;
    }
    m_sendingIds.remove(id);
    Q_EMIT sendingChanged();
}
