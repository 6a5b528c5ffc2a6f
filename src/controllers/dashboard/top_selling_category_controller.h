#pragma once

#include "controllers/load_state.h"
#include "models/top_selling_category_model.h"
#include "platform/controller.h"
#include "repo/statistics/top_selling_category_repo.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <functional>

#include <optional>

// The top-selling-category chart: the business's categories by income, read once when the
// controller is registered. Observable: every change emits changed().
class TopSellingCategoryController : public Controller {
    Q_OBJECT
public:
    using Controller::Controller;

    // The registered controller, or a new one registered for the current page (which starts
    // its one read).
    static TopSellingCategoryController* findOrRegister();

    void onInit() override;

    // Reads the categories. A failure leaves no answer and keeps its text as it reads whole
    // (FailureText::whole); it never reaches the caller.
    QCoro::Task<void> fetch();
    // Reads again while what is shown stays (no loading state): the answer replaces it only
    // while `wanted` holds (its page is still the one shown) and no newer read has started; a
    // failure keeps it. Nothing while a read runs.
    QCoro::Task<void> refresh(std::function<bool()> wanted);

    // The last answer; none before the first and after a failure.
    const std::optional<TopSellingCategoryResponse>& response() const { return m_response; }
    std::optional<TopSellingCategoryData> data() const;
    QList<TopSellingCategoryChartItem> chartData() const;
    LoadState loadState() const { return m_state; }
    bool isLoading() const { return m_state == LoadState::Loading; }
    // Why the last read failed; empty unless the read is Failed.
    QString errorMessage() const { return m_errorMessage; }

Q_SIGNALS:
    void changed();

private:
    TopSellingCategoryRepo m_repo;
    std::optional<TopSellingCategoryResponse> m_response;
    LoadState m_state = LoadState::Idle;
    QString m_errorMessage;
    quint64 m_generation = 0;  // the newest read
};
