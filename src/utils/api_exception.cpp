/*
 * Turns the JSON errors value of a failed call into message lists by field, going through JsonRead
 * so that numbers, flags and nested values also become text.
 */
#include "utils/api_exception.h"

#include "utils/json_read.h"

#include <QJsonArray>
#include <QJsonObject>

ApiException::FieldErrors ApiException::fieldErrorsFrom(const QJsonValue& errors) {
    FieldErrors fields;
    if (!errors.isObject()) return fields;
    const QJsonObject map = errors.toObject();
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QJsonValue value = it.value();
        // A null field gets no entry, while an empty array still adds one without messages.
        if (value.isNull() || value.isUndefined()) continue;
        QStringList texts;
        if (value.isArray()) {
            for (const QJsonValue& item : value.toArray()) texts << JsonRead::textForm(item);
        } else {
            texts << JsonRead::textForm(value);
        }
        fields.insert(it.key(), texts);
    }
    return fields;
}
