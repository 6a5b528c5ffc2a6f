#pragma once

#include "custom/widgets/weighted_row.h"
#include "models/product.h"

#include <QWidget>

class CategoryCheckBox;
class ElidedLabel;
class NetworkImage;
class QLabel;
class TableColumns;

// One product of the view-category table: tick box, picture (or the first letter of the name)
// and name, quantity, and the date it was added. Only the tick box reacts.
//
// `tabletLook` gives the plainer tablet copy: no fill in the tick box, default colours, and a
// letter taken from the name as stored (a picture that fails to load leaves the circle empty).
class CategoryProductRow : public WeightedRow {
    Q_OBJECT
public:
    // The columns the heading line and every row share: the tick box and a gap of 12, then
    // "Product" 6, "Quantity" 2 and "Date Added" 3 (at the right). The product's name keeps its
    // share; the quantity and date show whole.
    static TableColumns* makeColumns(bool tabletLook, QObject* parent);

    CategoryProductRow(TableColumns* columns, const Product& product, bool selected,
                       const QString& dateText, bool tabletLook, QWidget* parent = nullptr);

    CategoryCheckBox* checkBox() const { return m_check; }
    NetworkImage* picture() const { return m_picture; }
    QLabel* letter() const { return m_letter; }
    ElidedLabel* nameLabel() const { return m_name; }
    ElidedLabel* quantityLabel() const { return m_quantity; }
    ElidedLabel* dateLabel() const { return m_date; }

    // The letter shown in place of a missing picture.
    static QString fallbackLetter(const QString& name, bool tabletLook);
    // The heading line of a table of `columns`; its tick box is returned too.
    static WeightedRow* makeHead(TableColumns* columns, bool tabletLook,
                                 CategoryCheckBox** checkBox, QWidget* parent = nullptr);

Q_SIGNALS:
    void toggled();

private:
    CategoryCheckBox* m_check;
    NetworkImage* m_picture = nullptr;
    QLabel* m_letter;
    ElidedLabel* m_name;
    ElidedLabel* m_quantity;
    ElidedLabel* m_date;
};
