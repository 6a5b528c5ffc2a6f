/*
 * Shows the controller's current page of invoices as a table that can scroll sideways, or a
 * loading, empty or failure state in its place. `refresh` is the centre: it picks the state,
 * refills a pool of reused rows, switches the body and lines up the columns. Selection and payment
 * signals take shorter paths that touch only the tick boxes or the menus. User actions go back to
 * the controller, directly or through the delete confirmation, and the table changes when the
 * controller signals. Header and rows share one `m_columns`, which must exist before either is
 * built.
 */
#include "views/invoice/widgets/invoice_table.h"

#include "controllers/invoice/invoice_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/load_failure_panel.h"
#include "custom/widgets/progress_circle.h"
#include "custom/widgets/row_actions_menu.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/table_divider.h"
#include "custom/widgets/table_frame.h"
#include "custom/widgets/table_rows_area.h"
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
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

ElidedLabel* headerText(const QString& text) {
    auto* label = Tablerowshell::text(text);
    label->setFont(KitFont::inter(12, QFont::Medium));
    label->setColor(QColor::fromRgba(0xFF475467));
    label->setToolTip(ToolTipText::plain(text));
    return label;
}

ElidedLabel* cellText(const QString& text) {
    auto* label = Tablerowshell::text(text);
    label->setToolTip(ToolTipText::plain(text));
    return label;
}

}  // namespace

// The order of these texts is a contract: `fillRow` writes them by index into the labels that
// `buildRow` has placed in named columns. The status label comes last, after the label texts, and
// has a pill instead. `today` is passed in so that all rows of a refill are judged against the
// same day.
QStringList InvoiceTable::cellTexts(const Invoicemodel& i, const QDate& today) {
    const QString performedBy =
        i.customerPhoneNumber.isEmpty() ? i.customerEmail : i.customerPhoneNumber;
    return {u"#"_s + InvoiceController::formatInvoiceNo(i.id),
            InvoiceController::formatMoney(i.total()),
            i.customerName,
            InvoiceController::formatBackendDate(i.issueDate),
            InvoiceController::formatBackendDate(i.dueDate),
            performedBy,
            InvoiceController::formatBackendDate(i.issueDate),
            InvoiceStatusPill::lookFor(i.paymentStatusOn(today)).label};
}

