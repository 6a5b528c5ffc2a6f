#pragma once

#include "custom/widgets/weighted_row.h"
#include "models/product_category.h"

#include <QPoint>
#include <QWidget>

#include <optional>

class CategoryCheckBox;
class ElidedLabel;
class StatusPill;
class TableColumns;

// One line of the category table: the tick box, the name, description, product count, status
// pill and creation date, and a "more" button at the right. Only the tick box and the button
// react; a tap on the button reports where the pointer went down (global coordinates).
class CategoryRow : public WeightedRow {
    Q_OBJECT
public:
    static constexpr int kGap = 12;

    // The columns the heading line and every row share: the tick box and its gap, then "Name" 3,
    // "Description" 4, "Products" 2, "Status" 2, "Date Created" 2 and "Action" 1 (at the right).
    // The name keeps its share; the description gives way first.
    static TableColumns* makeColumns(QObject* parent);

    CategoryRow(TableColumns* columns, const ProductCategory& category, bool ticked,
                QWidget* parent = nullptr);

    const ProductCategory& category() const { return m_category; }
    void setTicked(bool ticked);
    bool isTicked() const;

    CategoryCheckBox* checkBox() const { return m_check; }
    QWidget* moreButton() const { return m_more; }
    ElidedLabel* nameLabel() const { return m_name; }
    ElidedLabel* descriptionLabel() const { return m_description; }
    StatusPill* statusPill() const { return m_pill; }

    // The status badge: green "Active" or grey "Inactive".
    static StatusPill* makeStatusPill(CategoryStatus status, QWidget* parent = nullptr);
    // The heading line of a table of `columns`; its tick box is returned too.
    static WeightedRow* makeHead(TableColumns* columns, CategoryCheckBox** checkBox,
                                 QWidget* parent = nullptr);

Q_SIGNALS:
    void tickTapped();
    void menuRequested(const QPoint& globalPosition);

private:
    ProductCategory m_category;
    CategoryCheckBox* m_check;
    ElidedLabel* m_name;
    ElidedLabel* m_description;
    StatusPill* m_pill;
    QWidget* m_more;
};
