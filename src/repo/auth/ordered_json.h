#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>

// JSON objects written with their keys in a fixed order (QJsonObject sorts its keys).
namespace OrderedJson {

using Fields = QList<QPair<QString, QJsonValue>>;

// The compact JSON text of an object holding `fields` in the given order.
QByteArray write(const Fields& fields);

}  // namespace OrderedJson
