/*
 * Hands Layout three factories, one for each form of the dashboard, and asks the dashboard
 * controllers for new figures when the navigator reports this page shown again. The layouts call
 * back into greetAfterFirstFrame() from their constructors.
 */
#include "views/dashboard/dashboard.h"

#include "controllers/dashboard/revenue_metrics_controller.h"
#include "controllers/dashboard/sales_metrics_controller.h"
#include "controllers/dashboard/statistics_controller.h"
#include "controllers/dashboard/top_products_controller.h"
#include "controllers/dashboard/top_selling_category_controller.h"
#include "platform/registry.h"
#include "platform/widgets/after_first_frame.h"
#include "platform/widgets/navigator.h"
#include "views/dashboard/layout/dashboard_desktop.h"
#include "views/dashboard/layout/dashboard_mobile.h"
#include "views/dashboard/layout/dashboard_tablet.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

DashboardPage::DashboardPage(QWidget* parent)
    : Layout([] { return new DashboardMobile; }, [] { return new DashboardTablet; },
             [] { return new DashboardDesktop; }, parent) {
    setObjectName(u"dashboardPage"_s);
    connect(&Navigator::instance(), &Navigator::pageShownAgain, this, [this](QWidget* page) {
        // The signal reports whichever page came back, so others are ignored.
        if (page == this) reloadFigures();
    });
}

void DashboardPage::reloadFigures() {
    // The figures shown stay until the new ones arrive; an answer that comes after the user has
    // left the page again is dropped.
    const QPointer<DashboardPage> self(this);
    // The controllers get this as a test to call later. It checks the guarded pointer first, so it
    // gives false once the page is destroyed, and also while another page is current.
    const auto shown = [self] { return self && Navigator::instance().currentPage() == self; };
    Registry& registry = Registry::instance();
    // Each controller is only looked up, not created; one that is not registered is skipped.
    if (auto* c = registry.find<StatisticsController>()) c->refresh(shown);
    if (auto* c = registry.find<RevenueMetricsController>()) c->refresh(shown);
    if (auto* c = registry.find<SalesMetricsController>()) c->refresh(shown);
    if (auto* c = registry.find<TopSellingCategoryController>()) c->refresh(shown);
    if (auto* c = registry.find<TopProductsController>()) c->refresh(shown);
}

void DashboardPage::greetAfterFirstFrame(QWidget* layout) {
    afterFirstFrame(layout, &StatisticsController::greetAfterSignIn);
}
