#include "controllers/dashboard/top_products_controller.h"

#include "platform/registry.h"
#include "repo/failure_text.h"

#include <QPointer>

TopProductsController* TopProductsController::findOrRegister() {
    return Registry::instance().findOrPut<TopProductsController>(
        [] { return new TopProductsController; });
}

void TopProductsController::onInit() {
    fetchTopProducts();
}

QCoro::Task<void> TopProductsController::fetchTopProducts() {
    QPointer<TopProductsController> self(this);
    m_isLoading = true;
    m_errorMessage.clear();
    Q_EMIT changed();
    QList<TopProductChartItem> read;
    QString failure;
    try {
        read = (co_await m_repo.fetchTopProducts()).chartData;
    } catch (const std::exception& e) {
        failure = FailureText::whole(e);
    }
    if (!self) co_return;
    m_topProducts = std::move(read);
    m_errorMessage = failure;
    m_isLoading = false;
    Q_EMIT changed();
}
