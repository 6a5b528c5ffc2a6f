#pragma once

#include <QPointer>
#include <QWidget>

class CustomerController;
class CustomerFilterPills;
class CustomerTable;
class SidewaysStrip;

// The white card of the customers page: "All Customers" with the filter pills, then the table.
// In the narrow layouts the table sits in a strip at least 980 wide that scrolls sideways, while
// the title line stays put.
class CustomerCard : public QWidget {
    Q_OBJECT
public:
    static constexpr int kStripWidth = 980;

    CustomerCard(CustomerController* controller, bool narrow, bool compact,
                 QWidget* parent = nullptr);

    CustomerFilterPills* pills() const { return m_pills; }
    CustomerTable* table() const { return m_table; }
    SidewaysStrip* strip() const { return m_strip; }

private:
    QPointer<CustomerController> m_controller;
    CustomerFilterPills* m_pills;
    CustomerTable* m_table;
    SidewaysStrip* m_strip = nullptr;
};
