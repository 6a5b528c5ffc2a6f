#pragma once

#include <QLineEdit>

// The one-line text field of the forms: 44 high (unless given), IBM Plex Sans 14.7 in
// 0xFF101828 (0xFF667085 when disabled), a grey hint, 12 of space around the text, white (light
// grey when read-only) with a 1-pixel 0xFFE2E2E2 border and rounded corners in every state.
//
// The field is its own text holder and focus handle. `textEdited` is the change action (the
// user's edits only); `submitted` carries the text when Enter is pressed. It holds one line: a
// line break that comes in (pasted, dropped or set) turns into a space.
class FormTextField : public QLineEdit {
    Q_OBJECT
public:
    struct Options {
        int height = 44;
        bool enabled = true;
        bool readOnly = false;
    };

    explicit FormTextField(const QString& hint, QWidget* parent = nullptr);
    FormTextField(const QString& hint, const Options& options, QWidget* parent = nullptr);

    // Makes `field` hold one line, as this field does: each line break that comes in ("\n",
    // "\r\n", "\r", U+2028, U+2029) becomes one space, before anyone hears of the change. For
    // the one-line fields that are not of this class. The field must have no validator of its
    // own.
    static void keepOnOneLine(QLineEdit* field);

Q_SIGNALS:
    void submitted(const QString& text);
};
