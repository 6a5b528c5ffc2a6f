/*
 * Narrows the category list to what the product form can offer and matches names against it. The
 * callers pass the list from offered() back into the other two functions, so nothing is kept
 * between calls.
 */
#include "controllers/inventory/product_form_categories.h"

#include <QSet>

#include <algorithm>

namespace {
bool sameName(const QString& a, const QString& b) {
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}
}  // namespace

QList<ProductCategory> ProductFormCategories::offered(const QList<ProductCategory>& all) {
    QList<ProductCategory> kept;
    QSet<QString> keys;
    for (const ProductCategory& c : all) {
        if (c.status != CategoryStatus::active) continue;
        const QString key = c.name.trimmed().toLower();
        // The first active category of a name wins: "Food" and " food " share the key "food", so
        // the second is dropped. Inactive ones were passed over before this and block no name.
        if (key.isEmpty() || keys.contains(key)) continue;
        keys.insert(key);
        kept.append(c);
    }
    return kept;
}

bool ProductFormCategories::offers(const QList<ProductCategory>& offered, const QString& name) {
    return std::any_of(offered.cbegin(), offered.cend(),
                       [&](const ProductCategory& c) { return sameName(c.name, name); });
}

std::optional<QString> ProductFormCategories::choiceFor(const QList<ProductCategory>& offered,
                                                        const QString& category) {
    const QString trimmed = category.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    for (const ProductCategory& c : offered)
        if (c.name.toLower() == trimmed.toLower()) return c.name;
    return trimmed;
}