// Builds every widget before connecting to the controller and ends with `refresh`, which uses
// nearly all of them: the rows area, the state widgets, the stacked body and the frame. The
// controller may be null; the table then shows "No invoices found".
InvoiceTable::InvoiceTable(InvoiceController* controller, Kind kind, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_kind(kind) {
    setObjectName(u"invoiceTable"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The customer keeps its share of the row; "Performed by" gives way first; the number,
    // amount, dates and pill show whole. The sixth cell is not given.
    using Holds = TableColumns::Kind;
    // The names given here are the keys under which `buildHeader` and `buildRow` hand in their
    // cells, so a renamed column has to change in all three places.
    Tablerowshell::Shape shape;
    shape.main = {u"number"_s, Holds::Whole};
    shape.cells = {{1, {u"amount"_s, Holds::Whole}},     {2, {u"customer"_s, Holds::Name}},
                   {3, {u"issueDate"_s, Holds::Whole}},  {4, {u"dueDate"_s, Holds::Whole}},
                   {5, {u"performedBy"_s, Holds::Text}}, {7, {u"dateAdded"_s, Holds::Whole}},
                   {8, {u"status"_s, Holds::Whole}}};
    // Keeps room at the start of every row for the tick box.
    shape.leading = InventoryTickBox::kSize;
    m_columns = Tablerowshell::columnsFor(shape, this);

    auto* table = new QWidget;
    table->setObjectName(u"invoiceTableGrid"_s);
    auto* column = new QVBoxLayout(table);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_rowsArea = new TableRowsArea(u"invoiceRows"_s);
    if (kind == Kind::SidewaysWithoutBars) m_rowsArea->hideBar();
    m_rowsColumn = m_rowsArea->rowsColumn();
    // Needs `m_columns` from above, since the header registers itself with it.
    m_header = buildHeader();
    column->addWidget(m_rowsArea->holdHeader(m_header));
    column->addWidget(new TableDivider);

    auto* states = new QWidget;
    states->setObjectName(u"invoiceState"_s);
    states->setStyleSheet(u"#invoiceState { background: white; }"_s);
    auto* statesOuter = new QVBoxLayout(states);
    statesOuter->setContentsMargins(0, 32, 0, 32);
    // The states keep to the part of the table in view (see fitStatesToView): a table wider than
    // its window would show them off to the side.
    m_stateBox = new QWidget;
    statesOuter->addWidget(m_stateBox, 1);
    auto* stateColumn = new QVBoxLayout(m_stateBox);
    stateColumn->setContentsMargins(24, 0, 24, 0);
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
    m_failure = new LoadFailurePanel(u"invoices"_s);
    stateColumn->addWidget(m_failure);
    // A press while a fetch is already running is ignored, so repeated presses do not start a
    // second one.
    connect(m_failure, &LoadFailurePanel::retryRequested, this, [this] {
        if (m_controller && !m_controller->isLoading()) m_controller->fetchInvoices();
    });
    stateColumn->addStretch(1);

    m_body = new QStackedWidget;
    // The order matters: `refresh` selects the rows as page 0 and the states as page 1.
    m_body->addWidget(m_rowsArea);
    m_body->addWidget(states);
    column->addWidget(m_body, 1);

    TableFrame::Options frame;
    frame.height = SidewaysStrip::Height::Fill;
    // The desktop table is as wide as its card; its columns share the card's width.
    frame.width = kind == Kind::Wide ? TableFrame::Width::Card : TableFrame::Width::AtLeast;
    frame.minimumTableWidth = kSidewaysWidth;
    // The same figure serves as minimum and maximum, so a sideways table keeps one width however
    // wide its window is.
    if (kind != Kind::Wide) table->setMaximumWidth(kSidewaysWidth);
    m_frame = new TableFrame(table, frame);
    m_frame->strip()->setObjectName(u"invoiceSideways"_s);
    m_frame->strip()->setStyleSheet(u"QScrollArea { background: white; }"_s);
    // The width the states must fit is the viewport's, not the table's, so the viewport's resizes
    // are the ones watched.
    m_frame->strip()->viewport()->installEventFilter(this);
    outer->addWidget(m_frame, 1);

    const QColor normal = QColor::fromRgb(0x344054);
    const QColor danger = QColor::fromRgb(0xF04438);
    // These entries carry texts and icons but no actions. Every row's menu starts from this look,
    // and `menuFor` adds the actions for its invoice to a copy.
    m_menuLook.view = {
        u"View Invoice"_s, KitIcons::material(KitIcons::Glyph::visibility, normal), {}};
    m_menuLook.edit = {
        u"Update Payment"_s, KitIcons::material(KitIcons::Glyph::upload, normal), {}};
    m_menuLook.extra = {
        u"Send Reminder"_s, KitIcons::material(KitIcons::Glyph::download, normal), {}};
    m_menuLook.remove = {
        u"Delete Invoice"_s, KitIcons::material(KitIcons::Glyph::deleteOutline, danger), {}};
    m_menuLook.minMenuWidth = 210;

    // Each signal gets the smallest update that answers it: a changed list refills everything, a
    // changed selection only sets ticks, and a changed payment only renews the menus, leaving the
    // scroll position alone.
    if (m_controller) {
        connect(m_controller, &InvoiceController::listChanged, this, &InvoiceTable::refresh);
        connect(m_controller, &InvoiceController::selectionChanged, this, &InvoiceTable::syncTicks);
        connect(m_controller, &InvoiceController::paymentChanged, this, &InvoiceTable::syncMenus);
    }
    refresh();
}

// The event is passed on after the width is adjusted, so the viewport still handles its own
// resize.
bool InvoiceTable::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == m_frame->strip()->viewport())
        fitStatesToView();
    return QWidget::eventFilter(watched, event);
}

// The box gets a fixed width because its parent is as wide as the whole table. With a 600-pixel
// view on a wider table the box is 600 wide and its message is centred in what the user sees.
void InvoiceTable::fitStatesToView() {
    m_stateBox->setFixedWidth(std::max(0, m_frame->strip()->viewport()->width()));
}

