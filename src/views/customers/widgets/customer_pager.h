#pragma once

#include "custom/widgets/list_pager.h"

#include <QPointer>

class CustomerController;

// The pager under the customers table, following the controller's page; shown also when there
// is one page (both buttons then disabled). Stacked on a phone, where one row does not fit.
class CustomerPager : public ListPager {
    Q_OBJECT
public:
    CustomerPager(CustomerController* controller, bool stacked, QWidget* parent = nullptr);

    void refresh();

private:
    QPointer<CustomerController> m_controller;
};
