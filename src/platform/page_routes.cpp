/*
 * Keeps the navigator in use in one PortSlot; installing null puts the routes that go nowhere
 * back.
 */
#include "platform/page_routes.h"

#include "platform/port_slot.h"

QCoro::Task<QVariant> NoPageRoutes::pushViewForResult(QString, std::any) {
    co_return QVariant();
}

PageRoutes& PageRoutes::get() {
    return PortSlot<PageRoutes, NoPageRoutes>::get();
}

void PageRoutes::install(std::unique_ptr<PageRoutes> routes) {
    PortSlot<PageRoutes, NoPageRoutes>::install(std::move(routes));
}
