#include "models/product.h"

#include "models/model_json.h"
#include "platform/api_config.h"
#include "utils/app_error.h"
#include "utils/json_read.h"

#include <cmath>
#include <limits>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {
std::optional<QString> optionalText(const QJsonValue& v) {
    if (JsonRead::isAbsent(v)) return std::nullopt;
    return JsonRead::textForm(v);
}

// Plain decimals such as "1500.00" (at most 15 digits), read exactly without the locale-aware
// QString::toDouble, which dominates the reading of long product lists. False for other forms.
bool plainDecimal(QStringView s, double& out) {
    qsizetype i = 0;
    const bool negative = !s.isEmpty() && s[0] == u'-';
    if (negative) ++i;
    qint64 mantissa = 0;
    int digits = 0;
    int fraction = -1;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            mantissa = mantissa * 10 + (c - u'0');
            if (++digits > 15) return false;
            if (fraction >= 0) ++fraction;
        } else if (c == u'.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (digits == 0) return false;
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Both operands are exact, so the quotient is the correctly rounded value.
    out = double(mantissa) / kPowers[fraction < 0 ? 0 : fraction];
    if (negative) out = -out;
    return true;
}

// Prices: a number or a text holding one; anything else is 0.
double price(const QJsonValue& v) {
    if (v.isDouble()) {
        const double d = v.toDouble();
        return std::isfinite(d) ? d : 0.0;
    }
    if (v.isString()) {
        const QString text = v.toString();
        const QStringView s = QStringView(text).trimmed();
        double d = 0;
        if (plainDecimal(s, d)) return d;
        bool ok = false;
        d = s.toDouble(&ok);
        return ok && std::isfinite(d) ? d : 0.0;
    }
    return 0.0;
}

std::optional<int> smallWholeNumber(const QJsonValue& v) {
    const auto n = ModelJson::wholeNumber(v);
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

std::optional<QDateTime> date(const QJsonValue& v) {
    if (!v.isString()) return std::nullopt;
    auto dt = ModelJson::isoDateTime(v.toString());
    // A zone in the text makes it a UTC date-time; without one it is local.
    if (dt && dt->timeSpec() != Qt::LocalTime && dt->timeSpec() != Qt::UTC) dt = dt->toUTC();
    return dt;
}

// true and 1 and the texts "1" and "true" (any case) are true; false, other numbers and texts
// are false; anything else (null and missing included) counts as active.
bool activeFlag(const QJsonValue& v) {
    if (v.isBool()) return v.toBool();
    if (ModelJson::isWholeNumber(v)) return v.toDouble() == 1.0;
    if (v.isString()) {
        const QString s = v.toString();
        return s == "1"_L1 || s.compare("true"_L1, Qt::CaseInsensitive) == 0;
    }
    return true;
}

QJsonValue orNull(const std::optional<QString>& v) { return v ? QJsonValue(*v) : QJsonValue(); }
template <class T>
QJsonValue numberOrNull(const std::optional<T>& v) {
    return v ? QJsonValue(qint64(*v)) : QJsonValue();
}
QJsonValue dateOrNull(const std::optional<QDateTime>& v) {
    return v && v->isValid() ? QJsonValue(ModelJson::isoText(*v)) : QJsonValue();
}
}  // namespace

QString Product::imageAddress(const QString& path) {
    QString p = path.trimmed();
    p.replace(u'\\', u'/');
    if (p.isEmpty()) return {};
    return ApiConfig::absoluteUrl(p);
}

namespace {
// The members a product is read from.
enum Member {
    kId, kItemName, kCategory, kImages, kBarcode, kUnitPrice, kPurchasePrice, kVendor, kDescription,
    kProductStatus, kCompanyId, kBarcodeImageUrl, kBarcodeImage, kMinLevel, kQuantity, kCreatedAt,
    kUpdatedAt, kIsActive, kHistory, kMemberCount
};

constexpr std::pair<QLatin1StringView, Member> kMembers[] = {
    {QLatin1StringView("id"), kId},
    {QLatin1StringView("itemName"), kItemName},
    {QLatin1StringView("category"), kCategory},
    {QLatin1StringView("images"), kImages},
    {QLatin1StringView("barcode"), kBarcode},
    {QLatin1StringView("unitPrice"), kUnitPrice},
    {QLatin1StringView("purchasePrice"), kPurchasePrice},
    {QLatin1StringView("vendor"), kVendor},
    {QLatin1StringView("description"), kDescription},
    {QLatin1StringView("productStatus"), kProductStatus},
    {QLatin1StringView("company_id"), kCompanyId},
    {QLatin1StringView("barcodeImageUrl"), kBarcodeImageUrl},
    {QLatin1StringView("barcodeImage"), kBarcodeImage},
    {QLatin1StringView("minLevel"), kMinLevel},
    {QLatin1StringView("quantity"), kQuantity},
    {QLatin1StringView("created_at"), kCreatedAt},
    {QLatin1StringView("updated_at"), kUpdatedAt},
    {QLatin1StringView("isActive"), kIsActive},
    {QLatin1StringView("history"), kHistory},
};

// One pass over the object's members: for long lists this is about twice as fast as looking
// each member up by name.
void gather(const QJsonObject& json, QJsonValue (&values)[kMemberCount]) {
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        const QString key = it.key();
        for (const auto& [name, member] : kMembers) {
            if (key.size() == name.size() && key == name) {
                values[member] = it.value();
                break;
            }
        }
    }
}