QScrollArea* InvoiceTable::sidewaysArea() const {
    return m_frame->strip();
}

QScrollArea* InvoiceTable::rowsArea() const {
    return m_rowsArea;
}

// Only shown rows are passed on: hidden rows of the pool still hold the texts of an earlier page
// and would widen columns for nothing.
void InvoiceTable::lineUpColumns() {
    // The header and every row take what the rows shown now need (see TableColumns).
    QList<const WeightedRow*> shown;
    shown.reserve(m_rows.shownCount());
    for (int i = 0; i < m_rows.shownCount(); ++i) shown.append(m_rows[i].row);
    m_columns->lineUp(shown);
}

// Must run after `m_columns` is set. The tick box passes its new state to `toggleAll`, and
// `syncTicks` later sets it from what the controller reports.
Tablerowshell* InvoiceTable::buildHeader() {
    m_headerTick = new InventoryTickBox(false);
    m_headerTick->setObjectName(u"headerTick"_s);
    QPointer<InvoiceController> controller = m_controller;
    connect(m_headerTick, &InventoryTickBox::toggled, this, [controller](bool ticked) {
        if (controller) controller->toggleAll(ticked);
    });
    Tablerowshell::NamedCells cells;
    cells.leading = m_headerTick;
    const QList<std::pair<QString, QString>> titles{
        {u"number"_s, u"Invoice ID"_s},    {u"amount"_s, u"Amount"_s},
        {u"customer"_s, u"Customer"_s},    {u"issueDate"_s, u"Issue Date"_s},
        {u"dueDate"_s, u"Due Date"_s},     {u"performedBy"_s, u"Performed by"_s},
        {u"dateAdded"_s, u"Date Added"_s}, {u"status"_s, u"Status"_s},
        {u"action"_s, u"Action"_s}};
    for (const auto& [column, title] : titles) cells.cells.append({column, headerText(title)});
    cells.background = QColor::fromRgba(0xFFF0F4FF);
    auto* header = new Tablerowshell(m_columns, cells);
    header->setObjectName(u"invoiceHeader"_s);
    header->setMinimumHeight(52);
    // Makes the header take part in the column widths along with the rows.
    m_columns->setHeader(header);
    return header;
}

// Builds the menu for one invoice. The actions may run long after this call, so they hold the
// controller through a QPointer and share ownership of the invoice copy; neither depends on the
// table's list staying as it is. The result has to be renewed when the invoice's payment starts or
// ends, which `syncMenus` does.
RowActionsMenu::Options InvoiceTable::menuFor(const Invoicemodel& invoice) const {
    RowActionsMenu::Options menu = m_menuLook;
    QPointer<InvoiceController> controller = m_controller;
    // One copy of the invoice for all the entries; an open menu keeps the one it was opened with.
    const auto shared = std::make_shared<const Invoicemodel>(invoice);
    menu.view.action = [controller, shared] {
        if (controller) controller->viewInvoice(*shared);
    };
    menu.edit.action = [controller, shared] {
        if (controller) controller->openUpdateInvoice(*shared);
    };
    menu.extra.action = [controller, shared] {
        if (controller) controller->sendReminder(*shared);
    };
    // While a payment of the invoice is on its way, its deletion is not offered.
    if (controller && controller->isPaying(invoice.id)) return menu;
    // The task is not awaited: a QCoro task starts at once and runs on by itself. It receives its
    // own copy of the invoice, so it does not need the menu entry to live on.
    menu.remove.action = [controller, shared] {
        InvoiceListActions::_confirmDeleteInvoice(controller, *shared);
    };
    return menu;
}

// Renews only the menu options, chiefly so that the delete entry follows `isPaying`. Row and
// invoice are paired by index, and the loop stops at the shorter of the two in case the page and
// the rows differ in length. In the other states no rows are shown, so there is nothing to do.
void InvoiceTable::syncMenus() {
    if (!m_controller || m_state != BodyState::Rows) return;
    const QList<Invoicemodel>& page = m_controller->pagedInvoices();
    for (int i = 0; i < m_rows.shownCount() && i < page.size(); ++i)
        m_rows[i].menu->setOptions(menuFor(page[i]));
}

