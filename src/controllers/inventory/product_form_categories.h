#pragma once

#include "models/product_category.h"

#include <QList>
#include <QString>

#include <optional>

// The categories the product form offers: the active ones of the category list, one per name
// (blanks at the ends and letter case aside), in the list's order.
namespace ProductFormCategories {

QList<ProductCategory> offered(const QList<ProductCategory>& all);
// Whether `name` is offered, blanks at the ends and letter case aside.
bool offers(const QList<ProductCategory>& offered, const QString& name);
// The choice the edit form opens with for a product's category: the offered name that matches
// it in any letter case, else the product's own text; none for a blank one.
std::optional<QString> choiceFor(const QList<ProductCategory>& offered, const QString& category);

}  // namespace ProductFormCategories
