#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QJsonValue;

// A server's per-field validation messages, kept in the order the server sent the fields: the
// "first" field error is the first one the server wrote, not the first in alphabetical order.
class FieldErrors {
public:
    struct Entry {
        QString field;
        QStringList messages;
    };

    FieldErrors() = default;
    FieldErrors(std::initializer_list<Entry> entries) : m_entries(entries) {}

    // The messages of a server's "errors" value: each field that is not null, a list as the
    // text forms of its items, a single value as its text form. `keyOrder` is the order in
    // which the server wrote the fields (OrderedJson::memberKeys); fields it does not name
    // follow in alphabetical order. Anything but an object gives none.
    static FieldErrors fromJson(const QJsonValue& errors, const QStringList& keyOrder = {});

    // Adds a field at the end, or replaces the messages of a field already present.
    void insert(const QString& field, const QStringList& messages);

    bool isEmpty() const { return m_entries.isEmpty(); }
    qsizetype size() const { return m_entries.size(); }
    bool contains(const QString& field) const;
    // The messages of `field`; none when absent.
    QStringList value(const QString& field) const;
    // The messages of the first field. Must not be called when empty.
    const QStringList& first() const { return m_entries.first().messages; }
    QStringList fields() const;
    // The first message of the first field that has a non-blank one.
    QString firstMessage() const;

    QList<Entry>::const_iterator begin() const { return m_entries.cbegin(); }
    QList<Entry>::const_iterator end() const { return m_entries.cend(); }

    bool operator==(const FieldErrors& other) const;

private:
    QList<Entry> m_entries;
};