[[noreturn]] void notText(QLatin1StringView key) {
    throw AppError(QStringLiteral("Unexpected response format: \"%1\" of a product is not a text").arg(key));
}

QString strictText(const QJsonValue& v, QLatin1StringView key) {
    if (v.isString()) return v.toString();
    if (JsonRead::isAbsent(v)) return {};
    notText(key);
}
}  // namespace

Product Product::fromJson(const QJsonObject& json) {
    QJsonValue v[kMemberCount];
    for (QJsonValue& value : v) value = QJsonValue(QJsonValue::Undefined);
    gather(json, v);

    Product p;
    p.id = JsonRead::textForm(v[kId]);
    p.itemName = strictText(v[kItemName], "itemName"_L1);
    p.category = strictText(v[kCategory], "category"_L1);

    if (v[kImages].isArray()) {
        const QJsonArray list = v[kImages].toArray();
        p.images.reserve(list.size());
        for (const QJsonValue& image : list) p.images.append(imageAddress(JsonRead::textForm(image)));
    } else if (!JsonRead::isAbsent(v[kImages])) {
        throw AppError(u"Unexpected response format: \"images\" of a product is not a list"_s);
    }

    p.barcode = optionalText(v[kBarcode]);
    p.unitPrice = price(v[kUnitPrice]);
    p.purchasePrice = price(v[kPurchasePrice]);
    p.vendor = optionalText(v[kVendor]);
    p.description = optionalText(v[kDescription]);
    p.productStatus = optionalText(v[kProductStatus]);
    p.companyId = ModelJson::wholeNumber(v[kCompanyId]);
    p.barcodeImageUrl =
        JsonRead::isAbsent(v[kBarcodeImageUrl]) ? optionalText(v[kBarcodeImage]) : optionalText(v[kBarcodeImageUrl]);
    p.minLevel = smallWholeNumber(v[kMinLevel]);
    p.quantity = smallWholeNumber(v[kQuantity]);
    p.createdAt = date(v[kCreatedAt]);
    p.updatedAt = date(v[kUpdatedAt]);
    p.isActive = activeFlag(v[kIsActive]);
    p.isDeactivated = !*p.isActive;

    if (v[kHistory].isArray()) {
        const QJsonArray entries = v[kHistory].toArray();
        p.history.reserve(entries.size());
        for (const QJsonValue& entry : entries) p.history.append(HistoryRecord::fromJson(entry));
    }
    return p;
}

QList<Product> Product::listFromJson(const QJsonArray& array) {
    QList<Product> products;
    products.reserve(array.size());
    for (const QJsonValue& element : array) {
        if (!element.isObject()) throw AppError(u"Unexpected response format: a product is not an object"_s);
        products.append(fromJson(element.toObject()));
    }
    return products;
}

QJsonObject Product::toJson() const {
    QJsonArray historyJson;
    for (const HistoryRecord& record : history) historyJson.append(record.toJson());
    return QJsonObject{
        {u"id"_s, id},
        {u"itemName"_s, itemName},
        {u"category"_s, category},
        {u"images"_s, QJsonArray::fromStringList(images)},
        {u"unitPrice"_s, unitPrice},
        {u"purchasePrice"_s, purchasePrice},
        {u"barcode"_s, orNull(barcode)},
        {u"vendor"_s, orNull(vendor)},
        {u"description"_s, orNull(description)},
        {u"productStatus"_s, orNull(productStatus)},
        {u"company_id"_s, numberOrNull(companyId)},
        {u"barcodeImageUrl"_s, orNull(barcodeImageUrl)},
        {u"minLevel"_s, numberOrNull(minLevel)},
        {u"quantity"_s, numberOrNull(quantity)},
        {u"created_at"_s, dateOrNull(createdAt)},
        {u"updated_at"_s, dateOrNull(updatedAt)},
        {u"history"_s, historyJson},
        {u"isActive"_s, isActive ? QJsonValue(*isActive) : QJsonValue()},
        {u"isDeactivated"_s, isDeactivated},
    };
}
