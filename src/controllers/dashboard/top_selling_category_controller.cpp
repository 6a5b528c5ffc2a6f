/*
 * Gives copies of the held category answer or of its points; without an answer, nullopt or an
 * empty list.
 */
#include "controllers/dashboard/top_selling_category_controller.h"

std::optional<TopSellingCategoryData> TopSellingCategoryController::data() const {
    if (!m_response) return std::nullopt;
    return m_response->data;
}

QList<TopSellingCategoryChartItem> TopSellingCategoryController::chartData() const {
    return m_response ? m_response->data.chartData : QList<TopSellingCategoryChartItem>();
}
