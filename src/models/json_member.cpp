#include "models/json_member.h"

#include "utils/json_read.h"

#include <cmath>

JsonMember JsonMember::of(const QJsonValue& v) {
    JsonMember m;
    if (v.isString())
        m.text = v.toString();
    else
        m.value = v;
    return m;
}

QString JsonMember::textForm() const {
    return text ? *text : JsonRead::textForm(value);
}

std::optional<double> JsonMember::number() const {
    if (!text) return JsonRead::number(value);
    // As JsonRead::number reads a text, without wrapping it in a QJsonValue first.
    bool ok = false;
    const double d = QStringView(*text).trimmed().toDouble(&ok);
    if (ok && std::isfinite(d)) return d;
    return std::nullopt;
}
