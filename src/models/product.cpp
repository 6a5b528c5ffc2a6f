/*
 * Turns the server's product JSON into Product records and writes records back as JSON. Reading
 * has two stages: ProductFields takes the members out of an object, then fromFields gives each one
 * its own rule through the small helpers, some lenient, some throwing. fromJson and listFromJson
 * both end in fromFields, so one product and a list follow the same rules. A list is read with a
 * single ProductReadContext, which carries resolved image addresses and the last date from one
 * product to the next.
 */
#include "models/product.h"

#include "models/model_json.h"
#include "models/product_fields.h"
#include "utils/app_error.h"
#include "utils/json_read.h"
#include "utils/web_address.h"

#include <cmath>
#include <limits>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace {
using F = ProductFields;

// An absent member gives none instead of an empty text, so that toJson can write it back as null.
std::optional<QString> optionalText(const JsonMember& m) {
    if (m.absent()) return std::nullopt;
    return m.textForm();
}

// Plain decimals such as "1500.00" (at most 15 digits), read exactly without the locale-aware
// QString::toDouble, which dominates the reading of long product lists. False for other forms.
bool plainDecimal(QStringView s, double& out) {
    qsizetype i = 0;
    const bool negative = !s.isEmpty() && s[0] == u'-';
    if (negative) ++i;
    qint64 mantissa = 0;
    int digits = 0;
    // -1 until the point is met, then the number of digits after it: "12.50" ends with mantissa
    // 1250 and fraction 2, which gives 1250 / 100 = 12.5.
    int fraction = -1;
    for (; i < s.size(); ++i) {
        const char16_t c = s[i].unicode();
        if (c >= u'0' && c <= u'9') {
            mantissa = mantissa * 10 + (c - u'0');
            // Leading zeros count too. Fifteen digits stay below 2^53, so the double holds the
            // mantissa exactly; the sixteenth is already added when this returns, which still fits
            // a qint64.
            if (++digits > 15) return false;
            if (fraction >= 0) ++fraction;
        } else if (c == u'.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    // Turns away "", "-" and "."; "5." and ".5" have a digit and are read as 5 and 0.5.
    if (digits == 0) return false;
    static constexpr double kPowers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Both operands are exact, so the quotient is the correctly rounded value.
    out = double(mantissa) / kPowers[fraction < 0 ? 0 : fraction];
    if (negative) out = -out;
    return true;
}

// Prices: a number or a text holding one; anything else is 0.
double price(const JsonMember& m) {
    if (m.text) {
        const QStringView s = QStringView(*m.text).trimmed();
        double d = 0;
        if (plainDecimal(s, d)) return d;
        bool ok = false;
        d = s.toDouble(&ok);
        return ok && std::isfinite(d) ? d : 0.0;
    }
    if (m.value.isDouble()) {
        const double d = m.value.toDouble();
        return std::isfinite(d) ? d : 0.0;
    }
    return 0.0;
}

std::optional<qint64> wholeNumber(const JsonMember& m) {
    if (!m.text) return ModelJson::wholeNumber(m.value);
    bool ok = false;
    // A text beyond the qint64 range fails here and gives none, just as "7.5" does.
    const qint64 n = QStringView(*m.text).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

std::optional<int> smallWholeNumber(const JsonMember& m) {
    const auto n = wholeNumber(m);
    // The range is tested before narrowing: 3000000000 gives none, where a bare cast would give a
    // different number.
    if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*n);
}

std::optional<QDateTime> date(const JsonMember& m, ProductReadContext& context) {
    if (!m.text) return std::nullopt;
    // A text with an offset ends up in UTC: 09:15 at +01:00 is kept as 08:15 UTC.
    auto dt = context.isoDateTime(*m.text);
    // A zone in the text makes it a UTC date-time; without one it is local.
    if (dt && dt->timeSpec() != Qt::LocalTime && dt->timeSpec() != Qt::UTC) dt = dt->toUTC();
    return dt;
}

// true and 1 and the texts "1" and "true" (any case) are true; false, other numbers and texts
// are false; anything else (null and missing included) counts as active.
bool activeFlag(const JsonMember& m) {
    // The text is compared untrimmed, so "1 " is false.
    if (m.text) return *m.text == "1"_L1 || m.text->compare("true"_L1, Qt::CaseInsensitive) == 0;
    if (m.value.isBool()) return m.value.toBool();
    if (ModelJson::isWholeNumber(m.value)) return m.value.toDouble() == 1.0;
    return true;
}

QJsonValue orNull(const std::optional<QString>& v) { return v ? QJsonValue(*v) : QJsonValue(); }
template <class T>
QJsonValue numberOrNull(const std::optional<T>& v) {
    return v ? QJsonValue(qint64(*v)) : QJsonValue();
}
QJsonValue dateOrNull(const std::optional<QDateTime>& v) {
    // An invalid date is written as null, the same as none.
    return v && v->isValid() ? QJsonValue(ModelJson::isoText(*v)) : QJsonValue();
}

[[noreturn]] void notText(QLatin1StringView key) {
    throw AppError(QStringLiteral("Unexpected response format: \"%1\" of a product is not a text").arg(key));
}

QString strictText(const JsonMember& m, QLatin1StringView key) {
    if (m.text) return *m.text;
    if (m.absent()) return {};
    notText(key);
}
}  // namespace

QString Product::imageAddress(const QString& path, const QString& apiBase) {
    QString p = path.trimmed();
    p.replace(u'\\', u'/');
    // Stops here so that a blank path is never resolved against the base address.
    if (p.isEmpty()) return {};
    return WebAddress::resolve(p, apiBase);
}

Product Product::fromJson(const QJsonObject& json, const QString& apiBase) {
    // Lives for this call only; to share addresses and dates between products, use listFromJson or
    // pass one context to fromFields.
    ProductReadContext context(apiBase);
    return fromFields(ProductFields::of(json), context);
}

Product Product::fromFields(const ProductFields& f, ProductReadContext& context) {
    Product p;
    p.id = f.member[F::kId].textForm();
    p.itemName = strictText(f.member[F::kItemName], "itemName"_L1);
    p.category = strictText(f.member[F::kCategory], "category"_L1);

    if (f.imagesIsList) {
        p.images.reserve(f.images.size());
        for (const JsonMember& image : f.images) {
            const QString path = image.textForm();
            // The cache is keyed by the path alone, so apiBase must stay the same for as long as a
            // context is in use; otherwise addresses made from the old base would be returned.
            auto known = context.imageAddresses.constFind(path);
            if (known == context.imageAddresses.constEnd())
                known = context.imageAddresses.insert(path, imageAddress(path, context.apiBase));
            // Blank paths are appended too, as empty texts, so the images keep the number and
            // order of the server's list.
            p.images.append(known.value());
        }
    } else if (!f.member[F::kImages].absent()) {
        // Reached when "images" is present with another type; an absent one leaves the list empty.
        throw AppError(u"Unexpected response format: \"images\" of a product is not a list"_s);
    }

    p.barcode = optionalText(f.member[F::kBarcode]);
    p.unitPrice = price(f.member[F::kUnitPrice]);
    p.purchasePrice = price(f.member[F::kPurchasePrice]);
    p.vendor = optionalText(f.member[F::kVendor]);
    p.description = optionalText(f.member[F::kDescription]);
    p.productStatus = optionalText(f.member[F::kProductStatus]);
    p.companyId = wholeNumber(f.member[F::kCompanyId]);
    // The second key is read only when the first is absent, and both end up in the same field.
    p.barcodeImageUrl = f.member[F::kBarcodeImageUrl].absent() ? optionalText(f.member[F::kBarcodeImage])
                                                               : optionalText(f.member[F::kBarcodeImageUrl]);
    p.minLevel = smallWholeNumber(f.member[F::kMinLevel]);
    p.quantity = smallWholeNumber(f.member[F::kQuantity]);
    p.createdAt = date(f.member[F::kCreatedAt], context);
    p.updatedAt = date(f.member[F::kUpdatedAt], context);
    p.isActive = activeFlag(f.member[F::kIsActive]);
    // activeFlag gives a value in every case, so the dereference holds. The two fields are stored
    // separately: code that builds or changes a product by hand has to keep them opposite itself.
    p.isDeactivated = !*p.isActive;

    // Unlike "images", a "history" of another type is passed over without an error and leaves the
    // list empty.
    if (f.historyIsList) {
        p.history.reserve(f.history.size());
        for (const HistoryFields& entry : f.history) p.history.append(HistoryRecord::fromFields(entry, context));
    }
    return p;
}

QList<Product> Product::listFromJson(const QJsonArray& array, const QString& apiBase) {
    ProductReadContext context(apiBase);
    QList<Product> products;
    products.reserve(array.size());
    for (const QJsonValue& element : array) {
        // One bad element gives up the whole list; the products read before it are dropped with
        // the exception.
        if (!element.isObject()) throw AppError(u"Unexpected response format: a product is not an object"_s);
        products.append(fromFields(ProductFields::of(element.toObject()), context));
    }
    return products;
}

OrderedJson::Object Product::toJson() const {
    QList<OrderedJson::Object> historyJson;
    for (const HistoryRecord& record : history) historyJson.append(record.toJson());
    // The keys are added in the order they are to be written, so a new key belongs at its place in
    // the sequence.
    OrderedJson::Object out{{u"id"_s, id},
                            {u"itemName"_s, itemName},
                            {u"category"_s, category},
                            {u"images"_s, QJsonArray::fromStringList(images)}};
    out.insertReal(u"unitPrice"_s, unitPrice);
    out.insertReal(u"purchasePrice"_s, purchasePrice);
    out.insert(u"barcode"_s, orNull(barcode));
    out.insert(u"vendor"_s, orNull(vendor));
    out.insert(u"description"_s, orNull(description));
    out.insert(u"productStatus"_s, orNull(productStatus));
    out.insert(u"company_id"_s, numberOrNull(companyId));
    // Holds the picture whichever key it was read from; "barcodeImage" itself is not written.
    out.insert(u"barcodeImageUrl"_s, orNull(barcodeImageUrl));
    out.insert(u"minLevel"_s, numberOrNull(minLevel));
    out.insert(u"quantity"_s, numberOrNull(quantity));
    out.insert(u"created_at"_s, dateOrNull(createdAt));
    out.insert(u"updated_at"_s, dateOrNull(updatedAt));
    out.insert(u"history"_s, historyJson);
    // None stays null here although it counts as active, while "isDeactivated" is written as a
    // plain boolean.
    out.insert(u"isActive"_s, isActive ? QJsonValue(*isActive) : QJsonValue());
    out.insert(u"isDeactivated"_s, isDeactivated);
    return out;
}