// Makes an empty row for a position, not for an invoice: the same row later shows whatever invoice
// stands at `index`. Everything that belongs to an invoice is therefore set in `fillRow`.
InvoiceTable::RowParts InvoiceTable::buildRow(int index) {
    RowParts parts;
    // The first row needs no divider because the header already has one beneath it.
    if (index > 0) parts.divider = new TableDivider;
    parts.tick = new InventoryTickBox(false);
    // The id is looked up when the box is toggled. If the row at index 3 was first filled with
    // invoice 12 and now shows 40, the toggle goes to "40". The index check leaves out a row that
    // is no longer shown.
    connect(parts.tick, &InventoryTickBox::toggled, this, [this, index](bool ticked) {
        if (m_controller && index < m_rows.shownCount())
            m_controller->toggle(m_rows[index].id, ticked);
    });
    parts.menu = new RowActionsMenu(m_menuLook);
    parts.menu->setObjectName(u"rowMenu"_s);
    // The loop variable is a reference to the pointer, so the new label lands in `parts.texts`
    // itself.
    for (ElidedLabel*& text : parts.texts) text = cellText(QString());
    parts.status = statusPillFromStatus(QString());

    // The texts stand in the order of `cellTexts`.
    Tablerowshell::NamedCells cells;
    cells.leading = parts.tick;
    // These names index `parts.texts`, so both need the same length and order.
    const std::array<QString, 7> textColumns{u"number"_s,    u"amount"_s,  u"customer"_s,
                                             u"issueDate"_s, u"dueDate"_s, u"performedBy"_s,
                                             u"dateAdded"_s};
    for (size_t i = 0; i < textColumns.size(); ++i)
        cells.cells.append({textColumns[i], parts.texts[i]});
    cells.cells.append({u"status"_s, parts.status});
    cells.cells.append({u"action"_s, parts.menu});
    parts.row = new Tablerowshell(m_columns, cells);
    parts.row->setObjectName(u"invoiceRow"_s);
    return parts;
}

// Puts an invoice into a row that may have shown another one before, so each part has to be set
// again or compared; anything left out would keep the earlier invoice's value.
void InvoiceTable::fillRow(RowParts& parts, const Invoicemodel& invoice, const QDate& today) {
    // Set before the tick below, which asks the controller about this id.
    parts.id = QString::number(invoice.id);
    parts.tick->setTicked(m_controller && m_controller->isSelected(parts.id));
    const QStringList texts = cellTexts(invoice, today);
    for (size_t i = 0; i < parts.texts.size(); ++i) {
        ElidedLabel* label = parts.texts[i];
        // An unchanged text is skipped together with its tool tip, which is always made from the
        // same text.
        if (label->text() == texts[qsizetype(i)]) continue;
        label->setText(texts[qsizetype(i)]);
        label->setToolTip(ToolTipText::plain(texts[qsizetype(i)]));
    }
    InvoiceStatusPill::apply(parts.status,
                             InvoiceStatusPill::lookFor(invoice.paymentStatusOn(today)));
    // A menu left open belongs to what the row showed before.
    if (KitMenu* open = parts.menu->menu()) open->close();
    // Set on every refill even if all texts are equal, because the actions hold a copy of the
    // invoice.
    parts.menu->setOptions(menuFor(invoice));
}

