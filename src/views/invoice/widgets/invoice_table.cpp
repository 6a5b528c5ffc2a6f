#include "views/invoice/widgets/invoice_table.h"

#include "controllers/invoice/invoice_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/progress_circle.h"
#include "custom/widgets/row_actions_menu.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_frame.h"
#include "custom/widgets/tablerowshell.h"
#include "platform/widgets/tool_tip_text.h"
#include "utils/menu_text.h"
#include "views/inventory/widgets/inventory_table.h"
#include "views/invoice/widgets/invoice_list_actions.h"
#include "views/invoice/widgets/invoice_status_pill.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {

QFrame* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(u"background: #EAECF0; border: none;"_s);
    return line;
}

ElidedLabel* headerText(const QString& text) {
    auto* label = Tablerowshell::text(text);
    label->setFont(KitFont::inter(12, QFont::Medium));
    label->setColor(QColor::fromRgba(0xFF475467));
    label->setToolTip(ToolTipText::plain(text));
    Tablerowshell::keepWhole(label);
    return label;
}

ElidedLabel* cellText(const QString& text) {
    auto* label = Tablerowshell::text(text);
    label->setToolTip(ToolTipText::plain(text));
    return label;
}

// A number, an amount or a date: shown whole, the table moving sideways when the card is narrow.
ElidedLabel* wholeCellText(const QString& text) {
    ElidedLabel* label = cellText(text);
    Tablerowshell::keepWhole(label);
    return label;
}

QScrollArea* scrollArea(const QString& name) {
    auto* area = new QScrollArea;
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    return area;
}
}  // namespace

QStringList InvoiceTable::cellTexts(const Invoicemodel& i) {
    const QString performedBy = i.customerPhoneNumber.isEmpty() ? i.customerEmail : i.customerPhoneNumber;
    return {u"#"_s + InvoiceController::formatInvoiceNo(i.id),
            InvoiceController::formatMoney(i.total()),
            i.customerName,
            InvoiceController::formatBackendDate(i.issueDate),
            InvoiceController::formatBackendDate(i.dueDate),
            performedBy,
            InvoiceController::formatBackendDate(i.issueDate),
            InvoiceStatusPill::lookFor(i.paymentStatus()).label};
}

