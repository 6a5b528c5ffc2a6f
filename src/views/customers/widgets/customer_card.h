#pragma once

#include <QPointer>
#include <QWidget>

class CustomerController;
class CustomerFilterPills;
class CustomerTable;
class SidewaysStrip;
class TableFrame;

// The white card of the customers page: "All Customers" with the filter pills, then the table.
// On the desktop the table is as wide as the card. On the narrow layouts it is laid out at least
// 980 wide, in a strip that moves sideways when the card is narrower, while the title line and
// the pager below the strip stay put.
class CustomerCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripWidth = 980;

    CustomerCard(CustomerController* controller, bool narrow, bool compact,
                 QWidget* parent = nullptr);

    CustomerFilterPills* pills() const { return m_pills; }
    CustomerTable* table() const { return m_table; }
    SidewaysStrip* strip() const;

private:
    QPointer<CustomerController> m_controller;
    CustomerFilterPills* m_pills;
    CustomerTable* m_table;
    TableFrame* m_frame = nullptr;
};
