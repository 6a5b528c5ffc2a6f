#pragma once

#include "controllers/dashboard/dashboard_card_controller.h"
#include "models/top_products_model.h"
#include "repo/product/product_repo.h"

#include <QList>

#include <QCoroTask>

// The top-products table: the best-selling products, read once through the product repository
// when the controller is registered.
class TopProductsController : public DashboardCardController {
    Q_OBJECT
public:
    using DashboardCardController::DashboardCardController;

    // The registered controller, or a new one registered for the current page (which starts
    // its one read).
    static TopProductsController* findOrRegister() { return registered<TopProductsController>(); }

    void onInit() override { fetchTopProducts(); }

    // Reads the products. A failure empties the list and keeps its text as it reads whole
    // (FailureText::whole); it never reaches the caller.
    QCoro::Task<void> fetchTopProducts() { return load(); }

    const QList<TopProductChartItem>& topProducts() const { return m_answer.chartData; }

private:
    QCoro::Task<std::function<void()>> read() override {
        return readInto(this, &m_answer, m_repo.fetchTopProducts());
    }
    void forget() override { m_answer = {}; }

    ProductRepo m_repo;
    TopProductsResponse m_answer;
};
