#pragma once

#include "custom/widgets/weighted_row.h"
#include "models/top_products_model.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;
class QStackedWidget;
class QVBoxLayout;
class TableColumns;
class TopProductsController;

// The stock badge of a product row: the first of out of stock (none left), low stock (fewer than
// the product's low-stock level) and in stock.
struct StockBadge {
    QString label;
    QColor color;
    QColor background;

    static StockBadge forLevels(qint64 stockLevel, qint64 minLevel);
};

// One row of the top-products table: name, sales value, units sold and the stock badge, in
// the card's columns of 4, 3, 2 and 3 shares.
class TopProductRow : public WeightedRow {
    Q_OBJECT
public:
    TopProductRow(TableColumns* columns, const QString& productName, const QString& salesValue,
                  const QString& units, const StockBadge& badge, QWidget* parent = nullptr);
};

// The "Top Products" card: the header row, then the progress circle while reading, the error
// text after a failure, "No top products data" for an empty list, else the rows in the order
// received.
class Topproducts : public QWidget {
    Q_OBJECT
public:
    // Uses the registered controller, registering one for the current page when none is.
    explicit Topproducts(QWidget* parent = nullptr);

    // "₦" and the amount rounded to whole naira (halves away from zero), grouped by ",".
    static QString _formatMoney(double amount);

    QList<TopProductRow*> rows() const;
    // What the body shows: "progress", "error", "empty" or "list".
    QString bodyState() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    QPointer<TopProductsController> m_controller;
    QStackedWidget* m_body;
    QLabel* m_error;
    QWidget* m_list;
    QVBoxLayout* m_rows;
    // The columns the header and the rows share: the figures and badges whole, the name giving
    // way.
    TableColumns* m_columns;
};
