#pragma once

#include "custom/widgets/weighted_row.h"
#include "models/customer.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class CategoryCheckBox;
class CustomerController;
class StatusPill;

// How large the customers table is drawn: the wide layouts and the mobile one.
struct CustomerTableDensity {
    int avatar = 32;
    double fontSize = 14;
    QMargins padding = QMargins(16, 12, 16, 12);
    int nameGap = 10;
    // The pager's buttons side by side above the numbers, for a phone's width.
    bool stackedPager = false;

    static CustomerTableDensity regular() { return {}; }
    static CustomerTableDensity compact() { return {28, 13, QMargins(12, 10, 12, 10), 8, true}; }
};

class TableColumns;

// The columns shared by the header and every row: the tick box, then "Name" 3, "Email" 4,
// "Total Orders" 2, "Total Spent" 2, "Outstanding" 2, "Status" 2, "Last Purchase" 2 and
// "Action" 1 (at the right). The name keeps its share; the e-mail gives way first; the orders,
// amounts, pill, last purchase and the menu button show whole.
namespace CustomerColumns {
inline constexpr int kTickGap = 12;
TableColumns* make(const CustomerTableDensity& density, QObject* parent);
}  // namespace CustomerColumns

// The three-dot button of a row. A press records where it began; a release over the button
// emits `tapped` with that point (global coordinates).
class CustomerMenuButton : public QWidget {
    Q_OBJECT
public:
    explicit CustomerMenuButton(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {32, 32}; }

Q_SIGNALS:
    void tapped(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::optional<QPoint> m_pressedAt;
};

// One customer in the table: tick box, avatar and name, e-mail, orders, amounts, status pill,
// last purchase and the menu button. Ticking calls the controller; the button asks for the row
// menu at the point where it was pressed.
class CustomerRow : public WeightedRow {
    Q_OBJECT
public:
    CustomerRow(TableColumns* columns, CustomerController* controller, const Customer& customer,
                const CustomerTableDensity& density, QWidget* parent = nullptr);

    const Customer& customer() const { return m_customer; }
    CategoryCheckBox* tick() const { return m_tick; }
    StatusPill* statusPill() const { return m_status; }
    CustomerMenuButton* menuButton() const { return m_menu; }
    void syncTick();

    // Cell texts, for the checks that look at a row.
    static QString totalSpentText(const Customer& customer);
    static QString outstandingText(const Customer& customer);

Q_SIGNALS:
    void menuRequested(const QPoint& globalPosition);

private:
    QPointer<CustomerController> m_controller;
    Customer m_customer;
    CategoryCheckBox* m_tick;
    StatusPill* m_status;
    CustomerMenuButton* m_menu;
};
