/*
 * Checks a route in a fixed order, first whether it is public, then sign-in, then role; nullopt
 * means no redirect.
 */
#include "middleware/role_guard_middleware.h"

#include "platform/registry.h"
#include "services/auth_service.h"
#include "utils/role_access.h"

std::optional<QString> RoleGuardMiddleware::redirect(const std::optional<QString>& route) const {
    if (!route || RoleAccess::isPublicRoute(*route)) return std::nullopt;
    AuthService* auth = Registry::instance().find<AuthService>();
    // Without a registered AuthService the user counts as signed out.
    if (!auth || !auth->isAuthenticated()) return QStringLiteral("/");
    if (!RoleAccess::canAccessRoute(auth->userRole(), *route)) return QStringLiteral("/noPermission");
    return std::nullopt;
}
