#pragma once

#include <QObject>
#include <QString>

// The text of one form field, owned by a controller and edited by the field widgets bound to
// it. textChanged fires on every change, typed or set.
class AuthTextController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    QString text() const { return m_text; }
    void setText(const QString& text);
    void clear() { setText(QString()); }

Q_SIGNALS:
    void textChanged(const QString& text);

private:
    QString m_text;
};
