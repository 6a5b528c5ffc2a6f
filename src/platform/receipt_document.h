#pragma once

#include <QList>
#include <QString>

// One line of an 80 mm receipt. `right`, when set, stands at the right edge of the same line and
// `text` is then left-aligned and wraps in the room left of it.
struct ReceiptLine {
    QString text;
    QString right;
    double pointSize = 10;
    bool bold = false;
    bool centred = true;
    double spaceBefore = 0;  // points of empty space above the line
};
using ReceiptDocument = QList<ReceiptLine>;
