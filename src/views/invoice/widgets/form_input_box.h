#pragma once

#include "views/invoice/widgets/form_field_box.h"

#include <QPointer>

class AuthTextController;
class QLineEdit;

// An amount typed into a white FormFieldBox: a borderless one-line field on the controller's
// text, with a lighter hint while empty, a number keyboard and the given alignment.
class FormInputBox : public FormFieldBox {
    Q_OBJECT
public:
    FormInputBox(AuthTextController* text, const QString& hint, bool readOnly = false,
                 Qt::Alignment alignment = Qt::AlignRight, QWidget* parent = nullptr);
    QLineEdit* field() const { return m_field; }

private:
    QLineEdit* m_field;
};
