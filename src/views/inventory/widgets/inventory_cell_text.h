#pragma once

#include "custom/widgets/elided_label.h"

// A one-line text cell of the inventory table, drawn as ElidedLabel draws it (left and centred,
// cut with an ellipsis), whose text widths, cut texts and laid-out texts come from one record
// kept for all such cells.
//
// A keystroke in the search refills every cell of a page, and the same names, vendors,
// categories, quantities, prices and dates come back over and over; measuring a text and laying
// it out for painting means shaping it, and that is most of what a refill costs.
class InventoryCellText : public ElidedLabel {
    Q_OBJECT
public:
    explicit InventoryCellText(QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The text as one line.
    QString oneLine() const;
};
