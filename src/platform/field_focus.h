#pragma once

#include <QObject>
#include <QPointer>

// The keyboard focus of one form field, asked for by a controller and taken by whichever field
// widget shows the field at the moment (several pages may build their own widgets over the same
// controller). The widget side attaches the field on show and answers focusRequested.
class FieldFocus : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The field that shows it now (null: none).
    void attach(QObject* field) { m_field = field; }
    // Asks the attached field to take the focus unless it has it; `cursorToEnd` also puts its
    // cursor after its text.
    void requestFocus(bool cursorToEnd = false);

Q_SIGNALS:
    void focusRequested(QObject* field, bool cursorToEnd);

private:
    QPointer<QObject> m_field;
};
