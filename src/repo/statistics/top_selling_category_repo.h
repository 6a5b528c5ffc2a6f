#pragma once

#include "models/top_selling_category_model.h"

#include <QCoroTask>

// The dashboard's categories by income: GET "/api/statistics/top-categories-by-income".
class TopSellingCategoryRepo {
public:
    // Sent with the session's token when there is one, and without a check of its own when there
    // is none. HTTP 200 is success whatever the answer's "status" says; another status fails with
    // AppError "Failed to load top selling categories: " and the status. No answer, a body that
    // is not a JSON object and a value of the wrong type fail as themselves (NetworkFailure,
    // MalformedResponse, UnreadableAnswer).
    QCoro::Task<TopSellingCategoryResponse> fetchTopSellingCategories() const;
};
