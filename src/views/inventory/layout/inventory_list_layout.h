#pragma once

#include "controllers/inventory/inventory_controller.h"
#include <QPointer>
#include <QWidget>

class InventoryFilterBar;
class InventoryPager;
class InventoryTable;
class MainPageFrame;
class QPushButton;

// What the three inventory list layouts share: the controller lookup (or registration), the
// frame, the search and filter bar, the product table and the pager. Each variant arranges them
// for its width.
class InventoryListLayout : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };

    Kind kind() const { return m_kind; }
    InventoryController* controller() const { return m_controller; }
    MainPageFrame* frame() const { return m_frame; }
    InventoryFilterBar* filterBar() const { return m_filters; }
    InventoryTable* table() const { return m_table; }
    InventoryPager* pager() const { return m_pager; }
    QPushButton* addButton() const { return m_add; }

    // "Add Product": the add-product page pushed over the list.
    static void openAddProduct();

protected:
    InventoryListLayout(Kind kind, QWidget* parent);

private:
    QWidget* buildDesktopContent();
    QWidget* buildNarrowContent();
    QWidget* card();

    Kind m_kind;
    QPointer<InventoryController> m_controller;
    MainPageFrame* m_frame = nullptr;
    InventoryFilterBar* m_filters = nullptr;
    InventoryTable* m_table = nullptr;
    InventoryPager* m_pager = nullptr;
    QPushButton* m_add = nullptr;
};
