#include "controllers/dashboard/top_selling_category_controller.h"

#include "platform/registry.h"
#include "repo/failure_text.h"

#include <QPointer>

TopSellingCategoryController* TopSellingCategoryController::findOrRegister() {
    return Registry::instance().findOrPut<TopSellingCategoryController>(
        [] { return new TopSellingCategoryController; });
}

void TopSellingCategoryController::onInit() {
    fetch();
}

std::optional<TopSellingCategoryData> TopSellingCategoryController::data() const {
    if (!m_response) return std::nullopt;
    return m_response->data;
}

QList<TopSellingCategoryChartItem> TopSellingCategoryController::chartData() const {
    return m_response ? m_response->data.chartData : QList<TopSellingCategoryChartItem>();
}

QCoro::Task<void> TopSellingCategoryController::fetch() {
    QPointer<TopSellingCategoryController> self(this);
    const quint64 generation = ++m_generation;
    m_state = LoadState::Loading;
    m_errorMessage.clear();
    Q_EMIT changed();
    std::optional<TopSellingCategoryResponse> read;
    QString failure;
    bool failed = false;
    try {
        read = co_await m_repo.fetchTopSellingCategories();
    } catch (const std::exception& e) {
        failure = FailureText::whole(e);
        failed = true;
    }
    if (!self || generation != m_generation) co_return;
    m_response = std::move(read);
    m_state = failed ? LoadState::Failed : LoadState::Ready;
    m_errorMessage = failure;
    Q_EMIT changed();
}

QCoro::Task<void> TopSellingCategoryController::refresh(std::function<bool()> wanted) {
    if (m_state == LoadState::Loading) co_return;
    QPointer<TopSellingCategoryController> self(this);
    const quint64 generation = ++m_generation;
    std::optional<TopSellingCategoryResponse> read;
    try {
        read = co_await m_repo.fetchTopSellingCategories();
    } catch (const std::exception&) {
        co_return;  // the figures shown stay
    }
    if (!self || generation != m_generation || (wanted && !wanted())) co_return;
    m_response = std::move(read);
    m_state = LoadState::Ready;
    m_errorMessage.clear();
    Q_EMIT changed();
}
