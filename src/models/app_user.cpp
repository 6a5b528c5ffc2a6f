/*
 * Builds user records from server JSON whose key names vary, and derives the texts shown for a
 * user. fromJson fills a record field by field, using the file's own helpers for status and dates
 * and roleIn for the role, and puts defaults where nothing usable is found. The remaining methods
 * work on a finished record or on plain arguments. safeImage passes a stored picture path on to
 * serverImageUrl, which joins it to the uploads address.
 */
#include "models/app_user.h"

#include "utils/json_read.h"

using JsonRead::firstText;
using JsonRead::isPresent;
using JsonRead::text;

namespace {
// "isActive" outranks the status texts, but only as a boolean or as the number 1 or 0. Any other
// value, such as 2 or the text "1", falls through to "status" or "user_status". A false flag gives
// "Suspended", whereas a status text of "0" or "false" ends as "Inactive".
QString readStatus(const QJsonObject& json) {
    const QJsonValue active = json.value(QStringLiteral("isActive"));
    if ((active.isDouble() && active.toDouble() == 1.0) || (active.isBool() && active.toBool()))
        return QStringLiteral("Active");
    if ((active.isDouble() && active.toDouble() == 0.0) || (active.isBool() && !active.toBool()))
        return QStringLiteral("Suspended");
    const auto raw = firstText(json, {QStringLiteral("status"), QStringLiteral("user_status")});
    if (!raw) return QStringLiteral("Inactive");
    // Trimming and lowering come first, so " ACTIVE " matches; a word not listed below gives
    // "Inactive".
    const QString s = raw->trimmed().toLower();
    if (s == QLatin1String("active") || s == QLatin1String("1") || s == QLatin1String("true"))
        return QStringLiteral("Active");
    if (s == QLatin1String("suspended")) return QStringLiteral("Suspended");
    return QStringLiteral("Inactive");
}

// An absent or empty value gives none before the date reader is called, so a record without a date
// is an ordinary case.
std::optional<QDateTime> readDate(const QJsonObject& json, const QString& key) {
    if (!isPresent(json, key)) return std::nullopt;
    const QString s = text(json.value(key));
    if (s.isEmpty()) return std::nullopt;
    return JsonRead::dateTime(s);
}
}  // namespace

AppUser AppUser::fromJson(const QJsonObject& json) {
    AppUser u;
    u.status = readStatus(json);
    u.role = roleIn(json).value_or(QStringLiteral("Staff"));
    // The order of the keys is their priority. An empty text does not end the search, so
    // {"profileImageUrl": "", "avatar": "a.png"} gives "a.png".
    for (const char* key : {"profileImageUrl", "profile_pic", "avatar", "avatar_url", "photo"}) {
        const QString k = QString::fromLatin1(key);
        if (isPresent(json, k) && !text(json.value(k)).isEmpty()) {
            u.image = text(json.value(k));
            break;
        }
    }
    u.joindate = readDate(json, QStringLiteral("created_at"));
    u.updatedAt = readDate(json, QStringLiteral("updated_at"));
    const auto last = firstText(json, {QStringLiteral("last_active"), QStringLiteral("lastActive"),
                                       QStringLiteral("last_login")});
    // The blank test works on a trimmed copy, while the stored text keeps its spaces. A blank one
    // leaves the field unset.
    if (last && !last->trimmed().isEmpty()) u.lastActive = *last;
    u.id = firstText(json, {QStringLiteral("id"), QStringLiteral("user_id")}).value_or(QString());
    u.fullName = firstText(json, {QStringLiteral("fullName"), QStringLiteral("full_name"),
                                  QStringLiteral("name")})
                     .value_or(QString());
    u.email = firstText(json, {QStringLiteral("email")}).value_or(QString());
    u.phoneNumber = firstText(json, {QStringLiteral("phoneNumber"), QStringLiteral("phone"),
                                     QStringLiteral("phone_number")})
                        .value_or(QString());
    return u;
}

AppUser AppUser::copyWith(const Changes& c) const {
    AppUser u = *this;
    if (c.fullName) u.fullName = *c.fullName;
    if (c.email) u.email = *c.email;
    if (c.phoneNumber) u.phoneNumber = *c.phoneNumber;
    if (c.role) u.role = *c.role;
    if (c.status) u.status = *c.status;
    // The optional fields are assigned only when the change holds a value, so a copy can replace a
    // date or picture but cannot clear one.
    if (c.joindate) u.joindate = c.joindate;
    if (c.updatedAt) u.updatedAt = c.updatedAt;
    if (c.image) u.image = c.image;
    if (c.lastActive) u.lastActive = c.lastActive;
    return u;
}

std::optional<QString> AppUser::roleIn(const QJsonObject& json) {
    if (isPresent(json, QStringLiteral("role_name")))
        return text(json.value(QStringLiteral("role_name")));
    const QJsonValue role = json.value(QStringLiteral("role"));
    // A role object without a name gives none instead of being turned into text, because the
    // plain-role test below leaves objects out.
    if (role.isObject() && isPresent(role.toObject(), QStringLiteral("name")))
        return text(role.toObject().value(QStringLiteral("name")));
    if (!role.isNull() && !role.isUndefined() && !role.isObject()) return text(role);
    return std::nullopt;
}

QString AppUser::firstLastName(const QJsonObject& json) {
    const auto field = [&json](const char* key) {
        return JsonRead::text(json.value(QLatin1String(key))).trimmed();
    };
    QString first = field("first_name");
    if (first.isEmpty()) first = field("firstName");
    QString last = field("last_name");
    if (last.isEmpty()) last = field("lastName");
    // The outer trim removes the joining blank when one part is missing: "" and "Obi" give "Obi",
    // and two blanks give an empty text.
    return (first + QLatin1Char(' ') + last).trimmed();
}

QString AppUser::serverImageUrl(const QString& pathOrUrl, const QString& uploadsBase) {
    if (pathOrUrl.trimmed().isEmpty()) return {};
    if (pathOrUrl.startsWith(QLatin1String("http"))) return pathOrUrl;
    QString path = pathOrUrl.trimmed();
    // The uploads address ends with "/": a path written from the root ("/profiles/a.png") is
    // still a path under it.
    while (path.startsWith(QLatin1Char('/'))) path.remove(0, 1);
    return uploadsBase + path;
}

QString AppUser::safeImage(const QString& uploadsBase) const {
    // Blank pictures are caught here because serverImageUrl would return an empty address for
    // them, not the default picture.
    if (!image || image->trimmed().isEmpty()) return QStringLiteral("assets/default.png");
    return serverImageUrl(*image, uploadsBase);
}

QString AppUser::dateAddedLabel() const {
    if (!joindate) return {};
    return joindate->toString(QStringLiteral("MM/dd/yyyy"));
}

QString AppUser::sentenceName(const QString& fullName, const QString& email, const QString& id) {
    if (const QString name = fullName.trimmed(); !name.isEmpty()) return name;
    if (const QString address = email.trimmed(); !address.isEmpty()) return address;
    const QString key = id.trimmed();
    // The id is the last resort: "7" gives "User 7", and a blank id gives just "User".
    return key.isEmpty() ? QStringLiteral("User") : QStringLiteral("User ") + key;
}
