#pragma once

#include "custom/widgets/list_pager.h"

#include <QPointer>

class InventoryController;

// The pager under the inventory table, following the controller's page. Stacked on mobile.
class InventoryPager : public ListPager {
    Q_OBJECT
public:
    InventoryPager(InventoryController* controller, bool stacked, QWidget* parent = nullptr);

    void refresh();

private:
    QPointer<InventoryController> m_controller;
};
