#pragma once

#include "platform/route_guard.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStackedWidget>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

// One named page of the route table.
struct RouteDef {
    QString name;
    std::function<QWidget*()> page;
    std::shared_ptr<const RouteGuard> guard;                  // none: always opens
    std::function<std::unique_ptr<RouteBinding>()> binding;  // none: registers nothing
};

// The page stack of the window. Pages are opened by route name (through the route table, its
// guard and its registration) or pushed directly as page objects (no guard, no registration).
// Every entry of the stack is a scope of the Registry: what is registered while it is on top
// belongs to it and is closed when it leaves the stack. There are no transition animations.
class Navigator : public QObject {
    Q_OBJECT
public:
    Navigator();
    ~Navigator() override;
    static Navigator& instance();

    void setHost(QStackedWidget* host);
    QStackedWidget* host() const { return m_host; }
    QWidget* window() const;
    void setRoutes(QList<RouteDef> routes);
    const RouteDef* findRoute(const QString& name) const;

    // Opens a route on top. A push of the route already shown does nothing.
    void toNamed(const QString& name, const QVariant& arguments = {});
    // Opens a section of the drawer: the pages above the bottom one (the role's home page) are
    // closed, then the route opens on top of it (through its guard); when the route is the
    // bottom page's, that page is shown again. Nothing is shown in between.
    void openSection(const QString& name);
    // Closes the pages above the topmost page of the route, which is shown again; false (and
    // nothing closed) when no page of that route is in the stack.
    bool backTo(const QString& name);
    // Clears the stack and opens the route.
    void offAllNamed(const QString& name, const QVariant& arguments = {});
    // Replaces the page on top with the route.
    void offNamed(const QString& name, const QVariant& arguments = {});
    // Pushes a page object directly; `name` is only for diagnostics and currentRoute().
    void push(QWidget* page, const QString& name = {}, const QVariant& arguments = {});
    // Replaces the page on top with the page object `build` makes (no guard, no registration).
    // It is built once its entry is current, so what it registers belongs to it.
    void replace(const std::function<QWidget*()>& build, const QString& name = {},
                 const QVariant& arguments = {});
    // Pushes a page object and resumes with the result it is closed with (null for none).
    QCoro::Task<QVariant> pushForResult(QWidget* page, const QString& name = {});
    QCoro::Task<QVariant> toNamedForResult(const QString& name, const QVariant& arguments = {});

    // Closes the top dialog with `result` if one is open, else leaves the top page with
    // `result`. Does nothing on the last page. Returns whether something closed.
    bool back(const QVariant& result = {});
    // The entry on top (0 when the stack is empty), and the entry whose page is or holds
    // `widget` (0 for none). An entry's number names it until it leaves the stack.
    int currentEntry() const;
    int entryOf(const QWidget* widget) const;
    bool isOpen(int entry) const;
    // Closes the page of `entry` with `result` wherever it stands in the stack; the pages above
    // it stay. For leaving a page after its write: whatever dialog is on top, the page itself
    // goes, and the dialogs stay (what they ask or tell is not the page's: a question about
    // leaving while a write is on its way goes once that write has ended). False when the
    // entry is gone or is the last page.
    bool closePage(int entry, const QVariant& result = {});
    // The same for the page that is or holds `widget`.
    bool closePageOf(const QWidget* widget, const QVariant& result = {});
    // The user's "back": first closes a showing snackbar; only the next call goes back.
    void goBack();

    QString currentRoute() const;
    QVariant arguments() const;
    QWidget* currentPage() const;
    int depth() const { return int(m_stack.size()); }
    QStringList routeStack() const;
    // The Registry scopes of the entries from position `keep` (0: the bottom one) to the top:
    // what closing the pages above the first `keep` would close with them.
    QList<int> scopesAbove(int keep) const;
    // Every entry closed and removed (tests, shutdown).
    void reset();

Q_SIGNALS:
    void stackChanged();
    // A page that was covered is on top again (the pages above it closed).
    void pageShownAgain(QWidget* page);

private:
    struct Entry;
    enum class Action { Push, Replace, ClearAll };

    bool open(const QString& name, const QVariant& arguments, Action action, int redirects = 0);
    Entry& addEntry(const QString& name, const QVariant& arguments, Action action);
    void showTop();
    void removeEntry(size_t index, const QVariant& result);
    // Closes the entries above the first `keep`, showing none of the pages below them.
    void closeAbove(size_t keep);

    QPointer<QStackedWidget> m_host;
    QList<RouteDef> m_routes;
    std::vector<std::unique_ptr<Entry>> m_stack;
    // A blank page the host shows while several pages close at once.
    QPointer<QWidget> m_curtain;
    int m_nextId = 1;
};
