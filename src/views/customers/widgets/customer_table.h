#pragma once

#include "views/customers/widgets/customer_row.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CategoryCheckBox;
class CustomerController;
class CustomerPager;
class LoadFailurePanel;
class QVBoxLayout;
class TableColumns;
class TableRefill;

// The customers table: the header row on light blue with the select-all box, the body and a thin
// divider; its pager is made here and placed below the table by the table's frame. The body shows,
// in this order of precedence: a turning circle while the first list loads; the failure with
// "Retry" (the lists' shared failure panel) when a load failed and nothing is listed; "No customers found." for an empty page; else
// the rows of the current page. Rows already listed stay while a reload runs or after it failed.
// The changes of one turn of the event loop refill the body once.
class CustomerTable : public QWidget {
    Q_OBJECT
public:
    enum class BodyState { Loading, Error, Empty, Rows };

    CustomerTable(CustomerController* controller, const CustomerTableDensity& density,
                  QWidget* parent = nullptr);

    // What the table shows, the controller's changes so far taken in.
    BodyState bodyState() const;
    int rowCount() const;
    CustomerRow* row(int index) const;
    CategoryCheckBox* headerTick() const { return m_headerTick; }
    CustomerPager* pager() const { return m_pager; }
    // The failure shown in place of the rows; null in the other states.
    LoadFailurePanel* failurePanel() const;

private:
    void refresh();
    WeightedRow* buildHeader();
    void lineUpColumns();
    QWidget* buildFailure();
    void syncTicks();
    void clearBody();

    QPointer<CustomerController> m_controller;
    CustomerTableDensity m_density;
    BodyState m_state = BodyState::Rows;
    CategoryCheckBox* m_headerTick = nullptr;
    TableColumns* m_columns = nullptr;  // the header's and every row's
    WeightedRow* m_header = nullptr;
    QVBoxLayout* m_body = nullptr;
    QList<QWidget*> m_bodyWidgets;
    QList<CustomerRow*> m_rows;
    LoadFailurePanel* m_failure = nullptr;
    CustomerPager* m_pager = nullptr;
    TableRefill* m_refill = nullptr;
};
