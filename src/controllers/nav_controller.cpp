#include "controllers/nav_controller.h"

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
