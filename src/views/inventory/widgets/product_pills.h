#pragma once

#include "models/product.h"

#include <QColor>
#include <QString>

class StatusPill;
class QWidget;

// The two pills of an inventory row.
namespace ProductPills {
struct Look {
    QString text;
    QColor background;
    QColor foreground;
    bool operator==(const Look&) const = default;
};

// From the stock status text: "In-Stock" when it contains "in", else "Low Stock" when it
// contains "low", else "Out of Stock".
Look stockLook(const Product& product);
// "Active" unless the product is deactivated or read as inactive, else "Disabled".
Look statusLook(const Product& product);

StatusPill* stockPill(const Product& product, QWidget* parent = nullptr);
// Gives a pill made above another look.
void apply(StatusPill* pill, const Look& look);
StatusPill* statusPill(const Product& product, QWidget* parent = nullptr);
}  // namespace ProductPills
