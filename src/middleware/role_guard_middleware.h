#pragma once

#include "platform/route_guard.h"

// Sends a signed-out user to "/" and a user whose role may not open the route to "/noPermission".
class RoleGuardMiddleware : public RouteGuard {
public:
    std::optional<QString> redirect(const std::optional<QString>& route) const override;
};
