#pragma once

#include "views/customers/widgets/customer_row.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class CategoryCheckBox;
class CustomerController;
class CustomerPager;
class QLabel;
class QPushButton;
class QVBoxLayout;
class TableColumns;

// The customers table: the header row on light blue with the select-all box, the body and a thin
// divider; its pager is made here and placed below the table by the table's frame. The body shows,
// in this order of precedence: a turning circle while the first list loads; the failure in red with
// "Retry" when a load failed and nothing is listed; "No customers found." for an empty page; else
// the rows of the current page. Rows already listed stay while a reload runs or after it failed.
class CustomerTable : public QWidget {
    Q_OBJECT
public:
    enum class BodyState { Loading, Error, Empty, Rows };

    CustomerTable(CustomerController* controller, const CustomerTableDensity& density,
                  QWidget* parent = nullptr);

    BodyState bodyState() const { return m_state; }
    int rowCount() const { return int(m_rows.size()); }
    CustomerRow* row(int index) const { return m_rows.value(index); }
    CategoryCheckBox* headerTick() const { return m_headerTick; }
    CustomerPager* pager() const { return m_pager; }
    QLabel* errorLabel() const { return m_errorLabel; }
    QPushButton* retryButton() const { return m_retry; }

    void refresh();

private:
    WeightedRow* buildHeader();
    void lineUpColumns();
    QWidget* buildErrorLine();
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
    QLabel* m_errorLabel = nullptr;
    QPushButton* m_retry = nullptr;
    CustomerPager* m_pager = nullptr;
};
