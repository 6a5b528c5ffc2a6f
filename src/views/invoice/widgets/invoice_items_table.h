#pragma once

#include "models/invoice/item_model.h"

#include <QList>
#include <QWidget>

// The lines of an invoice on the details page as a table with a tinted header band, a thin rule
// after the band and after every row, and one line of text per cell cut with an ellipsis.
//  - Tablet: "Product", "Qty", "Price", "Dsc.", "Total" (shares 4, 2, 2, 1, 2); the quantity as
//    "1 Unit" or "N Units", the discount "0" in a paler grey; no lines shows the band alone.
//  - Desktop: "Product", "Qty", "Price", "Total" (shares 4, 2, 2, 2); the quantity as a number;
//    no lines shows "No items found" instead of the table.
class InvoiceItemsTable : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet };

    InvoiceItemsTable(const QList<ItemModel>& lines, Kind kind, QWidget* parent = nullptr);

    static QString _qtyText(qint64 quantity);
    static QString _plain0orNumber() { return QStringLiteral("0"); }
};
