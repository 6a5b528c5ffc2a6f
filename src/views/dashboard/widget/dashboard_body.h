#pragma once

#include <QWidget>

class Revenuechart;
class Saleschart;
class StatCardsRow;
class Topproducts;
class Topsellingcategory;

// The content of every dashboard layout, scrolling vertically within the page margins: the
// heading, the row of statistics cards, and the chart and table cards. Wide layouts put the
// revenue and sales charts side by side and, under them, the category chart and the products
// table side by side in a row 380 high; the narrow one stacks all four, the last two in boxes
// 380 high.
class DashboardBody : public QWidget {
    Q_OBJECT
public:
    explicit DashboardBody(bool stacked, QWidget* parent = nullptr);

    StatCardsRow* cardsRow() const { return m_cards; }
    Revenuechart* revenueChart() const { return m_revenue; }
    Saleschart* salesChart() const { return m_sales; }
    Topsellingcategory* topSellingCategory() const { return m_categories; }
    Topproducts* topProducts() const { return m_products; }

private:
    StatCardsRow* m_cards;
    Revenuechart* m_revenue;
    Saleschart* m_sales;
    Topsellingcategory* m_categories;
    Topproducts* m_products;
};
