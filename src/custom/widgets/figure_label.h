#pragma once

#include "custom/widgets/elided_label.h"

#include <QList>

// A figure (an amount, a quantity, a date) on one line, always whole: its least width is its
// whole text's, whatever the size policy its layout gives it, so a layout never cuts it. Where
// the room is short, what holds it must make room (a column that takes what it needs, a band
// that scrolls sideways). Otherwise a plain ElidedLabel: the parent's font and colour unless
// given its own.
class FigureLabel : public ElidedLabel {
    Q_OBJECT
public:
    explicit FigureLabel(const QString& text = QString(), QWidget* parent = nullptr);

    void setText(const QString& text);
    // The width the whole text takes in the current font.
    int wholeWidth() const;

    // For a table whose rows are laid out each on its own: gives every cell of one column (its
    // title too) at least the width of the column's widest figure, so that the column keeps
    // one width in every row.
    static void lineUp(const QList<QWidget*>& column);

protected:
    void changeEvent(QEvent* event) override;

private:
    void keepWhole();

    int m_columnWidth = 0;  // the column's widest figure, when lined up
};
