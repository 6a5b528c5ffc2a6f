#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// A member of a JSON object as the records read it: a text apart, any other value as a JSON value
// (undefined when the member is missing). Texts are kept apart so that a reader that does not go
// through QJsonDocument can hand them over without wrapping them in a QJsonValue.
struct JsonMember {
    std::optional<QString> text;
    QJsonValue value = QJsonValue(QJsonValue::Undefined);

    static JsonMember of(const QJsonValue& v);
    // Missing or null.
    bool absent() const { return !text && (value.isNull() || value.isUndefined()); }
    // The value's text form (JsonRead::textForm): texts as they are, numbers and flags written.
    QString textForm() const;
    // A finite number, or a text holding one (JsonRead::number); none for anything else.
    std::optional<double> number() const;
};
