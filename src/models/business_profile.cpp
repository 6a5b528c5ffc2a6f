/*
 * Reads the business profile from JSON that may use any of several key names, and writes its
 * joining date for display. fromJson takes each field through one helper and sends the date
 * through _formatIsoDate, so the record keeps only the display form.
 */
#include "models/business_profile.h"

#include "helpers/date_format.h"
#include "models/model_json.h"
#include "utils/json_read.h"

namespace {
std::optional<QString> first(const QJsonObject& json, std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        const QJsonValue v = json.value(QLatin1String(key));
        // Only null and missing values move on to the next key. An empty text ends the search:
        // {"businessName": "", "business_name": "Shop"} gives "".
        if (v.isNull() || v.isUndefined()) continue;
        return JsonRead::textForm(v);
    }
    return std::nullopt;
}
}  // namespace

BusinessProfile BusinessProfile::initial() {
    BusinessProfile p;
    p.businessName = QStringLiteral("Business");
    p.businessCategory = QStringLiteral("Retail");
    return p;
}

BusinessProfile BusinessProfile::fromJson(const QJsonObject& json) {
    BusinessProfile p;
    p.businessName = first(json, {"businessName", "business_name"}).value_or(QString());
    p.businessCategory = first(json, {"businessCategory", "industry"}).value_or(QString());
    p.businessEmail = first(json, {"businessEmail", "business_email", "email"}).value_or(QString());
    p.phoneNumber = first(json, {"phoneNumber", "phone_number", "phone"}).value_or(QString());
    p.location = first(json, {"location"}).value_or(QString());
    p.dateJoined = _formatIsoDate(
        first(json, {"created_at", "dateJoined", "date_joined"}).value_or(QString()));
    p.profileImageUrl = first(json, {"profileImageUrl", "profile_pic", "avatar_url"});
    return p;
}

// Unreadable text is returned, not dropped, so the page still shows what the server sent. For
// zoned times the UTC day can differ from the written one: "2024-03-01T23:30:00-02:00" is 01:30 on
// 2 March in UTC and gives "02/03/2024".
QString BusinessProfile::_formatIsoDate(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return {};
    const auto parsed = ModelJson::isoDateTime(trimmed);
    if (!parsed || !parsed->isValid()) return trimmed;
    // A moment written with its zone is dated in UTC; a local time keeps its own date.
    const QDateTime day = parsed->timeSpec() == Qt::LocalTime ? *parsed : parsed->toUTC();
    return DateFormat::dayMonthYear(day);
}
