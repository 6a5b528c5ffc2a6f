#include "repo/auth/ordered_json.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {
// One value as compact JSON text: written inside an array, then the brackets are cut off.
QByteArray encode(const QJsonValue& value) {
    const QByteArray wrapped = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return wrapped.mid(1, wrapped.size() - 2);
}
}  // namespace

namespace OrderedJson {

QByteArray write(const Fields& fields) {
    QByteArray out("{");
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += encode(QJsonValue(fields[i].first));
        out += ':';
        out += encode(fields[i].second);
    }
    out += '}';
    return out;
}

}  // namespace OrderedJson
