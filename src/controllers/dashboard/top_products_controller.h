#pragma once

#include "controllers/load_state.h"
#include "models/top_products_model.h"
#include "platform/controller.h"
#include "repo/product/product_repo.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>

// The top-products table: the best-selling products, read once through the product repository
// when the controller is registered. Observable: every change emits changed().
class TopProductsController : public Controller {
    Q_OBJECT
public:
    using Controller::Controller;

    // The registered controller, or a new one registered for the current page (which starts
    // its one read).
    static TopProductsController* findOrRegister();

    void onInit() override;

    // Reads the products. A failure empties the list and keeps its text as it reads whole
    // (FailureText::whole); it never reaches the caller.
    QCoro::Task<void> fetchTopProducts();
    // Reads again while what is shown stays (no loading state): the answer replaces it only
    // while `wanted` holds (its page is still the one shown) and no newer read has started; a
    // failure keeps it. Nothing while a read runs.
    QCoro::Task<void> refresh(std::function<bool()> wanted);

    const QList<TopProductChartItem>& topProducts() const { return m_topProducts; }
    LoadState loadState() const { return m_state; }
    bool isLoading() const { return m_state == LoadState::Loading; }
    // Why the last read failed; empty unless the read is Failed.
    QString errorMessage() const { return m_errorMessage; }

Q_SIGNALS:
    void changed();

private:
    ProductRepo m_repo;
    QList<TopProductChartItem> m_topProducts;
    LoadState m_state = LoadState::Idle;
    QString m_errorMessage;
    quint64 m_generation = 0;  // the newest read
};
