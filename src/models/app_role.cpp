/*
 * Turns a role's JSON into an AppRole, trying alternative keys in order and filling gaps with
 * defaults, so that a sparse object still gets an id. The readers at the top return none for an
 * absent or unusable value, which lets fromJson move on to the next key. Entries under
 * "permissions" pass through extractPermissions and normalizePermission, which turn verb-first
 * phrases into "Section:Action".
 */
#include "models/app_role.h"

#include "helpers/date_format.h"
#include "utils/json_read.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace {
const QRegularExpression& blanks() {
    static const QRegularExpression re(u"\\s+"_s);
    return re;
}

// A present value's text, trimmed; none when absent, null or blank.
std::optional<QString> asString(const QJsonObject& json, const QString& key) {
    if (!JsonRead::isPresent(json, key)) return std::nullopt;
    const QString text = JsonRead::textForm(json.value(key)).trimmed();
    if (text.isEmpty()) return std::nullopt;
    return text;
}

// A whole number, or a text holding one; none otherwise (a list of users is not a count).
std::optional<int> asInt(const QJsonObject& json, const QString& key) {
    if (!JsonRead::isPresent(json, key)) return std::nullopt;
    const auto number = JsonRead::integer(json.value(key));
    if (!number) return std::nullopt;
    // Clamped because a plain cast would wrap: 3000000000 becomes 2147483647.
    return int(std::clamp<qint64>(*number, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

// A list's entries as trimmed texts, blanks dropped, as they are.
std::optional<QStringList> asStringList(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    QStringList out;
    for (const QJsonValue& entry : value.toArray()) {
        const QString text = JsonRead::textForm(entry).trimmed();
        if (!text.isEmpty()) out.append(text);
    }
    return out;
}

// Expects a lower-case verb, as normalizePermission passes it; an unlisted one is kept and
// capitalised, so "export" gives "Export".
QString actionFor(const QString& verb) {
    if (verb == "view"_L1 || verb == "read"_L1 || verb == "list"_L1) return u"Read"_s;
    if (verb == "add"_L1 || verb == "create"_L1) return u"Create"_s;
    if (verb == "update"_L1 || verb == "edit"_L1) return u"Update"_s;
    if (verb == "delete"_L1 || verb == "remove"_L1) return u"Delete"_s;
    if (verb == "manage"_L1) return u"All"_s;
    return AppRole::title(verb);
}

// "Shop Manager" at 1000 gives "r_shop_manager_1000"; the time makes the id differ between parses.
QString madeUpId(const QString& name, qint64 nowMs) {
    QString key = name.toLower();
    for (QChar& c : key)
        if (c.isSpace()) c = u'_';
    return u"r_"_s + key + u'_' + QString::number(nowMs);
}
}  // namespace

AppRole AppRole::fromJson(const QJsonObject& json) {
    return fromJson(json, QDateTime::currentMSecsSinceEpoch());
}

// `nowMs` feeds only the made-up id; the fallback creation date reads the clock itself.
AppRole AppRole::fromJson(const QJsonObject& json, qint64 nowMs) {
    AppRole role;
    role.name = asString(json, u"name"_s).value_or(QString());
    role.id = asString(json, u"id"_s).value_or(asString(json, u"_id"_s).value_or(QString()));
    if (role.id.isEmpty()) role.id = madeUpId(role.name, nowMs);
    role.description = asString(json, u"description"_s).value_or(u"Custom role"_s);
    for (const QString& key : {u"users_count"_s, u"users"_s, u"assigned_users"_s}) {
        // Tests for presence, not value: a count of 0 ends the search, while a list under "users"
        // gives none and the next key is tried.
        if (const auto count = asInt(json, key)) {
            role.usersCount = *count;
            break;
        }
    }
    // An array under "permissions" wins even when empty. Otherwise "access" is read, and its
    // entries are not normalized.
    if (const auto permissions = extractPermissions(json.value("permissions"_L1)))
        role.permissions = *permissions;
    else
        role.permissions = asStringList(json.value("access"_L1)).value_or(QStringList());
    std::optional<QString> created;
    for (const QString& key : {u"dateCreated"_s, u"date_created"_s, u"created_at"_s}) {
        created = asString(json, key);
        if (created) break;
    }
    role.dateCreated = created ? *created : DateFormat::monthDayYear(QDateTime::currentDateTime());
    return role;
}

AppRole AppRole::withUsersCount(int count) const {
    AppRole copy = *this;
    copy.usersCount = count;
    return copy;
}

QString AppRole::title(const QString& text) {
    QStringList words = text.trimmed().split(blanks(), Qt::SkipEmptyParts);
    // SkipEmptyParts leaves no empty word, so the first character exists. The other letters keep
    // their case.
    for (QString& word : words) word[0] = word.at(0).toUpper();
    return words.join(u' ');
}

// "view sales report" splits into the verb "view" and the section "sales report", giving "Sales
// Report:Read". A single word has no verb to split off and keeps its case apart from the first
// letter, so "POS" stays "POS".
QString AppRole::normalizePermission(const QString& permission) {
    const QString trimmed = permission.trimmed();
    if (trimmed.isEmpty()) return {};
    const QStringList words = trimmed.toLower().split(blanks(), Qt::SkipEmptyParts);
    if (words.size() == 1) return title(trimmed);
    const QString section = words.mid(1).join(u' ');
    return title(section) + u':' + actionFor(words.first());
}

std::optional<QStringList> AppRole::extractPermissions(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    const QJsonArray list = value.toArray();
    // The first entry decides for the whole list: when it is a text, later objects are not opened
    // for their "name".
    const bool texts = !list.isEmpty() && list.first().isString();
    QStringList out;
    for (const QJsonValue& entry : list) {
        QString text;
        if (!texts && entry.isObject()) {
            const QJsonObject object = entry.toObject();
            if (!JsonRead::isPresent(object, u"name"_s)) continue;
            text = JsonRead::textForm(object.value("name"_L1));
        } else {
            text = JsonRead::textForm(entry);
        }
        text = text.trimmed();
        if (!text.isEmpty()) out.append(normalizePermission(text));
    }
    return out;
}
