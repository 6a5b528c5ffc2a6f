/*
 * Reads the best-selling products for the dashboard, with a loading state in fetchTopProducts()
 * and quietly in refresh(). Both take a new generation before they wait, and store an answer only
 * while the controller exists and that generation is still the newest.
 */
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
    const quint64 generation = ++m_generation;
    m_state = LoadState::Loading;
    m_errorMessage.clear();
    Q_EMIT changed();
    QList<TopProductChartItem> read;
    QString failure;
    bool failed = false;
    try {
        read = (co_await m_repo.fetchTopProducts()).chartData;
    } catch (const std::exception& e) {
        failure = FailureText::whole(e);
        failed = true;
    }
    if (!self || generation != m_generation) co_return;
    // After a failure `read` is still empty, so this also clears the list.
    m_topProducts = std::move(read);
    m_state = failed ? LoadState::Failed : LoadState::Ready;
    m_errorMessage = failure;
    Q_EMIT changed();
}

QCoro::Task<void> TopProductsController::refresh(std::function<bool()> wanted) {
    if (m_state == LoadState::Loading) co_return;
    QPointer<TopProductsController> self(this);
    // Taken only after the Loading check, so a refresh never displaces a running load. Two
    // refreshes can overlap; the later one then wins.
    const quint64 generation = ++m_generation;
    QList<TopProductChartItem> read;
    try {
        read = (co_await m_repo.fetchTopProducts()).chartData;
    } catch (const std::exception&) {
        co_return;  // the figures shown stay
    }
    if (!self || generation != m_generation || (wanted && !wanted())) co_return;
    m_topProducts = std::move(read);
    m_state = LoadState::Ready;
    m_errorMessage.clear();
    Q_EMIT changed();
}
