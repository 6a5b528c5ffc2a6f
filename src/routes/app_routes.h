#pragma once

#include "platform/widgets/navigator.h"

#include <QList>
#include <memory>

// The table of the program's 33 named pages, in order.
class AppRoutes {
public:
    static QList<RouteDef> routes();
    // The one guard shared by every guarded page.
    static std::shared_ptr<const RouteGuard> _roleGuard();
};
