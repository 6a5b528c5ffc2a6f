#pragma once

#include "controllers/dashboard/dashboard_card_controller.h"
#include "models/top_selling_category_model.h"
#include "repo/statistics/top_selling_category_repo.h"

#include <QList>

#include <QCoroTask>

#include <optional>

// The top-selling-category chart: the business's categories by income, read once when the
// controller is registered.
class TopSellingCategoryController : public DashboardCardController {
    Q_OBJECT
public:
    using DashboardCardController::DashboardCardController;

    // The registered controller, or a new one registered for the current page (which starts
    // its one read).
    static TopSellingCategoryController* findOrRegister() {
        return registered<TopSellingCategoryController>();
    }

    void onInit() override { fetch(); }

    // Reads the categories. A failure leaves no answer and keeps its text as it reads whole
    // (FailureText::whole); it never reaches the caller.
    QCoro::Task<void> fetch() { return load(); }

    // The last answer; none before the first and after a failure.
    const std::optional<TopSellingCategoryResponse>& response() const { return m_response; }
    std::optional<TopSellingCategoryData> data() const;
    QList<TopSellingCategoryChartItem> chartData() const;

private:
    QCoro::Task<std::function<void()>> read() override {
        return readInto(this, &m_response, m_repo.fetchTopSellingCategories());
    }
    void forget() override { m_response.reset(); }

    TopSellingCategoryRepo m_repo;
    std::optional<TopSellingCategoryResponse> m_response;
};
