#include "controllers/nav_controller.h"

#include "custom/widgets/leave_guard.h"
#include "custom/widgets/nav_item.h"
#include "platform/registry.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "services/auth_service.h"

NavController* NavController::findOrRegister() {
    return Registry::instance().findOrPut<NavController>([] { return new NavController(); },
                                                         Registry::Lifetime::RouteScoped);
}

void NavController::changeRoute(const QString& route) {
    Navigator& navigator = Navigator::instance();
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
        const bool saved = AuthService::findOrRegister()->logoutLocal();
        // Clears the stack, the drawer's page and this controller included (deleted later).
        Navigator::instance().offAllNamed(QStringLiteral("/"));
        if (!saved)
            Snackbar::error(
                QStringLiteral("Your sign-out could not be saved: the next start may sign you in "
                               "again. Sign out once more before you leave."));
    });
}

void NavController::onInit() {
    DrawerSections::onInit();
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
