/*
 * Forwards page moves and stack queries to the one Navigator instance, so this class keeps no
 * state and every object of it sees the same stack. Pages given by route name go straight to the
 * navigator. Pages given by view name are first built by ViewCatalog and then pushed under that
 * name.
 */
#include "bindings/navigator_routes.h"

#include "platform/widgets/navigator.h"
#include "platform/widgets/view_catalog.h"

void NavigatorRoutes::toNamed(const QString& name, const QVariant& arguments) {
    Navigator::instance().toNamed(name, arguments);
}

void NavigatorRoutes::offAllNamed(const QString& name, const QVariant& arguments) {
    Navigator::instance().offAllNamed(name, arguments);
}

void NavigatorRoutes::pushView(const QString& viewName, const std::any& argument) {
    // The catalog may give no widget for a name; then nothing is pushed and the caller hears
    // nothing of it.
    if (QWidget* page = ViewCatalog::build(viewName, argument))
        Navigator::instance().push(page, viewName);
}

// Name and argument are taken by value because the coroutine outlives the call: its frame has to
// own them while it waits for the page's result.
QCoro::Task<QVariant> NavigatorRoutes::pushViewForResult(QString viewName, std::any argument) {
    QWidget* page = ViewCatalog::build(viewName, argument);
    // An unbuilt page ends the wait at once with an invalid QVariant.
    if (!page) co_return QVariant();
    co_return co_await Navigator::instance().pushForResult(page, viewName);
}

bool NavigatorRoutes::back(const QVariant& result) {
    return Navigator::instance().back(result);
}

QString NavigatorRoutes::currentRoute() const {
    return Navigator::instance().currentRoute();
}

QVariant NavigatorRoutes::arguments() const {
    return Navigator::instance().arguments();
}

int NavigatorRoutes::currentEntry() const {
    return Navigator::instance().currentEntry();
}

bool NavigatorRoutes::isOpen(int entry) const {
    return Navigator::instance().isOpen(entry);
}

bool NavigatorRoutes::closePage(int entry, const QVariant& result) {
    return Navigator::instance().closePage(entry, result);
}

void NavigatorRoutes::openSection(const QString& name) {
    Navigator::instance().openSection(name);
}

bool NavigatorRoutes::backTo(const QString& name) {
    return Navigator::instance().backTo(name);
}

QStringList NavigatorRoutes::routeStack() const {
    return Navigator::instance().routeStack();
}

QList<int> NavigatorRoutes::scopesAbove(int keep) const {
    return Navigator::instance().scopesAbove(keep);
}

QMetaObject::Connection NavigatorRoutes::whenChanged(QObject* context,
                                                     std::function<void()> changed) {
    // `context` bounds the connection: Qt drops it when that object is destroyed, so `changed` may
    // use what lives as long as `context`.
    return QObject::connect(&Navigator::instance(), &Navigator::stackChanged, context,
                            std::move(changed));
}
