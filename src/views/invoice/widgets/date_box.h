#pragma once

#include "custom/widgets/tap_area.h"

#include <QWidget>

class ElidedLabel;

// A date shown in a 44-high box with a light-grey border and rounded corners; the text is light
// grey while it is the "MM/DD/YYYY" placeholder and dark otherwise.
//  - Pick: white, with a calendar icon at the right; a tap anywhere emits `tapped`.
//  - ReadOnly: a very light grey box that reacts to nothing.
//  - Fixed: the payment form's grey box (0xFFF5F5F5, 42 high), the text always grey.
class DateBox : public TapArea {
    Q_OBJECT
public:
    enum class Kind { Pick, ReadOnly, Fixed };

    DateBox(Kind kind, const QString& text, QWidget* parent = nullptr);

    QString text() const;
    void setText(const QString& text);
    bool isPlaceholder() const;

protected:
    bool isTappable() const override { return m_kind == Kind::Pick; }
    bool isTapKey(int key) const override { return key == Qt::Key_Return || key == Qt::Key_Space; }
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    ElidedLabel* m_text;
};
