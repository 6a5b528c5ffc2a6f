#include "platform/widgets/navigator.h"

#include "platform/pending_result.h"
#include "platform/registry.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/snackbar.h"

#include <QStackedWidget>
#include <QWidget>

struct Navigator::Entry {
    int id = 0;
    QString name;
    QVariant arguments;
    QPointer<QWidget> page;
    std::unique_ptr<RouteBinding> binding;
    // What the opener awaits: the value the page is closed with; none when the entry goes
    // without one (the stack cleared, the navigator reset).
    std::optional<PendingResult<QVariant>> result;

    ~Entry() {
        if (result) result->complete();
    }
};

Navigator::Navigator() = default;
Navigator::~Navigator() = default;

Navigator& Navigator::instance() {
    static Navigator navigator;
    return navigator;
}

void Navigator::setHost(QStackedWidget* host) { m_host = host; }

QWidget* Navigator::window() const { return m_host ? m_host->window() : nullptr; }

void Navigator::setRoutes(QList<RouteDef> routes) { m_routes = std::move(routes); }

const RouteDef* Navigator::findRoute(const QString& name) const {
    for (const RouteDef& route : m_routes) {
        if (route.name == name) return &route;
    }
    return nullptr;
}

void Navigator::toNamed(const QString& name, const QVariant& arguments) {
    open(name, arguments, Action::Push);
}

void Navigator::offAllNamed(const QString& name, const QVariant& arguments) {
    open(name, arguments, Action::ClearAll);
}

void Navigator::offNamed(const QString& name, const QVariant& arguments) {
    open(name, arguments, Action::Replace);
}

bool Navigator::open(const QString& name, const QVariant& arguments, Action action, int redirects) {
    if (action == Action::Push && !m_stack.empty() && m_stack.back()->name == name) return false;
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
        while (!m_stack.empty()) removeEntry(m_stack.size() - 1, {});
    } else if (action == Action::Replace && !m_stack.empty()) {
        removeEntry(m_stack.size() - 1, {});
    }
    auto entry = std::make_unique<Entry>();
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
    }
    Q_EMIT stackChanged();
}

void Navigator::removeEntry(size_t index, const QVariant& result) {
    std::unique_ptr<Entry> entry = std::move(m_stack[index]);
    m_stack.erase(m_stack.begin() + std::ptrdiff_t(index));
    if (entry->page) {
        if (m_host) m_host->removeWidget(entry->page);
        entry->page->hide();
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

void Navigator::reset() {
    DialogHost::closeAll();
    Snackbar::closeCurrent();
    while (!m_stack.empty()) removeEntry(m_stack.size() - 1, {});
    Q_EMIT stackChanged();
}

