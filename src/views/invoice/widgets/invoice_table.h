#pragma once

#include "models/invoice/invoicemodel.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class InventoryTickBox;
class InvoiceController;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class RowActionsMenu;
class TableFrame;
class Tablerowshell;

// The invoice table: the tinted header row with the select-all box, and the rows of the
// controller's current page (tick, number, amount, customer, issue date, due date, "Performed
// by", date added, status pill, row menu), or a progress circle while the list is busy, or "No
// invoices found". It rebuilds when the list changes and re-ticks its boxes on each tick.
//
// Wide: the table fills the width given, but never narrower than its numbers, amounts, dates and
// pills need to show whole; a narrower card moves it sideways. Sideways: the table is 1100 wide
// and moves sideways (the tablet shows its scroll bars, the phone hides them).
class InvoiceTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSidewaysWidth = 1100;
    enum class Kind { Wide, SidewaysWithBars, SidewaysWithoutBars };
    enum class BodyState { Rows, Loading, Empty };

    InvoiceTable(InvoiceController* controller, Kind kind, QWidget* parent = nullptr);

    BodyState bodyState() const { return m_state; }
    int rowCount() const { return int(m_rows.size()); }
    Tablerowshell* row(int index) const;
    RowActionsMenu* rowMenu(int index) const;
    InventoryTickBox* rowTick(int index) const;
    InventoryTickBox* headerTick() const { return m_headerTick; }
    QScrollArea* sidewaysArea() const;
    TableFrame* frame() const { return m_frame; }
    QScrollArea* rowsArea() const { return m_rowsArea; }
    // Puts `footer` below the rows, in the table's own column (the sideways kinds scroll it with
    // the table).
    void setFooter(QWidget* footer);

    // The texts of a row's cells, in order: number, amount, customer, issue date, due date,
    // performed by, date added, status.
    static QStringList cellTexts(const Invoicemodel& invoice);

private:
    struct RowParts {
        QPointer<Tablerowshell> row;
        QPointer<InventoryTickBox> tick;
        QPointer<RowActionsMenu> menu;
        QString id;
    };
    Tablerowshell* buildHeader();
    RowParts buildRow(const Invoicemodel& invoice);
    void refresh();
    void syncTicks();
    void fitWidth();

    QPointer<InvoiceController> m_controller;
    Kind m_kind;
    BodyState m_state = BodyState::Rows;
    InventoryTickBox* m_headerTick = nullptr;
    QWidget* m_grid = nullptr;
    Tablerowshell* m_header = nullptr;
    TableFrame* m_frame = nullptr;
    QScrollArea* m_rowsArea = nullptr;
    QVBoxLayout* m_gridColumn = nullptr;
    QStackedWidget* m_body = nullptr;
    QVBoxLayout* m_rowsColumn = nullptr;
    QWidget* m_spinner = nullptr;
    QLabel* m_empty = nullptr;
    QList<RowParts> m_rows;
};