InvoiceTable::InvoiceTable(InvoiceController* controller, Kind kind, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_kind(kind) {
    setObjectName(u"invoiceTable"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* table = m_grid = new QWidget;
    table->setObjectName(u"invoiceTableGrid"_s);
    auto* column = m_gridColumn = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = buildHeader();
    column->addWidget(m_header);
    column->addWidget(divider());

    m_rowsArea = scrollArea(u"invoiceRows"_s);
    m_rowsArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_rowsArea->setVerticalScrollBarPolicy(kind == Kind::SidewaysWithBars    ? Qt::ScrollBarAlwaysOn
                                           : kind == Kind::SidewaysWithoutBars ? Qt::ScrollBarAlwaysOff
                                                                              : Qt::ScrollBarAsNeeded);
    auto* rowsHost = new QWidget;
    rowsHost->setStyleSheet(u"background: white;"_s);
    m_rowsColumn = new QVBoxLayout(rowsHost);
    m_rowsColumn->setContentsMargins(0, 0, 0, 0);
    m_rowsColumn->setSpacing(0);
    m_rowsColumn->addStretch(1);
    m_rowsArea->setWidget(rowsHost);

    auto* states = new QWidget;
    states->setObjectName(u"invoiceState"_s);
    states->setStyleSheet(u"#invoiceState { background: white; }"_s);
    auto* stateColumn = new QVBoxLayout(states);
    stateColumn->setContentsMargins(24, 32, 24, 32);
    stateColumn->addStretch(1);
    m_spinner = new ProgressCircle;
    m_spinner->setObjectName(u"invoiceLoading"_s);
    stateColumn->addWidget(m_spinner, 0, Qt::AlignHCenter);
    m_empty = new QLabel(u"No invoices found"_s);
    m_empty->setObjectName(u"invoiceEmpty"_s);
    m_empty->setFont(KitFont::inter(14));
    m_empty->setStyleSheet(u"color: #667085;"_s);
    m_empty->setAlignment(Qt::AlignCenter);
    stateColumn->addWidget(m_empty, 0, Qt::AlignHCenter);
    stateColumn->addStretch(1);

    m_body = new QStackedWidget;
    m_body->addWidget(m_rowsArea);
    m_body->addWidget(states);
    column->addWidget(m_body, 1);

    TableFrame::Options frame;
    frame.height = SidewaysStrip::Height::Fill;
    frame.bar =
        kind == Kind::SidewaysWithBars ? SidewaysStrip::Bar::Shown : SidewaysStrip::Bar::Hidden;
    frame.minimumTableWidth = kind == Kind::Wide ? 0 : kSidewaysWidth;
    if (kind != Kind::Wide) table->setMaximumWidth(kSidewaysWidth);
    m_frame = new TableFrame(table, frame);
    m_frame->strip()->setObjectName(u"invoiceSideways"_s);
    m_frame->strip()->setStyleSheet(u"QScrollArea { background: white; }"_s);
    outer->addWidget(m_frame, 1);

    if (m_controller) {
        connect(m_controller, &InvoiceController::listChanged, this, &InvoiceTable::refresh);
        connect(m_controller, &InvoiceController::selectionChanged, this, &InvoiceTable::syncTicks);
    }
    refresh();
}

QScrollArea* InvoiceTable::sidewaysArea() const {
    return m_frame->strip();
}

void InvoiceTable::fitWidth() {
    // The tablet and phone tables keep their width; the desktop one grows to what its rows need.
    if (m_kind != Kind::Wide) return;
    int width = m_header->wholeWidth();
    for (const RowParts& parts : std::as_const(m_rows))
        if (parts.row) width = std::max(width, parts.row->wholeWidth());
    // The rows' scroll bar, when a page needs it, takes its room beside them.
    m_frame->setMinimumTableWidth(width +
                                  m_rowsArea->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

Tablerowshell* InvoiceTable::buildHeader() {
    m_headerTick = new InventoryTickBox(false);
    m_headerTick->setObjectName(u"headerTick"_s);
    QPointer<InvoiceController> controller = m_controller;
    connect(m_headerTick, &InventoryTickBox::toggled, this, [controller](bool ticked) {
        if (controller) controller->toggleAll(ticked);
    });
    Tablerowshell::Cells cells;
    cells.leading = m_headerTick;
    cells.main = headerText(u"Invoice ID"_s);
    const QStringList titles{u"Amount"_s, u"Customer"_s, u"Issue Date"_s, u"Due Date"_s, u"Performed by"_s};
    for (int i = 0; i < titles.size(); ++i) cells.cells[size_t(i)] = headerText(titles[i]);
    cells.cells[6] = headerText(u"Date Added"_s);
    cells.cells[7] = headerText(u"Status"_s);
    cells.trailing = headerText(u"Action"_s);
    cells.background = QColor::fromRgba(0xFFF0F4FF);
    auto* header = new Tablerowshell(cells);
    header->setObjectName(u"invoiceHeader"_s);
    header->setMinimumHeight(52);
    return header;
}

InvoiceTable::RowParts InvoiceTable::buildRow(const Invoicemodel& invoice) {
    QPointer<InvoiceController> controller = m_controller;
    const QString id = QString::number(invoice.id);
    auto* tick = new InventoryTickBox(controller && controller->isSelected(id));
    connect(tick, &InventoryTickBox::toggled, this, [controller, id](bool ticked) {
        if (controller) controller->toggle(id, ticked);
    });

    const QColor normal = QColor::fromRgb(0x344054);
    const QColor danger = QColor::fromRgb(0xF04438);
    RowActionsMenu::Options menu;
    menu.view = {u"View Invoice"_s, KitIcons::material(KitIcons::Glyph::visibility, normal), [controller, invoice] {
                     if (controller) controller->viewInvoice(invoice);
                 }};
    menu.edit = {u"Update Payment"_s, KitIcons::material(KitIcons::Glyph::upload, normal), [controller, invoice] {
                     if (controller) controller->openUpdateInvoice(invoice);
                 }};
    menu.updateStock = {u"Send Reminder"_s, KitIcons::material(KitIcons::Glyph::download, normal),
                        [controller, invoice] {
                            if (controller) controller->sendReminder(invoice);
                        }};
    menu.remove = {u"Delete Invoice"_s, KitIcons::material(KitIcons::Glyph::deleteOutline, danger),
                   [controller, invoice] { InvoiceListActions::_confirmDeleteInvoice(controller, invoice); }};
    menu.minMenuWidth = 210;
    auto* actions = new RowActionsMenu(menu);
    actions->setObjectName(u"rowMenu"_s);

    const QStringList texts = cellTexts(invoice);
    Tablerowshell::Cells cells;
    cells.leading = tick;
    cells.main = wholeCellText(texts[0]);
    // Amount, customer, issue date, due date, performed by: the name and the contact may be cut.
    for (int i = 0; i < 5; ++i)
        cells.cells[size_t(i)] =
            i == 1 || i == 4 ? cellText(texts[i + 1]) : wholeCellText(texts[i + 1]);
    cells.cells[6] = wholeCellText(texts[6]);
    cells.cells[7] = statusPillFromStatus(invoice.paymentStatus());
    cells.trailing = actions;
    auto* row = new Tablerowshell(cells);
    row->setObjectName(u"invoiceRow"_s);
    return {row, tick, actions, id};
}

void InvoiceTable::refresh() {
    // Rows go later: a row's own menu may be what asked for this refresh.
    while (m_rowsColumn->count() > 1) {
        QLayoutItem* item = m_rowsColumn->takeAt(0);
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_rows.clear();
    if (m_controller && m_controller->isLoading()) {
        m_state = BodyState::Loading;
    } else if (!m_controller || m_controller->pagedInvoices().isEmpty()) {
        m_state = BodyState::Empty;
    } else {
        m_state = BodyState::Rows;
        int at = 0;
        for (const Invoicemodel& invoice : m_controller->pagedInvoices()) {
            if (at > 0) m_rowsColumn->insertWidget(at++, divider());
            RowParts parts = buildRow(invoice);
            m_rowsColumn->insertWidget(at++, parts.row);
            m_rows.append(parts);
        }
        m_rowsArea->verticalScrollBar()->setValue(0);
    }
    m_body->setCurrentIndex(m_state == BodyState::Rows ? 0 : 1);
    m_spinner->setVisible(m_state == BodyState::Loading);
    m_empty->setVisible(m_state == BodyState::Empty);
    fitWidth();
    syncTicks();
}

void InvoiceTable::syncTicks() {
    if (!m_controller) return;
    for (const RowParts& parts : std::as_const(m_rows))
        if (parts.tick) parts.tick->setTicked(m_controller->isSelected(parts.id));
    m_headerTick->setTicked(m_controller->allSelected());
}

void InvoiceTable::setFooter(QWidget* footer) {
    m_gridColumn->addWidget(footer);
}

Tablerowshell* InvoiceTable::row(int index) const { return m_rows.value(index).row; }
RowActionsMenu* InvoiceTable::rowMenu(int index) const { return m_rows.value(index).menu; }
InventoryTickBox* InvoiceTable::rowTick(int index) const { return m_rows.value(index).tick; }
