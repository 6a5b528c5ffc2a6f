#pragma once

#include <QLineEdit>

// The one-line text field of the forms: 44 high (unless given), IBM Plex Sans 14.7 in
// 0xFF101828 (0xFF667085 when disabled), a grey hint, 12 of space around the text, white (light
// grey when read-only) with a 1-pixel 0xFFE2E2E2 border and rounded corners in every state.
//
// The field is its own text holder and focus handle. `textEdited` is the change action (the
// user's edits only); `submitted` carries the text when Enter is pressed.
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

Q_SIGNALS:
    void submitted(const QString& text);
};
