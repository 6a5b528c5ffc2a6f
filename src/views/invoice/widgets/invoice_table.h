#pragma once

#include "custom/widgets/row_actions_menu.h"
#include "custom/widgets/table_frame.h"
#include "custom/widgets/tablerowshell.h"
#include "models/invoice/invoicemodel.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>

class ElidedLabel;
class InventoryTickBox;
class InvoiceController;
class LoadFailurePanel;
class QFrame;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class StatusPill;
class TableColumns;
class TableRowsArea;

// The invoice table: the tinted header row with the select-all box, and the rows of the
// controller's current page (tick, number, amount, customer, issue date, due date, "Performed
// by", date added, status pill, row menu), or a progress circle while the list is busy, or the
// failure with "Retry" when the load failed and no invoice was ever listed, or "No invoices
// found". It refills when the list changes and re-ticks its boxes on each tick. A failed reload
// keeps the invoices listed (the controller tells the failure in a snackbar).
//
// The rows are made once, as many as a page holds, and refilled in place: a keystroke in the
// search costs the texts of one page, not new widgets. Rows a page does not need are hidden.
//
// Wide: the table is as wide as its card and never moves sideways; the number, amounts, dates and
// pill keep their width and "Performed by", then the customer, give way, cut with an ellipsis
// (the customer keeps at least its share of the row). Sideways: the table is 1100 wide and moves
// sideways, its bar under it; the pager stands under that, in view wherever the table is (the
// tablet shows the rows' own scroll bar, the phone does not).
class InvoiceTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSidewaysWidth = 1100;
    enum class Kind { Wide, SidewaysWithBars, SidewaysWithoutBars };
    enum class BodyState { Rows, Loading, Empty, Failed };

    InvoiceTable(InvoiceController* controller, Kind kind, QWidget* parent = nullptr);

    BodyState bodyState() const { return m_state; }
    // The rows shown now (hidden spare rows do not count).
    int rowCount() const { return m_rows.shownCount(); }
    Tablerowshell* row(int index) const;
    RowActionsMenu* rowMenu(int index) const;
    InventoryTickBox* rowTick(int index) const;
    InventoryTickBox* headerTick() const { return m_headerTick; }
    QScrollArea* sidewaysArea() const;
    TableFrame* frame() const { return m_frame; }
    LoadFailurePanel* failurePanel() const { return m_failure; }
    QScrollArea* rowsArea() const;
    // Puts the pager under the table, outside what moves sideways. With a `height`, a 1-pixel
    // divider comes first and the pager stands centred in a band that high.
    void setPager(QWidget* pager, int height = 0);

    // The texts of a row's cells, in order: number, amount, customer, issue date, due date,
    // performed by, date added, status (as of `today`).
    static QStringList cellTexts(const Invoicemodel& invoice,
                                 const QDate& today = QDate::currentDate());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widgets of one row, kept for the table's life.
    struct RowParts {
        QWidget* divider = nullptr;  // above the row; none above the first
        Tablerowshell* row = nullptr;
        InventoryTickBox* tick = nullptr;
        // Number, amount, customer, issue date, due date, performed by, date added: in the order
        // of `cellTexts`.
        std::array<ElidedLabel*, 7> texts{};
        StatusPill* status = nullptr;
        RowActionsMenu* menu = nullptr;
        QString id;
    };
    Tablerowshell* buildHeader();
    RowParts buildRow(int index);
    void fillRow(RowParts& parts, const Invoicemodel& invoice, const QDate& today);
    RowActionsMenu::Options menuFor(const Invoicemodel& invoice) const;
    void refresh();
    void syncTicks();
    // The rows' menus again, after a payment began or ended.
    void syncMenus();
    void lineUpColumns();
    // The loading, empty and failed states as wide as the part of the table in view.
    void fitStatesToView();

    QPointer<InvoiceController> m_controller;
    Kind m_kind;
    BodyState m_state = BodyState::Rows;
    InventoryTickBox* m_headerTick = nullptr;
    TableColumns* m_columns = nullptr;  // the header's and every row's
    Tablerowshell* m_header = nullptr;
    TableFrame* m_frame = nullptr;
    TableRowsArea* m_rowsArea = nullptr;
    QStackedWidget* m_body = nullptr;
    QVBoxLayout* m_rowsColumn = nullptr;
    QWidget* m_stateBox = nullptr;
    QWidget* m_spinner = nullptr;
    QLabel* m_empty = nullptr;
    LoadFailurePanel* m_failure = nullptr;
    TablePageRows<RowParts> m_rows;      // never more than a page holds
    RowActionsMenu::Options m_menuLook;  // labels and icons every row menu shares
};
