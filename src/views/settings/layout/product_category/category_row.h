#pragma once

#include "models/product_category.h"

#include <QPoint>
#include <QWidget>

#include <optional>

class CategoryCheckBox;
class ElidedLabel;
class StatusPill;
class WeightedRow;

// One line of the category table: the tick box, the name, description, product count, status
// pill and creation date, and a "more" button at the right. Only the tick box and the button
// react; a tap on the button reports where the pointer went down (global coordinates).
class CategoryRow : public QWidget {
    Q_OBJECT
public:
    // The columns after the tick box and its gap: "Name", "Description", "Products", "Status",
    // "Date Created", "Action".
    static constexpr int kWeights[6] = {3, 4, 2, 2, 2, 1};
    static constexpr int kGap = 12;

    CategoryRow(const ProductCategory& category, bool ticked, QWidget* parent = nullptr);

    const ProductCategory& category() const { return m_category; }
    void setTicked(bool ticked);
    bool isTicked() const;

    CategoryCheckBox* checkBox() const { return m_check; }
    QWidget* moreButton() const { return m_more; }
    ElidedLabel* nameLabel() const { return m_name; }
    ElidedLabel* descriptionLabel() const { return m_description; }
    StatusPill* statusPill() const { return m_pill; }
    WeightedRow* line() const { return m_line; }

    // The status badge: green "Active" or grey "Inactive".
    static StatusPill* makeStatusPill(CategoryStatus status, QWidget* parent = nullptr);
    // The heading line of the table, lined up with the rows; its tick box is returned too.
    static WeightedRow* makeHead(CategoryCheckBox** checkBox, QWidget* parent = nullptr);

Q_SIGNALS:
    void tickTapped();
    void menuRequested(const QPoint& globalPosition);

private:
    ProductCategory m_category;
    WeightedRow* m_line;
    CategoryCheckBox* m_check;
    ElidedLabel* m_name;
    ElidedLabel* m_description;
    StatusPill* m_pill;
    QWidget* m_more;
};
