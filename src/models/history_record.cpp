/*
 * Reads stock movements strictly and writes them back as JSON. fromJson gathers the members of an
 * element into HistoryFields and hands them to fromFields, which does all the checking and also
 * serves callers that already hold the fields. Errors are thrown before a record is returned, so
 * no half-read entry gets out.
 */
#include "models/history_record.h"

#include "models/model_json.h"
#include "models/product_fields.h"
#include "utils/app_error.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
int wholeMember(const JsonMember& m, QLatin1StringView key) {
    // A member holding a text is refused even when it spells a number, so "5" fails where 5
    // passes.
    if (m.text || !ModelJson::isWholeNumber(m.value))
        throw AppError(QStringLiteral("Unexpected response format: \"%1\" of a history entry is not a whole number").arg(key));
    const qint64 n = qint64(m.value.toDouble());
    // The value is compared while still 64 bits wide, since a cast to int first would hide the
    // overflow: 2147483648 throws.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        throw AppError(QStringLiteral("Unexpected response format: \"%1\" of a history entry is out of range").arg(key));
    return int(n);
}
}  // namespace

HistoryRecord HistoryRecord::fromJson(const QJsonValue& element) {
    // (A history entry holds no picture: no base address to resolve one against.)
    ProductReadContext context{QString()};
    return fromFields(HistoryFields::of(element), context);
}

HistoryRecord HistoryRecord::fromFields(const HistoryFields& f, ProductReadContext& context) {
    if (!f.isObject) throw AppError(QStringLiteral("Unexpected response format: a history entry is not an object"));
    HistoryRecord record;
    if (!f.action.text)
        throw AppError(QStringLiteral("Unexpected response format: \"action\" of a history entry is not a text"));
    record.action = *f.action.text;
    record.quantityChanged = wholeMember(f.quantityChanged, "quantityChanged"_L1);
    // An absent final quantity keeps the 0 from the record's declaration; a present one must pass
    // the same checks as quantityChanged.
    if (!f.finalQuantity.absent()) record.finalQuantity = wholeMember(f.finalQuantity, "finalQuantity"_L1);

    if (f.timestamp.absent()) {
        record.timestamp = QDateTime::currentDateTime();
    } else {
        // A timestamp that is present but not a text becomes none here, so it meets the same error
        // as an unreadable date. Only an absent one is replaced by the current time.
        const auto parsed = f.timestamp.text ? context.isoDateTime(*f.timestamp.text) : std::nullopt;
        if (!parsed)
            throw AppError(
                QStringLiteral("Unexpected response format: \"timestamp\" of a history entry is not a date"));
        record.timestamp = *parsed;
    }
    return record;
}

OrderedJson::Object HistoryRecord::toJson() const {
    return OrderedJson::Object{{u"action"_s, action},
                               {u"quantityChanged"_s, quantityChanged},
                               {u"finalQuantity"_s, finalQuantity},
                               {u"timestamp"_s, ModelJson::isoText(timestamp)}};
}
