/*
 * Converts a category between server JSON and the record the inventory filter uses. Name and
 * description go through the strict readers, while the id is taken in its text form.
 */
#include "models/category_model.h"

#include "models/model_json.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr QLatin1StringView kCategoryRecord("category");
}

CategoryModel CategoryModel::fromJson(const QJsonObject& json) {
    CategoryModel c;
    c.id = JsonRead::textForm(json.value("id"_L1));
    c.name = ModelJson::requireText(json, "name"_L1, kCategoryRecord);
    c.description = ModelJson::requireText(json, "description"_L1, kCategoryRecord);
    const auto count = ModelJson::wholeNumber(json.value("products_count"_L1));
    // The range is checked before narrowing to int. A count that is missing, not whole or too
    // large, such as 3000000000, leaves productsCount at 0 without an error.
    if (count && *count >= std::numeric_limits<int>::min() && *count <= std::numeric_limits<int>::max())
        c.productsCount = int(*count);
    const QJsonValue codePoint = json.value("iconCodePoint"_L1);
    if (!codePoint.isNull() && !codePoint.isUndefined()) {
        // The code point is checked for its type only; its value is not kept, so every icon sent
        // becomes the same glyph.
        ModelJson::requireWholeNumber(json, "iconCodePoint"_L1, kCategoryRecord);
        c.icon = CategoryIcon::material(MaterialIcons::kCategory);
    }
    return c;
}

QJsonObject CategoryModel::toJson() const {
    return QJsonObject{
        {u"id"_s, id},
        {u"name"_s, name},
        {u"description"_s, description},
        {u"products_count"_s, productsCount},
        {u"iconCodePoint"_s, icon ? QJsonValue(icon->codePoint) : QJsonValue()},
        {u"iconFontFamily"_s, icon ? icon->fontFamily : CategoryIcon::kMaterialFamily},
    };
}
