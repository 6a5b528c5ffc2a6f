/*
 * Creates a category by handing a POST request to the saving coroutine that updates use too.
 */
#include "repo/product_category/create_category_repository.h"

#include "repo/product_category/category_answer.h"

QCoro::Task<std::optional<ProductCategory>> CreateCategoryRepository::createCategory(
    QString name, QString description, std::optional<CategoryIcon> icon) const {
    // Returns that coroutine's task directly; its exceptions reach whoever awaits it.
    return CategoryAnswer::saveNamed(ApiRequest::post(QStringLiteral("/api/createCategory")),
                                     std::move(name), std::move(description), std::move(icon));
}
