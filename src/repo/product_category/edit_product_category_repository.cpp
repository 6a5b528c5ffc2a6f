/*
 * Updates a category through the same saving coroutine as creation, differing only in the request.
 */
#include "repo/product_category/edit_product_category_repository.h"

#include "repo/product_category/category_answer.h"

QCoro::Task<std::optional<ProductCategory>> EditProductCategoryRepository::updateCategory(
    QString categoryId, QString name, QString description, std::optional<CategoryIcon> icon) const {
    // The id goes into the path only; the body holds the name, description and icon.
    return CategoryAnswer::saveNamed(
        ApiRequest::put(CategoryAnswer::pathFor(QStringLiteral("/api/updateCategory"), categoryId)),
        std::move(name), std::move(description), std::move(icon));
}
