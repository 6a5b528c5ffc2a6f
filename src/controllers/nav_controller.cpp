#include "controllers/nav_controller.h"

#include "custom/widgets/nav_item.h"
#include "platform/registry.h"
#include "platform/widgets/navigator.h"

NavController* NavController::findOrRegister() {
    return Registry::instance().findOrPut<NavController>([] { return new NavController(); },
                                                         Registry::Lifetime::RouteScoped);
}

void NavController::changeRoute(const QString& route) {
    if (route == m_currentRoute) return;
    m_currentRoute = route;
    Q_EMIT currentRouteChanged(route);
    // A push of the page already shown does nothing: the row then only becomes active.
    Navigator::instance().toNamed(route);
}

void NavController::onInit() {
    Controller::onInit();
    connect(&Navigator::instance(), &Navigator::stackChanged, this, &NavController::_followTop);
    _followTop();
}

void NavController::_followTop() {
    const QString top = Navigator::instance().currentRoute();
    if (top == m_currentRoute) return;
    const QList<NavItem>& sections = NavItem::mainEntries();
    const bool isSection =
        std::any_of(sections.begin(), sections.end(), [&top](const NavItem& item) { return item.route == top; });
    if (!isSection) return;
    m_currentRoute = top;
    Q_EMIT currentRouteChanged(top);
}
