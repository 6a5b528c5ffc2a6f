#pragma once

#include "custom/widgets/row_actions_menu.h"
#include "custom/widgets/tablerowshell.h"
#include "models/product.h"
#include "views/inventory/widgets/product_cell.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class InventoryController;
class ElidedLabel;
class QAbstractButton;
class QFrame;
class LoadFailurePanel;
class QLabel;
class QPainter;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
class StatusPill;
class TableColumns;
class TableFrame;
class TableRefill;
class TableRowsArea;

// A tick box of the inventory table: an 18-pixel rounded square, filled with the brand colour and
// a white tick when ticked.
class InventoryTickBox : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSize = 18;

    explicit InventoryTickBox(bool ticked, QWidget* parent = nullptr);
    bool isTicked() const { return m_ticked; }
    void setTicked(bool ticked);
    // The box of the header row: always unticked, takes no taps.
    void setInert(bool inert) { m_inert = inert; }
    QSize sizeHint() const override { return QSize(kSize, kSize); }

Q_SIGNALS:
    void toggled(bool ticked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void drawBox(QPainter& painter) const;

    bool m_ticked;
    bool m_inert = false;
};

// The product table of the inventory page: the header row, the rows of the controller's current
// page (check box, product, vendor, SKU, category, quantity, stock pill, price, date added,
// status pill, row menu) and the body states. It refills when the controller's products,
// filters or page change and re-ticks its boxes when the selection changes.
//
// The rows are made once, as many as a page holds, and refilled in place: a keystroke in the
// search costs the rows of one page, whatever the size of the catalogue. Rows a page does not
// need are hidden. Rows the first page does not make are made ahead, one per turn of the event
// loop, while the catalogue loads. The changes of one turn (a reload that ends its loading and
// brings its list) refill the rows once.
//
// Body states, in order: a failed load ("We couldn't load products", the failure and "Retry");
// then, when `fullStates`: loading (a progress circle) and the empty states ("No results found"
// with "Clear filters" while something narrows the list, else "No products yet").
class InventoryTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinSidewaysWidth = 1100;

    struct Options {
        ProductCell::ImageRule imageRule = ProductCell::ImageRule::Web;
        bool sideways = false;   // at least 1100 wide, scrolling sideways in a narrow window
        bool fullStates = true;  // loading and empty states besides the failure state
    };

    enum class BodyState { Rows, Loading, Error, Empty };

    InventoryTable(InventoryController* controller, Options options, QWidget* parent = nullptr);

    // What the table shows, the controller's changes so far taken in.
    BodyState bodyState() const;
    // The rows shown now (hidden spare rows do not count).
    int rowCount() const;
    Tablerowshell* row(int index) const;
    RowActionsMenu* rowMenu(int index) const;
    InventoryTickBox* rowTick(int index) const;
    QString rowProductId(int index) const;
    // The strip the table moves sideways in (the tablet and phone tables; the desktop table is
    // as wide as its card and does not move).
    QScrollArea* sidewaysArea() const;

private:
    void refresh();
    // The widgets of one row, kept for the table's life.
    struct RowParts {
        QWidget* divider = nullptr;  // above the row; none above the first
        Tablerowshell* row = nullptr;
        InventoryTickBox* tick = nullptr;
        ProductCell* product = nullptr;
        ElidedLabel* vendor = nullptr;
        ElidedLabel* sku = nullptr;
        ElidedLabel* category = nullptr;
        ElidedLabel* quantity = nullptr;
        StatusPill* stock = nullptr;
        ElidedLabel* price = nullptr;
        ElidedLabel* dateAdded = nullptr;
        StatusPill* status = nullptr;
        RowActionsMenu* menu = nullptr;
        QString id;
    };
    Tablerowshell* buildHeader();
    RowParts buildRow(int index);
    void fillRow(RowParts& parts, const Product& product);
    void appendRow();
    void makeRowAhead();
    void showRows(qsizetype count);
    RowActionsMenu::Options menuFor(const Product& product) const;
    QWidget* buildStatePanel();
    void showState(BodyState state);
    void syncTicks();
    // The shown rows' menus offer again what a status change or deletion on its way held back.
    void syncMenus();
    const RowParts* shownRow(int index) const;
    void lineUpColumns();

    QPointer<InventoryController> m_controller;
    Options m_options;
    BodyState m_state = BodyState::Rows;
    TableFrame* m_frame = nullptr;
    TableColumns* m_columns = nullptr;  // the header's and every row's
    Tablerowshell* m_header = nullptr;
    QStackedWidget* m_body = nullptr;
    TableRowsArea* m_rowsArea = nullptr;
    QVBoxLayout* m_rowsColumn = nullptr;
    QList<RowParts> m_rows;        // made ahead or as pages need them, never more than a page holds
    QTimer* m_rowMaker = nullptr;  // makes the rest of a page's rows ahead, one per turn
    TableRefill* m_refill = nullptr;
    int m_shown = 0;
    RowActionsMenu::Options m_menuLook;  // labels and icons every row menu shares
    QWidget* m_statePanel = nullptr;
    QWidget* m_spinner = nullptr;
    QLabel* m_stateIcon = nullptr;
    QLabel* m_stateTitle = nullptr;
    QLabel* m_stateText = nullptr;
    QPushButton* m_stateButton = nullptr;
    LoadFailurePanel* m_failure = nullptr;
};

// Texts of a row's cells.
namespace InventoryCells {
// "₦" and the unit price rounded to whole naira (halves away from zero), no grouping.
QString price(double unitPrice);
// The year-month-day part of the creation time as the server sent it; empty when none.
QString dateAdded(const Product& product);
}  // namespace InventoryCells
