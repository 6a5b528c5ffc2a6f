#pragma once

#include "controllers/product_category/product_category_controller.h"
#include "custom/widgets/kit_menu.h"
#include "models/product_category.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

#include <memory>

class CategoryCheckBox;
class CategoryRow;
class PagerNumbers;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
class TableColumns;
class WeightedRow;
namespace CategoryPageKit {
class Veil;
}  // namespace CategoryPageKit

// The "Product Category" tab of the settings page: the categories six to a page in a table with
// tick boxes, the "Add Category" button, a menu per row (view, edit, enable or disable, delete
// after a confirmation) and the pager. The tablet and mobile variants keep the table at least
// 1100 wide and let it scroll sideways under the fixed heading line.
class CategoryTab : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Desktop, Tablet, Mobile };
    static constexpr int kMinScrollingWidth = 1100;

    explicit CategoryTab(Kind kind, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    ProductCategoryController* controller() const { return m_controller; }

    QList<CategoryRow*> rows() const;
    CategoryCheckBox* headCheckBox() const { return m_headBox; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* previousButton() const { return m_previous; }
    QPushButton* nextButton() const { return m_next; }
    PagerNumbers* pager() const { return m_pager; }
    QScrollArea* tableScroll() const { return m_scroll; }  // null on desktop
    QWidget* table() const { return m_table; }

    // The row menu of a category, its top-left corner at `globalPoint` (kept in the window).
    KitMenu* openCategoryMenu(const ProductCategory& category, const QPoint& globalPoint);
    // Asks for the confirmation, then deletes; nothing when the user declines.
    void confirmAndDelete(const ProductCategory& category);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildRows();
    void refreshTicks();
    void refreshPager();
    // Gives the band that moves the table sideways the table's height: on every resize and every
    // time the table's own layout changes (rows of a new page show from a queued call, after
    // they were made).
    void fitTable();
    // The question, then the deletion; the focus leaves the category's row once it is confirmed.
    static QCoro::Task<void> confirmThenDelete(QPointer<CategoryTab> self,
                                               QPointer<ProductCategoryController> controller,
                                               std::shared_ptr<const ProductCategory> category);

    Kind m_kind;
    QPointer<ProductCategoryController> m_controller;
    QPointer<KitMenu> m_menu;

    QWidget* m_card;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_table;
    TableColumns* m_columns;  // the heading line's and every row's
    WeightedRow* m_head;
    CategoryCheckBox* m_headBox = nullptr;
    QVBoxLayout* m_rowsColumn;
    QPushButton* m_add;
    QPushButton* m_previous;
    QPushButton* m_next;
    PagerNumbers* m_pager;
    CategoryPageKit::Veil* m_veil;
};
