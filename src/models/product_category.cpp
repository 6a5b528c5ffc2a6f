/*
 * Reads a product category from JSON, putting display defaults where values are absent or blank,
 * and writes it back. fromJson leaves status and dates to two helpers and takes the product count
 * from the listed products or, without any, from a count key. toJson writes the shown forms: dates
 * stay as formatted, and "products" holds the count where fromJson looks for a list.
 */
#include "models/product_category.h"

#include "models/model_json.h"
#include "models/product.h"
#include "utils/json_read.h"

#include <QJsonArray>

using namespace Qt::Literals::StringLiterals;

namespace {
// The first of two keys that holds a value.
QJsonValue either(const QJsonObject& json, QLatin1StringView first, QLatin1StringView second) {
    const QJsonValue v = json.value(first);
    return JsonRead::isAbsent(v) ? json.value(second) : v;
}
}  // namespace

CategoryStatus ProductCategory::_parseStatus(const QJsonValue& value) {
    if (JsonRead::isAbsent(value)) return CategoryStatus::active;
    if (value.isBool()) return value.toBool() ? CategoryStatus::active : CategoryStatus::inactive;
    const QString s = JsonRead::textForm(value).trimmed().toLower();
    // Only these texts make a category inactive, in any case and with spaces around them; an
    // unknown one such as "disabled" counts as active.
    if (s == "0"_L1 || s == "false"_L1 || s == "inactive"_L1) return CategoryStatus::inactive;
    return CategoryStatus::active;
}

QString ProductCategory::_formatIsoToMdY(const QString& text) {
    const QString s = text.trimmed();
    if (s.isEmpty()) return {};
    const auto dt = ModelJson::isoDateTime(s);
    if (!dt) return s;
    // The date as written, in the zone the text names.
    const QDate d = dt->date();
    // "2026-01-03T23:30:00-05:00" gives 01/03/2026, although that moment is already 4 January in
    // UTC.
    return QStringLiteral("%1/%2/%3")
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.year());
}

ProductCategory ProductCategory::fromJson(const QJsonObject& json) {
    ProductCategory c;
    const QString id = JsonRead::textForm(json.value("id"_L1));
    c.id = id.isEmpty() ? u"0"_s : id;
    c.name = JsonRead::textForm(json.value("name"_L1));
    const QString description = JsonRead::textForm(json.value("description"_L1));
    // Blankness is judged on the trimmed text, but a description that is kept keeps its outer
    // spaces.
    c.description = description.trimmed().isEmpty() ? kNoDescription : description;
    c.status = _parseStatus(json.value("status"_L1));

    const QString created = _formatIsoToMdY(JsonRead::textForm(either(json, "created_at"_L1, "dateCreated"_L1)));
    c.dateCreated = created.trimmed().isEmpty() ? u"-"_s : created;
    const QString updated = _formatIsoToMdY(JsonRead::textForm(either(json, "updated_at"_L1, "lastUpdated"_L1)));
    if (!updated.trimmed().isEmpty()) c.lastUpdated = updated;

    int listed = 0;
    const QJsonValue products = json.value("products"_L1);
    if (products.isArray()) {
        for (const QJsonValue& p : products.toArray()) {
            // Elements that are not objects are neither read nor counted: two objects and a null
            // give 2.
            if (!p.isObject()) continue;
            // An unreadable product fails the category (only its reading counts here: no
            // picture is kept, so none needs an address).
            Product::fromJson(p.toObject(), QString());
            ++listed;
        }
    }
    // Listed products win over any count key. An empty list does not: with "products_count" 12
    // beside it, the count is 12.
    if (listed > 0) {
        c.productCount = listed;
    } else {
        for (const auto key : {"products_count"_L1, "product_count"_L1, "productsCount"_L1,
                               "products_total"_L1, "total_products"_L1}) {
            const QJsonValue v = json.value(key);
            // The first key present decides, even if its value is unusable: "products_count" of
            // "x" gives 0 and "product_count" is not tried.
            if (JsonRead::isAbsent(v)) continue;
            // Only a whole number in text form counts: 3 and "3" give 3, 3.5 gives 0.
            bool ok = false;
            const int n = JsonRead::textForm(v).trimmed().toInt(&ok);
            c.productCount = ok ? n : 0;
            break;
        }
    }

    const QJsonValue codePoint = json.value("iconCodePoint"_L1);
    const QJsonValue family = json.value("iconFontFamily"_L1);
    // An icon needs both its code point and its font family; with one absent, or a code point that
    // is not a whole number, there is none.
    if (!JsonRead::isAbsent(codePoint) && !JsonRead::isAbsent(family)) {
        bool ok = false;
        const int cp = JsonRead::textForm(codePoint).trimmed().toInt(&ok);
        if (ok) c.icon = CategoryIcon{cp, JsonRead::textForm(family)};
    }
    return c;
}

QJsonObject ProductCategory::toJson() const {
    return QJsonObject{
        {u"id"_s, id},
        {u"name"_s, name},
        {u"description"_s, description == kNoDescription ? QJsonValue() : QJsonValue(description)},
        {u"status"_s, status == CategoryStatus::active},
        {u"products"_s, productCount},
        {u"dateCreated"_s, dateCreated},
        {u"lastUpdated"_s, lastUpdated ? QJsonValue(*lastUpdated) : QJsonValue()},
        {u"iconCodePoint"_s, icon ? QJsonValue(icon->codePoint) : QJsonValue()},
        {u"iconFontFamily"_s, icon ? QJsonValue(icon->fontFamily) : QJsonValue()},
    };
}
