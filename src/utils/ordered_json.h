#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// JSON written and read with the order of an object's keys kept (QJsonObject sorts its keys).
namespace OrderedJson {

using Fields = QList<QPair<QString, QJsonValue>>;

// An object whose keys are written in the order they were inserted. Values are plain JSON
// values or other ordered objects (and lists of them), so nested bodies keep their order too.
class Object {
public:
    Object() = default;
    Object(std::initializer_list<QPair<QString, QJsonValue>> fields);
    Object(const Fields& fields);  // NOLINT: a list of fields is an object

    // Adds `key` at the end, or replaces its value in place when present.
    Object& insert(const QString& key, const QJsonValue& value);
    Object& insert(const QString& key, const Object& value);
    Object& insert(const QString& key, const QList<Object>& values);
    // A real number that stays one on the wire: the shortest text that reads back as the same
    // number, with ".0" after a whole one (500.0). Not finite: null.
    Object& insertReal(const QString& key, double value);

    bool isEmpty() const { return m_members.isEmpty(); }
    QStringList keys() const;
    // The compact JSON text with the keys in order.
    QByteArray toJson() const;
    // The same content as a QJsonObject (its keys sorted), for readers.
    QJsonObject toObject() const;

private:
    Object& put(const QString& key, QByteArray encoded);
    QList<QPair<QString, QByteArray>> m_members;  // key -> compact JSON text of the value
};

// The compact JSON text of an object holding `fields` in the given order.
QByteArray write(const Fields& fields);

// The keys of the top-level object's member `member`, when that member is an object, in the
// order they are written in `json` (a key written twice counts where it first stands). None
// when `json` is not an object, lacks the member, or the member is not an object.
QStringList memberKeys(const QByteArray& json, QStringView member);

}  // namespace OrderedJson
