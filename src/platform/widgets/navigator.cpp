/*
 * Keeps a stack of pages and makes its top one both the widget the host shows and the current
 * scope of the Registry. An opening goes through addEntry, which first closes what the action does
 * away with; then the page is made under the new scope and showTop puts it in the host. A closing
 * goes through removeEntry, which ends the scope and answers whoever awaits the page. Several
 * pages close through closeAbove, which leaves a blank page showing, so showTop has to follow
 * while entries remain.
 */
#include "platform/widgets/navigator.h"

#include "platform/pending_result.h"
#include "platform/registry.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/snackbar.h"

#include <QStackedWidget>
#include <QWidget>

#include <algorithm>

struct Navigator::Entry {
    int id = 0;
    QString name;
    QVariant arguments;
    QPointer<QWidget> page;
    std::unique_ptr<RouteBinding> binding;
    // What the opener awaits: the value the page is closed with; none when the entry goes
    // without one (the stack cleared, the navigator reset).
    std::optional<PendingResult<QVariant>> result;
    bool covered = false;  // another page was opened above it

    ~Entry() {
        if (result) result->complete();
    }
};

// Defined here because the header only declares Entry, and destroying the stack of unique_ptr
// needs the whole type.
Navigator::Navigator() = default;
Navigator::~Navigator() = default;

Navigator& Navigator::instance() {
    static Navigator navigator;
    return navigator;
}

void Navigator::setHost(QStackedWidget* host) { m_host = host; }

QWidget* Navigator::window() const { return m_host ? m_host->window() : nullptr; }

void Navigator::setRoutes(QList<RouteDef> routes) { m_routes = std::move(routes); }

// The pointer leads into m_routes and is good only until setRoutes replaces the table; of two
// routes with one name the first wins.
const RouteDef* Navigator::findRoute(const QString& name) const {
    for (const RouteDef& route : m_routes) {
        if (route.name == name) return &route;
    }
    return nullptr;
}

void Navigator::toNamed(const QString& name, const QVariant& arguments) {
    open(name, arguments, Action::Push);
}

void Navigator::openSection(const QString& name) {
    if (m_stack.size() > 1) closeAbove(1);
    if (!m_stack.empty() && m_stack.back()->name == name) {
        showTop();
        return;
    }
    open(name, {}, Action::Push);
    // A refused route (no such page) leaves the bottom page, which must not stay hidden.
    if (m_host && m_host->currentWidget() == m_curtain) showTop();
}

bool Navigator::backTo(const QString& name) {
    // The test comes before the decrement, so the unsigned index stops at 0 without wrapping. With
    // home, list, detail and edit open, backTo("list") stops at i = 1 and closeAbove(2) takes
    // edit, then detail.
    for (size_t i = m_stack.size(); i-- > 0;) {
        if (m_stack[i]->name != name) continue;
        if (i + 1 == m_stack.size()) return true;
        closeAbove(i + 1);
        showTop();
        return true;
    }
    return false;
}

void Navigator::offAllNamed(const QString& name, const QVariant& arguments) {
    open(name, arguments, Action::ClearAll);
}

void Navigator::offNamed(const QString& name, const QVariant& arguments) {
    open(name, arguments, Action::Replace);
}

bool Navigator::open(const QString& name, const QVariant& arguments, Action action, int redirects) {
    if (action == Action::Push && !m_stack.empty() && m_stack.back()->name == name) return false;
    // The name is looked up before addEntry touches the stack, so an unknown one closes nothing,
    // even for Action::ClearAll.
    const RouteDef* route = findRoute(name);
    if (!route) {
        qWarning("navigator: no page is named %s", qPrintable(name));
        return false;
    }
    if (route->guard && redirects < 8) {
        if (const auto other = route->guard->redirect(name)) {
            // The page named by the guard opens in place, by the same action.
            return open(*other, {}, action, redirects + 1);
        }
    }
    // addEntry makes the new scope current, so what dependencies() and then the page's
    // construction register falls to this entry. The reference stays good if the stack grows
    // meanwhile, as the vector holds pointers to entries.
    Entry& entry = addEntry(name, arguments, action);
    if (route->binding) {
        entry.binding = route->binding();
        entry.binding->dependencies();
    }
    entry.page = route->page();
    showTop();
    return true;
}

Navigator::Entry& Navigator::addEntry(const QString& name, const QVariant& arguments, Action action) {
    if (action == Action::ClearAll) {
        closeAbove(0);
    } else if (action == Action::Replace && !m_stack.empty()) {
        closeAbove(m_stack.size() - 1);
    }
    if (!m_stack.empty()) m_stack.back()->covered = true;
    auto entry = std::make_unique<Entry>();
    // Ids count up from 1 and are not reused when a page closes, which leaves 0 free to mean no
    // entry.
    entry->id = m_nextId++;
    entry->name = name;
    entry->arguments = arguments;
    m_stack.push_back(std::move(entry));
    Registry::instance().setCurrentScope(m_stack.back()->id);
    return *m_stack.back();
}

void Navigator::push(QWidget* page, const QString& name, const QVariant& arguments) {
    Entry& entry = addEntry(name, arguments, Action::Push);
    entry.page = page;
    showTop();
}

void Navigator::replace(const std::function<QWidget*()>& build, const QString& name, const QVariant& arguments) {
    Entry& entry = addEntry(name, arguments, Action::Replace);
    entry.page = build();
    showTop();
}

QCoro::Task<QVariant> Navigator::pushForResult(QWidget* page, const QString& name) {
    push(page, name);
    const PendingResult<QVariant> result;
    m_stack.back()->result = result;
    co_return (co_await result).value_or(QVariant());
}

