#include "controllers/nav_controller.h"

#include "controllers/leave_guard.h"
#include "platform/nav_item.h"
#include "platform/page_routes.h"
#include "platform/registry.h"
#include "platform/user_notices.h"
#include "services/auth_service.h"

#include <algorithm>

NavController* NavController::findOrRegister() {
    return Registry::instance().findOrPut<NavController>([] { return new NavController(); },
                                                         Registry::Lifetime::RouteScoped);
}

void NavController::changeRoute(const QString& route) {
    PageRoutes& navigator = PageRoutes::get();
    // The pages the tap closes: those above the remembered section's page when it returns to
    // it, else every page above the home page. A money write sent from one of them would tell
    // its outcome to no one: the user is asked first.
    int keep = 1;
    if (route == m_currentRoute) {
        if (navigator.currentRoute() == route) return;
        const qsizetype at = navigator.routeStack().lastIndexOf(route);
        if (at >= 0) keep = int(at) + 1;
    }
    const bool clear = LeaveGuard::clearToClose(navigator.scopesAbove(keep), [route] {
        // Asked again by then: the registered drawer's controller, whichever page holds it.
        NavController::findOrRegister()->_go(route);
    });
    if (clear) _go(route);
}

void NavController::_go(const QString& route) {
    PageRoutes& navigator = PageRoutes::get();
    if (route == m_currentRoute) {
        // The remembered section is shown, or covered by a page opened from it (the own
        // profile): a tap returns to it.
        if (navigator.currentRoute() != route && !navigator.backTo(route))
            navigator.openSection(route);
        return;
    }
    m_currentRoute = route;
    Q_EMIT currentRouteChanged(route);
    // The pages left close (this controller may go with them when one of them registered it):
    // nothing of this object is used after the call.
    navigator.openSection(route);
}

void NavController::signOut() {
    // A sale, invoice or payment still on its way would be told to no one: the user is asked.
    LeaveGuard::leave(LeaveGuard::kSignOutAnyway, [] {
        const bool holds = AuthService::findOrRegister()->logoutLocal();
        // What the ended session had still to show is not for the sign-in page.
        UserNotices::get().clearAll();
        // Clears the stack, the drawer's page and this controller included (deleted later).
        PageRoutes::get().offAllNamed(QStringLiteral("/"));
        // Nothing to advise from the sign-in page: the file cannot be written from here either.
        if (!holds)
            UserNotices::error(QStringLiteral(
                "Your sign-out could not be saved: the next start may sign you in again."));
    });
}

void NavController::onInit() {
    DrawerSections::onInit();
    PageRoutes::get().whenChanged(this, [this] { _followTop(); });
    _followTop();
}

void NavController::_followTop() {
    const QString top = PageRoutes::get().currentRoute();
    if (top == m_currentRoute) return;
    const QList<NavItem>& sections = NavItem::mainEntries();
    const bool isSection = std::any_of(sections.begin(), sections.end(),
                                       [&top](const NavItem& item) { return item.route == top; });
    if (!isSection) return;
    m_currentRoute = top;
    Q_EMIT currentRouteChanged(top);
}