// The tests for the state run in order of precedence. Loading wins over everything, so rows are
// hidden during a fetch. A failure takes over the body only when no invoices are held; with
// earlier ones still there, their page stays up. An empty page counts as "Empty" only after both.
void InvoiceTable::refresh() {
    const QList<Invoicemodel> none;
    const QList<Invoicemodel>& page = m_controller ? m_controller->pagedInvoices() : none;
    if (m_controller && m_controller->isLoading())
        m_state = BodyState::Loading;
    else if (m_controller && m_controller->loadState() == LoadState::Failed &&
             m_controller->allInvoices().isEmpty())
        m_state = BodyState::Failed;  // not "No invoices found": nothing was read
    else if (page.isEmpty())
        m_state = BodyState::Empty;
    else
        m_state = BodyState::Rows;
    // Outside the rows state the count is 0, which hides every row while keeping it for reuse.
    const qsizetype count = m_state == BodyState::Rows ? page.size() : 0;
    // New rows are made only the first time a page is this long; after that the rows are filled
    // in place, and shown or hidden once they hold their invoice.
    m_rows.reserve(
        m_rowsColumn, count, [this](int index) { return buildRow(index); }, true);
    // The statuses of one refill are those of one day.
    const QDate today = QDate::currentDate();
    // Filling comes before `show`, so a row never appears with the invoice it held earlier.
    for (qsizetype i = 0; i < count; ++i) fillRow(m_rows[i], page[i], today);
    m_rows.show(count, [](RowParts& parts) {
        // A menu left open goes with the invoice its row no longer shows.
        if (KitMenu* open = parts.menu->menu()) open->close();
    });
    // Any change of the list brings the view back to its first row.
    if (m_state == BodyState::Rows) m_rowsArea->verticalScrollBar()->setValue(0);
    // Read before the body is switched, because hiding the button takes its focus away.
    const bool retryHadFocus = m_failure->retryButton()->hasFocus();
    m_body->setCurrentIndex(m_state == BodyState::Rows ? 0 : 1);
    if (m_state != BodyState::Rows) {
        // The state stands at the table's start, in view.
        m_frame->strip()->horizontalScrollBar()->setValue(0);
        fitStatesToView();
    }
    // At most one of the three is visible; in the rows state all are hidden along with their page.
    m_spinner->setVisible(m_state == BodyState::Loading);
    m_empty->setVisible(m_state == BodyState::Empty);
    m_failure->setVisible(m_state == BodyState::Failed);
    // The failed state is reached only with a controller, so no null check is needed here.
    if (m_state == BodyState::Failed) m_failure->setFailure(m_controller->loadError());
    // "Retry" pressed: the focus stays with the list rather than going nowhere.
    if (retryHadFocus && m_state != BodyState::Failed) setFocus(Qt::OtherFocusReason);
    // Comes after filling and showing, as the widths depend on the final texts and on which rows
    // are shown.
    lineUpColumns();
    // The rows' ticks are already right after `fillRow`; this brings the header's tick up to date
    // as well.
    syncTicks();
}

// Reads the selection back from the controller instead of deriving it from the boxes, so the
// header's tick follows `allSelected` and not merely the rows in view.
void InvoiceTable::syncTicks() {
    if (!m_controller) return;
    for (int i = 0; i < m_rows.shownCount(); ++i)
        m_rows[i].tick->setTicked(m_controller->isSelected(m_rows[i].id));
    m_headerTick->setTicked(m_controller->allSelected());
}

// A height of 0 or less hands the pager to the frame as it is. A positive height wraps it in a
// white footer, with a divider on top and a line of exactly that height, so the whole footer is
// taller by the divider. The wrapped pager becomes a child of the footer.
void InvoiceTable::setPager(QWidget* pager, int height) {
    if (height <= 0) {
        m_frame->setPager(pager);
        return;
    }
    auto* band = new QWidget;
    band->setObjectName(u"invoiceFooter"_s);
    band->setAttribute(Qt::WA_StyledBackground);
    band->setStyleSheet(u"#invoiceFooter { background: white; }"_s);
    auto* column = new QVBoxLayout(band);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new TableDivider);
    auto* line = new QWidget;
    line->setFixedHeight(height);
    auto* centred = new QVBoxLayout(line);
    centred->setContentsMargins(0, 0, 0, 0);
    // Only the vertical alignment is given, so the pager keeps the full width of the line while
    // standing at its middle.
    centred->addWidget(pager, 0, Qt::AlignVCenter);
    column->addWidget(line);
    m_frame->setPager(band);
}

// Gives null for an index without a shown row, as do the two methods below. The row is reused by
// later refills, so a pointer kept by the caller may come to show another invoice.
Tablerowshell* InvoiceTable::row(int index) const {
    const RowParts* parts = m_rows.shown(index);
    return parts ? parts->row : nullptr;
}

RowActionsMenu* InvoiceTable::rowMenu(int index) const {
    const RowParts* parts = m_rows.shown(index);
    return parts ? parts->menu : nullptr;
}

InventoryTickBox* InvoiceTable::rowTick(int index) const {
    const RowParts* parts = m_rows.shown(index);
    return parts ? parts->tick : nullptr;
}
