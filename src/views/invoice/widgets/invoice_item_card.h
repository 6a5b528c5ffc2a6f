#pragma once

#include "models/invoice/item_model.h"

#include <QWidget>

class QPushButton;

// One line of the invoice being created: a white bordered card with the product's picture (wide
// layouts), its name over the quantity text ("QTY2×₦ 1,500.00"), the line total in bold and a
// red "Remove" chip. The phone's card has no picture: name and "Remove" on the first row,
// quantity text and total on the second.
class InvoiceItemCard : public QWidget {
    Q_OBJECT
public:
    InvoiceItemCard(const ItemModel& line, bool withPicture, QWidget* parent = nullptr);

    QPushButton* removeButton() const { return m_remove; }
    static QString quantityText(const ItemModel& line);

Q_SIGNALS:
    void removeClicked(qint64 productId);

private:
    QPushButton* m_remove;
};
