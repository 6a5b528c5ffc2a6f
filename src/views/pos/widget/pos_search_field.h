#pragma once

#include "platform/widgets/typed_key.h"

#include <QLineEdit>

class QKeyEvent;

// The till's search-and-scan field. A barcode scanner types like a keyboard, only much faster,
// and ends with Enter: such a burst is a code on its own, even when the field already held text
// (a search kept from before), so Enter hands on the burst alone. Text typed by a person, or
// set from code, is handed on whole.
class PosSearchField : public QLineEdit {
    Q_OBJECT
public:
    explicit PosSearchField(QWidget* parent = nullptr);

Q_SIGNALS:
    // Enter: the scanner's burst that it ends, else the field's whole text.
    void submitted(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The characters typed since the last pause.
    TypedKey::Burst m_run;
    bool m_typing = false;  // the field's text is changing under a key of ours
};
