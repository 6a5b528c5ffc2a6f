/*
 * Keeps field messages in a list of entries instead of a map, so the order of arrival survives.
 * Lookups scan that list and stop at the first match. Both fromJson and insert keep a field name
 * from appearing twice.
 */
#include "utils/field_errors.h"

#include "utils/json_read.h"

#include <QJsonArray>
#include <QJsonObject>

FieldErrors FieldErrors::fromJson(const QJsonValue& errors, const QStringList& keyOrder) {
    FieldErrors result;
    if (!errors.isObject()) return result;
    const QJsonObject map = errors.toObject();
    QStringList keys;
    keys.reserve(map.size());
    // Named keys go first, skipping repeats and names the object lacks: order b, x, b over an
    // object with a, b, c gives b, then a, c from the loop below.
    for (const QString& key : keyOrder)
        if (map.contains(key) && !keys.contains(key)) keys.append(key);
    for (auto it = map.begin(); it != map.end(); ++it)
        if (!keys.contains(it.key())) keys.append(it.key());
    for (const QString& key : keys) {
        const QJsonValue value = map.value(key);
        if (value.isNull() || value.isUndefined()) continue;
        QStringList texts;
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) texts << JsonRead::textForm(item);
        } else {
            texts << JsonRead::textForm(value);
        }
        // Appending without a search is enough here, because the key list holds no repeats.
        result.m_entries.append({key, texts});
    }
    return result;
}

void FieldErrors::insert(const QString& field, const QStringList& messages) {
    for (Entry& entry : m_entries) {
        if (entry.field == field) {
            // Replacing in place keeps the field's position, and so which field counts as first.
            entry.messages = messages;
            return;
        }
    }
    m_entries.append({field, messages});
}

bool FieldErrors::contains(const QString& field) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.field == field; });
}

QStringList FieldErrors::value(const QString& field) const {
    for (const Entry& entry : m_entries)
        if (entry.field == field) return entry.messages;
    return {};
}

QStringList FieldErrors::fields() const {
    QStringList names;
    names.reserve(m_entries.size());
    for (const Entry& entry : m_entries) names.append(entry.field);
    return names;
}

QString FieldErrors::firstMessage() const {
    // Blank messages are passed over even across fields: a with " " and b with "Too short" gives
    // "Too short". The message is returned untrimmed.
    for (const Entry& entry : m_entries)
        for (const QString& message : entry.messages)
            if (!message.trimmed().isEmpty()) return message;
    return {};
}

// Order matters: the same fields in another sequence compare unequal.
bool FieldErrors::operator==(const FieldErrors& other) const {
    if (m_entries.size() != other.m_entries.size()) return false;
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].field != other.m_entries[i].field || m_entries[i].messages != other.m_entries[i].messages)
            return false;
    return true;
}
