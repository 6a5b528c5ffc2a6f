#pragma once

#include "models/product.h"
#include "views/inventory/widgets/product_cell.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

class InventoryController;
class QAbstractButton;
class QLabel;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class RowActionsMenu;
class Tablerowshell;

// A tick box of the inventory table: an 18-pixel rounded square, filled with the brand colour and
// a white tick when ticked.
class InventoryTickBox : public QWidget {
    Q_OBJECT
public:
    explicit InventoryTickBox(bool ticked, QWidget* parent = nullptr);
    bool isTicked() const { return m_ticked; }
    void setTicked(bool ticked);
    // The box of the header row: always unticked, takes no taps.
    void setInert(bool inert) { m_inert = inert; }
    QSize sizeHint() const override { return QSize(18, 18); }

Q_SIGNALS:
    void toggled(bool ticked);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool m_ticked;
    bool m_inert = false;
};

// The product table of the inventory page: the header row, the rows of the controller's current
// page (check box, product, vendor, SKU, category, quantity, stock pill, price, date added,
// status pill, row menu) and the body states. It rebuilds when the controller's products,
// filters or page change and re-ticks its boxes when the selection changes.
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
        bool sideways = false;    // at least 1100 wide, scrolling sideways in a narrow window
        bool fullStates = true;   // loading and empty states besides the failure state
    };

    enum class BodyState { Rows, Loading, Error, Empty };

    InventoryTable(InventoryController* controller, Options options, QWidget* parent = nullptr);

    BodyState bodyState() const { return m_state; }
    int rowCount() const { return int(m_rows.size()); }
    Tablerowshell* row(int index) const;
    RowActionsMenu* rowMenu(int index) const;
    InventoryTickBox* rowTick(int index) const;
    QString rowProductId(int index) const;
    QScrollArea* sidewaysArea() const { return m_sideways; }

    void refresh();

private:
    struct RowParts {
        QPointer<Tablerowshell> row;
        QPointer<InventoryTickBox> tick;
        QPointer<RowActionsMenu> menu;
        QString id;
    };
    Tablerowshell* buildHeader();
    RowParts buildRow(const Product& product);
    QWidget* buildStatePanel();
    void showState(BodyState state);
    void syncTicks();

    QPointer<InventoryController> m_controller;
    Options m_options;
    BodyState m_state = BodyState::Rows;
    QScrollArea* m_sideways = nullptr;
    QStackedWidget* m_body = nullptr;
    QScrollArea* m_rowsArea = nullptr;
    QVBoxLayout* m_rowsColumn = nullptr;
    QList<RowParts> m_rows;
    QWidget* m_statePanel = nullptr;
    QWidget* m_spinner = nullptr;
    QLabel* m_stateIcon = nullptr;
    QLabel* m_stateTitle = nullptr;
    QLabel* m_stateText = nullptr;
    QPushButton* m_stateButton = nullptr;
};

// Texts of a row's cells.
namespace InventoryCells {
// "₦" and the unit price rounded to whole naira (halves away from zero), no grouping.
QString price(double unitPrice);
// The year-month-day part of the creation time as the server sent it; empty when none.
QString dateAdded(const Product& product);
}  // namespace InventoryCells
