#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoroTask>

#include <any>
#include <functional>
#include <memory>

// How controllers move between pages: by route name (through the route table and its guard),
// or to a page the views build under a name (see ViewNames). The widget layer's navigator is
// installed at start-up; until then nothing moves.
class PageRoutes {
public:
    virtual ~PageRoutes() = default;

    // Opens a route on top.
    virtual void toNamed(const QString& name, const QVariant& arguments = {}) = 0;
    // Clears the stack and opens the route.
    virtual void offAllNamed(const QString& name, const QVariant& arguments = {}) = 0;
    // Opens the page the views build under `viewName` on top.
    virtual void pushView(const QString& viewName, const std::any& argument = {}) = 0;
    // The same, resuming with the result the page is closed with (null for none, or when no
    // such page could be built).
    virtual QCoro::Task<QVariant> pushViewForResult(QString viewName, std::any argument = {}) = 0;
    // Closes the top dialog, else leaves the top page, with `result`.
    virtual bool back(const QVariant& result = {}) = 0;

    // The route on top and the arguments it was opened with.
    virtual QString currentRoute() const = 0;
    virtual QVariant arguments() const = 0;
    // The navigation entry on top (0 when none); an entry's number names it until it leaves.
    virtual int currentEntry() const = 0;
    virtual bool isOpen(int entry) const = 0;
    // Closes the page of `entry` wherever it stands; false when it is gone or the last page.
    virtual bool closePage(int entry, const QVariant& result = {}) = 0;

    // A section of the drawer: the pages above the bottom one (the role's home page) close and
    // the route opens on top of it; the bottom page's own route shows that page again.
    virtual void openSection(const QString& name) = 0;
    // Closes the pages above the topmost page of the route; false (nothing closed) when no page
    // of that route is open.
    virtual bool backTo(const QString& name) = 0;
    // The routes of the open pages, the bottom one first.
    virtual QStringList routeStack() const = 0;
    // The Registry scopes of the pages from position `keep` (0: the bottom one) to the top.
    virtual QList<int> scopesAbove(int keep) const = 0;
    // Calls `onChange` after every change of the open pages, for as long as `context` lives.
    virtual void watchStack(QObject* context, std::function<void()> onChange) = 0;

    static PageRoutes& get();
    static void install(std::unique_ptr<PageRoutes> routes);
};