QCoro::Task<QVariant> Navigator::toNamedForResult(const QString& name, const QVariant& arguments) {
    const size_t before = m_stack.size();
    // Without a new entry the top is a page opened by someone else, and its closing would answer
    // this caller; a null value comes back at once instead.
    if (!open(name, arguments, Action::Push) || m_stack.size() <= before) co_return QVariant();
    const PendingResult<QVariant> result;
    m_stack.back()->result = result;
    co_return (co_await result).value_or(QVariant());
}

void Navigator::showTop() {
    if (m_stack.empty()) return;
    Entry& top = *m_stack.back();
    Registry::instance().setCurrentScope(top.id);
    if (m_host && top.page) {
        if (m_host->indexOf(top.page) < 0) m_host->addWidget(top.page);
        m_host->setCurrentWidget(top.page);
        // The curtain goes only after the page is current, as taking out the shown widget would
        // make the host pick another. It stays a child of the host for the next closeAbove.
        if (m_curtain && m_host->indexOf(m_curtain) >= 0) m_host->removeWidget(m_curtain);
    }
    // A page that another one covered is on top again.
    const bool again = top.page && top.covered;
    // Cleared before the signals, so a slot that comes back into showTop does not announce the
    // page twice.
    top.covered = false;
    Q_EMIT stackChanged();
    if (again) Q_EMIT pageShownAgain(top.page);
}

void Navigator::closeAbove(size_t keep) {
    if (m_stack.size() <= keep) return;
    if (m_host) {
        // Taking the shown page out of the host would show the one below it for a moment (its
        // show handlers run, for a page that is about to go too): a blank page covers them.
        if (!m_curtain) {
            m_curtain = new QWidget(m_host);
            m_curtain->setObjectName(QStringLiteral("navigatorCurtain"));
        }
        if (m_host->indexOf(m_curtain) < 0) m_host->addWidget(m_curtain);
        m_host->setCurrentWidget(m_curtain);
    }
    while (m_stack.size() > keep) removeEntry(m_stack.size() - 1, {});
}

void Navigator::removeEntry(size_t index, const QVariant& result) {
    // Taken off the stack first, so whatever runs during the closing already sees it gone.
    std::unique_ptr<Entry> entry = std::move(m_stack[index]);
    m_stack.erase(m_stack.begin() + std::ptrdiff_t(index));
    if (entry->page) {
        if (m_host) m_host->removeWidget(entry->page);
        entry->page->hide();
        // Deferred deletion lets a page close itself from its own slot. Its destructor runs after
        // closeScope below, so it cannot count on what the scope held.
        entry->page->deleteLater();
    }
    Registry::instance().closeScope(entry->id);
    Registry::instance().setCurrentScope(m_stack.empty() ? Registry::kNoScope : m_stack.back()->id);
    if (entry->result) entry->result->complete(result);
}

bool Navigator::back(const QVariant& result) {
    if (DialogHost::closeTop(result)) return true;
    if (m_stack.size() <= 1) return false;
    removeEntry(m_stack.size() - 1, result);
    showTop();
    return true;
}

int Navigator::currentEntry() const {
    return m_stack.empty() ? 0 : m_stack.back()->id;
}

int Navigator::entryOf(const QWidget* widget) const {
    for (const auto& entry : m_stack) {
        const QWidget* page = entry->page;
        // isAncestorOf stops at window borders, so a widget inside a separate dialog window
        // belongs to no entry here, even when the page is its parent.
        if (widget && page && (page == widget || page->isAncestorOf(widget))) return entry->id;
    }
    return 0;
}

bool Navigator::isOpen(int entry) const {
    return std::any_of(m_stack.begin(), m_stack.end(),
                       [entry](const auto& e) { return e->id == entry; });
}

bool Navigator::closePage(int entry, const QVariant& result) {
    if (entry == 0 || m_stack.size() <= 1) return false;
    for (size_t i = 0; i < m_stack.size(); ++i) {
        if (m_stack[i]->id != entry) continue;
        // Worked out before the removal shortens the stack.
        const bool onTop = i + 1 == m_stack.size();
        removeEntry(i, result);
        // A page below others leaves unseen: the one on top stays shown.
        if (onTop)
            showTop();
        else
            Q_EMIT stackChanged();
        return true;
    }
    return false;
}

bool Navigator::closePageOf(const QWidget* widget, const QVariant& result) {
    return closePage(entryOf(widget), result);
}

void Navigator::goBack() {
    if (Snackbar::isShowing()) {
        Snackbar::closeCurrent();
        return;
    }
    back();
}

QString Navigator::currentRoute() const { return m_stack.empty() ? QString() : m_stack.back()->name; }

QVariant Navigator::arguments() const {
    return m_stack.empty() ? QVariant() : m_stack.back()->arguments;
}

QWidget* Navigator::currentPage() const {
    return m_stack.empty() ? nullptr : m_stack.back()->page.data();
}

QStringList Navigator::routeStack() const {
    QStringList names;
    for (const auto& entry : m_stack) names << entry->name;
    return names;
}

QList<int> Navigator::scopesAbove(int keep) const {
    QList<int> scopes;
    // Gives entry ids, not positions: with ids 1, 4 and 7 on the stack, keep = 1 yields 4 and 7; a
    // negative keep counts as 0.
    for (size_t i = size_t(qMax(keep, 0)); i < m_stack.size(); ++i) scopes << m_stack[i]->id;
    return scopes;
}

void Navigator::reset() {
    DialogHost::closeAll();
    Snackbar::closeCurrent();
    closeAbove(0);
    // showTop returns early on an empty stack, without a signal, so the change is announced here.
    Q_EMIT stackChanged();
}

