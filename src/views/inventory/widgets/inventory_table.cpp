/*
 * Shows the controller's current page of products as rows of cells, or a panel for the loading,
 * failed and empty states. Changes of products, filters or loading ask m_refill for a refill,
 * which runs refresh(): it settles on a state, or fills the row widgets in place and lines up the
 * columns. m_rows only grows, and m_shown tells how many rows at its front hold current products;
 * the rest are hidden spares. Selection and pending changes take a shorter way and touch only
 * ticks or menus. The accessors at the end call m_refill->now() before they read, so that they
 * answer for the current products.
 */
#include "views/inventory/widgets/inventory_table.h"

#include "helpers/money_format.h"

#include "controllers/inventory/inventory_controller.h"
#include "custom/widgets/app_color.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/kit_menu.h"
#include "custom/widgets/load_failure_panel.h"
#include "custom/widgets/progress_circle.h"
#include "custom/widgets/row_actions_menu.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/table_divider.h"
#include "custom/widgets/table_frame.h"
#include "custom/widgets/table_refill.h"
#include "custom/widgets/table_rows_area.h"
#include "custom/widgets/tablerowshell.h"
#include "platform/widgets/kept_picture.h"
#include "platform/widgets/kept_text.h"
#include "platform/widgets/navigator.h"
#include "views/inventory/widgets/product_pills.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace InventoryCells {
QString price(double unitPrice) {
    return MoneyFormat::whole(unitPrice);
}

// A product with no creation date, or an invalid one, gets an empty cell.
QString dateAdded(const Product& product) {
    // The date part of the ISO form, written without the time after it.
    if (!product.createdAt || !product.createdAt->isValid()) return {};
    return product.createdAt->date().toString(Qt::ISODate);
}
}  // namespace InventoryCells

// ---------------------------------------------------------------- tick box

InventoryTickBox::InventoryTickBox(bool ticked, QWidget* parent)
    : QWidget(parent), m_ticked(ticked) {
    setObjectName(u"rowTick"_s);
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
}

// Emits nothing, unlike a click. Filling a row or syncing the ticks can therefore set a box
// without reporting a selection back to the controller.
void InventoryTickBox::setTicked(bool ticked) {
    if (m_ticked == ticked) return;
    m_ticked = ticked;
    update();
}

// A release outside the box does not count, so a press can be called off by dragging away. The box
// flips at once; when the controller then reports a changed selection, syncTicks() sets it to what
// the controller holds.
void InventoryTickBox::mouseReleaseEvent(QMouseEvent* event) {
    if (m_inert || event->button() != Qt::LeftButton ||
        !rect().contains(event->position().toPoint()))
        return;
    m_ticked = !m_ticked;
    update();
    Q_EMIT toggled(m_ticked);
}

void InventoryTickBox::paintEvent(QPaintEvent*) {
    // Every row has a box, and a refilled page repaints them all: each look is drawn once.
    const qreal ratio = devicePixelRatioF();
    // The key has to name everything the drawing depends on: tick, size and pixel ratio. Anything
    // drawBox() comes to depend on besides these must join it, or a picture kept for another look
    // would be drawn.
    const QString key = QStringLiteral("ovra-tick-box %1 %2x%3@%4")
                            .arg(int(m_ticked))
                            .arg(width())
                            .arg(height())
                            .arg(ratio);
    const QPixmap picture =
        keptPicture(key, size(), ratio, [this](QPainter& painter) { drawBox(painter); });
    QPainter p(this);
    p.drawPixmap(0, 0, picture);
}

void InventoryTickBox::drawBox(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side: a 1-wide outline is centred on its path, so it then fills the
    // outermost pixels instead of being cut at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_ticked) {
        p.setPen(Qt::NoPen);
        p.setBrush(AppColor::primaryColor);
        p.drawRoundedRect(box, 4, 4);
        QPen pen(Qt::white, 2);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        // These points are fixed and do not scale with the box, so a change of kSize needs a new
        // set.
        p.drawPolyline(QPolygonF{{4.5, 9.5}, {7.5, 12.5}, {13.5, 5.5}});
    } else {
        p.setPen(QPen(QColor::fromRgba(0xFFD0D5DD), 1));
        p.setBrush(Qt::white);
        p.drawRoundedRect(box, 4, 4);
    }
}

// ---------------------------------------------------------------- table

namespace {

ElidedLabel* headerText(const QString& text) {
    ElidedLabel* label = Tablerowshell::text(text);
    label->setFont(KitFont::inter(12, QFont::DemiBold));
    label->setColor(QColor::fromRgba(0xFF475467));
    return label;
}
}  // namespace

// The order of building matters. The header and the rows are made on m_columns, rows take their
// first menu from m_menuLook, and refresh() at the end needs the rows area, the body and the state
// panel in place.
InventoryTable::InventoryTable(InventoryController* controller, Options options, QWidget* parent)
    : QWidget(parent), m_controller(controller), m_options(options) {
    setObjectName(u"inventoryTable"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The product's name keeps its share of the row; the vendor, SKU and category give way first;
    // the quantity, price, date and pills show whole.
    using Kind = TableColumns::Kind;
    Tablerowshell::Shape shape;
    // The name gives way after the picture and the gap before it.
    shape.main = {u"product"_s, Kind::Name, 28 + 6};
    // The column names are the keys under which buildHeader() and buildRow() hand in their cells,
    // so a renamed column has to be renamed in all three places.
    shape.cells = {{1, {u"vendor"_s, Kind::Text}},     {2, {u"sku"_s, Kind::Text}},
                   {3, {u"category"_s, Kind::Text}},   {4, {u"quantity"_s, Kind::Whole}},
                   {5, {u"stock"_s, Kind::Whole}},     {6, {u"price"_s, Kind::Whole}},
                   {7, {u"dateAdded"_s, Kind::Whole}}, {8, {u"status"_s, Kind::Whole}}};
    shape.leading = InventoryTickBox::kSize;
    m_columns = Tablerowshell::columnsFor(shape, this);

    // The table proper: header, divider and the scrolling rows.
    auto* table = new QWidget;
    table->setObjectName(u"inventoryTableGrid"_s);
    auto* tableColumn = new QVBoxLayout(table);
    tableColumn->setContentsMargins(0, 0, 0, 0);
    tableColumn->setSpacing(0);
    m_rowsArea = new TableRowsArea(u"inventoryRows"_s);
    m_rowsColumn = m_rowsArea->rowsColumn();
    m_header = buildHeader();
    tableColumn->addWidget(m_rowsArea->holdHeader(m_header));
    tableColumn->addWidget(new TableDivider);

    const QColor normal = QColor::fromRgb(0x344054);
    const QColor danger = QColor::fromRgb(0xF04438);
    // Texts and icons are made once, with no actions yet. menuFor() copies this for a product and
    // adds the actions, so filling a row makes no icons.
    m_menuLook.view = {u"View product"_s, KitIcons::material(0xE417, normal), {}};
    m_menuLook.edit = {u"Edit product"_s, KitIcons::material(KitIcons::Glyph::edit, normal), {}};
    m_menuLook.extra = {
        u"Update stock"_s, KitIcons::material(KitIcons::Glyph::inventory2, normal), {}};
    m_menuLook.deactivate = {
        u"Deactivate product"_s, KitIcons::material(KitIcons::Glyph::block, danger), {}};
    m_menuLook.activate = {u"Activate product"_s, KitIcons::material(0xE92D, normal), {}};
    m_menuLook.remove = {
        u"Delete product"_s, KitIcons::material(KitIcons::Glyph::deleteOutline, danger), {}};
    m_menuLook.minMenuWidth = 210;

    m_statePanel = buildStatePanel();
    m_body = new QStackedWidget;
    m_body->setObjectName(u"inventoryBody"_s);

    TableFrame::Options frame;
    frame.height = SidewaysStrip::Height::Fill;
    // In both branches the rows are page 0 of m_body and the state panel page 1, which showState()
    // relies on. Sideways, page 0 is the whole framed table, so the header disappears while a
    // state shows; otherwise m_body sits under the header, which stays.
    if (m_options.sideways) {
        // The states stand outside the strip, over the whole width of the card.
        tableColumn->addWidget(m_rowsArea, 1);
        frame.minimumTableWidth = kMinSidewaysWidth;
        m_frame = new TableFrame(table, frame);
        m_body->addWidget(m_frame);
        m_body->addWidget(m_statePanel);
        outer->addWidget(m_body, 1);
    } else {
        m_body->addWidget(m_rowsArea);
        m_body->addWidget(m_statePanel);
        tableColumn->addWidget(m_body, 1);
        // The desktop table is as wide as its card; its columns share the card's width.
        frame.width = TableFrame::Width::Card;
        m_frame = new TableFrame(table, frame);
        outer->addWidget(m_frame, 1);
    }
    m_frame->strip()->setObjectName(u"inventorySideways"_s);

    // The three signals connected below only ask for a refill. Selection and pending changes go
    // straight to their sync methods, which step back when a refill is due anyway.
    m_refill = new TableRefill(this, [this] { refresh(); });
    if (m_controller) {
        for (auto changed :
             {&InventoryController::productsChanged, &InventoryController::filtersChanged,
              &InventoryController::loadingChanged})
            connect(m_controller, changed, m_refill, &TableRefill::request);
        connect(m_controller, &InventoryController::selectionChanged, this,
                &InventoryTable::syncTicks);
        connect(m_controller, &InventoryController::changingChanged, this,
                &InventoryTable::syncMenus);
    }
    refresh();
    // The refresh above made only the rows its page needed. A timer of interval 0 fires once per
    // turn of the event loop and makes the others up to a full page.
    if (m_rows.size() < InventoryController::pageSize) {
        m_rowMaker = new QTimer(this);
        connect(m_rowMaker, &QTimer::timeout, this, &InventoryTable::makeRowAhead);
        m_rowMaker->start(0);
    }
}

Tablerowshell* InventoryTable::buildHeader() {
    auto* tick = new InventoryTickBox(false);
    tick->setObjectName(u"headerTick"_s);
    tick->setInert(true);
    // The box's constructor sets a pointing hand, which would promise a click that an inert box
    // ignores.
    tick->setCursor(Qt::ArrowCursor);
    Tablerowshell::NamedCells cells;
    cells.leading = tick;
    const QList<std::pair<QString, QString>> titles{
        {u"product"_s, u"Product"_s},   {u"vendor"_s, u"Vendor"_s},
        {u"sku"_s, u"Product SKU"_s},   {u"category"_s, u"Category"_s},
        {u"quantity"_s, u"Quantity"_s}, {u"stock"_s, u"Stock"_s},
        {u"price"_s, u"Price"_s},       {u"dateAdded"_s, u"Date Added"_s},
        {u"status"_s, u"Status"_s},     {u"action"_s, u"Action"_s}};
    for (const auto& [column, title] : titles) cells.cells.append({column, headerText(title)});
    cells.background = QColor::fromRgba(0xFFF0F4FF);
    auto* header = new Tablerowshell(m_columns, cells);
    header->setObjectName(u"inventoryHeader"_s);
    // lineUp() is later given the product rows alone, so the columns have to learn of the header
    // here for its titles to count.
    m_columns->setHeader(header);
    return header;
}

// Builds the menu of one product from the shared look. The actions may run long after the row was
// filled, so they hold a QPointer to the controller and check it, and own their product instead of
// pointing into a page list that is gone by then.
RowActionsMenu::Options InventoryTable::menuFor(const Product& product) const {
    RowActionsMenu::Options menu = m_menuLook;
    QPointer<InventoryController> controller = m_controller;
    // One copy of the product for all the entries; an open menu keeps the one it was opened with.
    const auto shared = std::make_shared<const Product>(product);
    // The details page is passed the id alone, while the edit and stock pages are passed the whole
    // product.
    menu.view.action = [id = product.id] {
        Navigator::instance().toNamed(u"/inventory/product_details"_s, id);
    };
    menu.edit.action = [shared] {
        Navigator::instance().toNamed(u"/inventory/edit_product"_s, QVariant::fromValue(*shared));
    };
    menu.extra.action = [shared] {
        Navigator::instance().toNamed(u"/inventory/update_product"_s, QVariant::fromValue(*shared));
    };
    menu.isDeactivated = product.isDeactivated;
    // While a status change or a deletion of the product is on its way, neither is offered.
    if (controller && controller->isChanging(product.id)) return menu;
    menu.deactivate.action = [controller, shared] {
        if (controller) controller->handleDeactivate(*shared);
    };
    menu.activate.action = [controller, shared] {
        if (controller) controller->handleActivate(*shared);
    };
    menu.remove.action = [controller, shared] {
        if (controller) controller->handleDelete(*shared);
    };
    return menu;
}

// Runs when a change of a product begins or ends, so that its menu loses or regains the entries
// menuFor() withholds. The products are looked up afresh by id; a row whose product is no longer
// found keeps the menu it has.
void InventoryTable::syncMenus() {
    // Rows about to be refilled get their menus then.
    if (!m_controller || m_refill->isDue()) return;
    for (int i = 0; i < m_shown; ++i)
        if (const std::optional<Product> product = m_controller->getProductById(m_rows[i].id))
            m_rows[i].menu->setOptions(menuFor(*product));
}

// Makes the widgets of a row without a product; fillRow() gives them their content. The first row
// has no divider, so parts.divider is null there and has to be checked wherever it is used.
InventoryTable::RowParts InventoryTable::buildRow(int index) {
    RowParts parts;
    if (index > 0) parts.divider = new TableDivider;

    parts.tick = new InventoryTickBox(false);
    // The index is captured, not an id, because the same row shows different products over time;
    // the id is looked up when the click comes. An index stays right since rows are only added at
    // the end.
    connect(parts.tick, &InventoryTickBox::toggled, this, [this, index](bool ticked) {
        if (m_controller && index < m_shown) m_controller->toggleOne(m_rows[index].id, ticked);
    });
    parts.menu = new RowActionsMenu(m_menuLook);
    parts.menu->setObjectName(u"rowMenu"_s);
    parts.product = new ProductCell(QString(), QString(), m_options.imageRule);
    for (ElidedLabel** text : {&parts.vendor, &parts.sku, &parts.category, &parts.quantity,
                               &parts.price, &parts.dateAdded})
        *text = Tablerowshell::text(QString());
    // An empty product serves to create the pills; fillRow() applies the real looks.
    parts.stock = ProductPills::stockPill(Product());
    parts.status = ProductPills::statusPill(Product());

    Tablerowshell::NamedCells cells;
    cells.leading = parts.tick;
    cells.cells = {{u"product"_s, parts.product},   {u"vendor"_s, parts.vendor},
                   {u"sku"_s, parts.sku},           {u"category"_s, parts.category},
                   {u"quantity"_s, parts.quantity}, {u"stock"_s, parts.stock},
                   {u"price"_s, parts.price},       {u"dateAdded"_s, parts.dateAdded},
                   {u"status"_s, parts.status},     {u"action"_s, parts.menu}};
    parts.row = new Tablerowshell(m_columns, cells);
    parts.row->setObjectName(u"inventoryRow"_s);
    return parts;
}

// The row may still hold another product, so each part has to be set, even to an empty text: one
// left out would show the previous product's value. A missing vendor or barcode gives an empty
// cell, a missing quantity 0, and an empty image list an empty picture name.
void InventoryTable::fillRow(RowParts& parts, const Product& product) {
    parts.id = product.id;
    parts.tick->setTicked(m_controller && m_controller->isSelected(product.id));
    parts.product->setProduct(product.images.value(0), product.itemName);
    parts.vendor->setText(product.vendor.value_or(QString()));
    parts.sku->setText(product.barcode.value_or(QString()));
    parts.category->setText(product.category);
    parts.quantity->setText(QString::number(product.quantity.value_or(0)));
    parts.price->setText(InventoryCells::price(product.unitPrice));
    parts.dateAdded->setText(InventoryCells::dateAdded(product));
    ProductPills::apply(parts.stock, ProductPills::stockLook(product));
    ProductPills::apply(parts.status, ProductPills::statusLook(product));
    // A menu left open belongs to what the row showed before.
    if (KitMenu* open = parts.menu->menu()) open->close();
    parts.menu->setOptions(menuFor(product));
}

// Shows the first count rows and hides the rest: with 10 rows made and a count of 3, rows 0 to 2
// show and 3 to 9 are spare. The comparison is with isHidden(), not isVisible(), because the
// latter is also false when merely a parent is hidden. Rows already as wanted are not touched.
void InventoryTable::showRows(qsizetype count) {
    for (qsizetype i = 0; i < qsizetype(m_rows.size()); ++i) {
        const bool shown = i < count;
        RowParts& parts = m_rows[i];
        if (parts.divider && parts.divider->isHidden() == shown) parts.divider->setVisible(shown);
        if (parts.row->isHidden() == shown) parts.row->setVisible(shown);
        // A menu left open goes with the product its row no longer shows.
        if (KitMenu* open = parts.menu->menu(); open && !shown) open->close();
    }
    // Rows from here on keep the id and texts of an earlier product, so loops over current
    // products must stop at m_shown.
    m_shown = int(count);
}

// One column holds the widgets of all the states, and showState() picks those to be seen. The
// stretches at both ends keep whatever is visible in the middle of the height.
QWidget* InventoryTable::buildStatePanel() {
    auto* panel = new QWidget;
    panel->setObjectName(u"inventoryState"_s);
    // The selector by object name keeps the white background to the panel itself; a bare rule
    // would reach its children too.
    panel->setStyleSheet(u"#inventoryState { background: white; }"_s);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(24, 32, 24, 32);
    column->setSpacing(8);
    column->addStretch(1);

    m_spinner = new ProgressCircle(panel);
    m_spinner->setObjectName(u"inventoryLoading"_s);
    column->addWidget(m_spinner, 0, Qt::AlignHCenter);

    m_stateIcon = new QLabel;
    m_stateIcon->setObjectName(u"inventoryStateIcon"_s);
    m_stateIcon->setAlignment(Qt::AlignCenter);
    column->addWidget(m_stateIcon, 0, Qt::AlignHCenter);

    m_stateTitle = new QLabel;
    m_stateTitle->setObjectName(u"inventoryStateTitle"_s);
    m_stateTitle->setFont(KitFont::inter(16, QFont::DemiBold));
    m_stateTitle->setStyleSheet(u"color: #101828;"_s);
    m_stateTitle->setAlignment(Qt::AlignCenter);
    m_stateTitle->setWordWrap(true);
    column->addWidget(m_stateTitle);

    m_stateText = new QLabel;
    m_stateText->setObjectName(u"inventoryStateText"_s);
    m_stateText->setFont(KitFont::inter(13));
    m_stateText->setStyleSheet(u"color: #667085;"_s);
    m_stateText->setAlignment(Qt::AlignCenter);
    m_stateText->setWordWrap(true);
    column->addWidget(m_stateText);

    m_stateButton = new QPushButton;
    m_stateButton->setObjectName(u"inventoryStateButton"_s);
    m_stateButton->setCursor(Qt::PointingHandCursor);
    m_stateButton->setFont(KitFont::inter(13, QFont::DemiBold));
    m_stateButton->setFixedHeight(38);
    m_stateButton->setStyleSheet(
        u"QPushButton { background: %1; color: white; border: none; border-radius: 8px; "
        "padding: 0 16px; }"_s.arg(AppColor::primaryColor.name()));
    column->addSpacing(8);
    column->addWidget(m_stateButton, 0, Qt::AlignHCenter);
    // A failed load shows the lists' shared failure panel in place of the rest.
    m_failure = new LoadFailurePanel(u"products"_s);
    column->addWidget(m_failure);
    column->addStretch(1);
    connect(m_failure, &LoadFailurePanel::retryRequested, this, [this] {
        if (m_controller) m_controller->fetchProducts();
    });

    // The button is shown only in the empty state with filters active, where it resets the search
    // and the three filters. The table is not refreshed from here: the controller's signals bring
    // the refill.
    connect(m_stateButton, &QPushButton::clicked, this, [this] {
        if (!m_controller) return;
        if (m_state == BodyState::Empty) {
            m_controller->setSearch(QString());
            m_controller->filterCategory(u"all"_s);
            m_controller->filterStock(u"all"_s);
            m_controller->filterStatus(u"all"_s);
        }
    });
    return panel;
}

// Each widget of the panel is shown or hidden anew, so nothing is left over from the state before.
// For the rows it is enough to turn the page, since the panel is then out of sight.
void InventoryTable::showState(BodyState state) {
    m_state = state;
    if (state == BodyState::Rows) {
        m_body->setCurrentIndex(0);
        return;
    }
    m_body->setCurrentIndex(1);
    m_spinner->setVisible(state == BodyState::Loading);
    const bool empty = state == BodyState::Empty;
    m_stateIcon->setVisible(empty);
    m_stateTitle->setVisible(empty);
    m_stateText->setVisible(empty);
    // Hidden first and shown again below only when there are filters to clear.
    m_stateButton->setVisible(false);
    m_failure->setVisible(state == BodyState::Error);
    const QColor grey = QColor::fromRgba(0xFF98A2B3);
    if (state == BodyState::Error) {
        m_failure->setFailure(m_controller ? m_controller->errorMessage() : QString());
    } else if (empty) {
        m_stateIcon->setPixmap(
            KitIcons::material(KitIcons::Glyph::inventory2, grey, 40).pixmap(40, 40));
        // An empty page has two causes that need different advice: filters that match nothing, or
        // a list without products.
        if (m_controller && m_controller->hasActiveFilters()) {
            m_stateTitle->setText(u"No results found"_s);
            m_stateText->setText(u"Try changing your filters or search keyword."_s);
            m_stateButton->setText(u"Clear filters"_s);
            m_stateButton->setIcon(QIcon());
            m_stateButton->setVisible(true);
        } else {
            m_stateTitle->setText(u"No products yet"_s);
            m_stateText->setText(u"Add your first product to start managing inventory."_s);
        }
    }
}

// Chooses between the rows and a state. With fullStates a load shows the spinner and an empty page
// the empty panel; without it, a load goes on showing the controller's page and an empty page is
// simply no rows. A failure shows in both cases, but not while a new load is running.
void InventoryTable::refresh() {
    if (!m_controller) {
        showRows(0);
        showState(BodyState::Rows);
        return;
    }
    const bool loading = m_controller->isLoading();
    const bool failed = m_controller->listState() == LoadState::Failed;
    const bool fullStates = m_options.fullStates;
    std::optional<BodyState> state;
    if (fullStates && loading)
        state = BodyState::Loading;
    else if (failed && !loading)
        state = BodyState::Error;
    // Once a state is settled the page is not asked for, as none of its products would be shown.
    const QList<Product> page = state ? QList<Product>() : m_controller->pagedProducts();
    if (!state && page.isEmpty() && fullStates) state = BodyState::Empty;
    if (state) {
        showRows(0);
        showState(*state);
        return;
    }

    // Rows not made ahead are made now; after that the rows are filled in place, and shown or
    // hidden once they hold their product.
    while (m_rows.size() < page.size()) appendRow();
    for (qsizetype i = 0; i < page.size(); ++i) fillRow(m_rows[i], page[i]);
    showRows(page.size());
    // Each refill that ends in rows starts at the top, even when the same page comes again.
    m_rowsArea->verticalScrollBar()->setValue(0);
    showState(BodyState::Rows);
    // Has to come after showRows(), which sets the m_shown that the lining up reads.
    lineUpColumns();
}

// Adds one hidden row, preceded by its divider, at the end of the list. It stays hidden until
// showRows() counts it in, so a row made ahead is not seen empty.
void InventoryTable::appendRow() {
    RowParts parts = buildRow(int(m_rows.size()));
    const int at = m_rowsColumn->count() - 1;  // before the closing stretch
    if (parts.divider) {
        parts.divider->hide();
        m_rowsColumn->insertWidget(at, parts.divider);
    }
    parts.row->hide();
    // Counted again because the divider has moved the stretch. With 4 items the divider goes in at
    // 3; the count is then 5 and the row goes in at 4, still before the stretch.
    m_rowsColumn->insertWidget(m_rowsColumn->count() - 1, parts.row);
    m_rows.append(parts);
}

// With a page size of 10 and 4 rows made by the constructor's refresh, six turns add a row each
// and the seventh styles the state panel and stops the timer. A refresh in between may add rows
// too, so the size is checked at each turn.
void InventoryTable::makeRowAhead() {
    // One row per turn of the event loop, so that the page stays lively while the catalogue is on
    // its way, and the rows are made and styled before the first products come: making and
    // styling a page of rows at once would hold the first products back for tens of milliseconds.
    if (m_rows.size() >= InventoryController::pageSize) {
        // Last, the panel of the loading, failed and empty states is styled too: a reload would
        // otherwise style it as it first shows.
        m_statePanel->ensurePolished();
        m_rowMaker->stop();
        return;
    }
    appendRow();
    // Taken after the append, since a growing list may move its elements and leave an earlier
    // reference dangling.
    const RowParts& parts = m_rows.last();
    parts.row->ensurePolished();
    if (parts.divider) parts.divider->ensurePolished();
    if (m_rows.size() == 1) {
        // The row's fonts are loaded now too, and with them the font that draws the currency
        // sign, which the row's own fonts lack: the first products would wait for them.
        parts.row->sizeHint();
        KeptText::advance(parts.price->font(), InventoryCells::price(0));
    }
}

QScrollArea* InventoryTable::sidewaysArea() const {
    return m_frame->strip();
}

// Spare rows are left out: the texts they still hold from earlier products would otherwise claim
// width.
void InventoryTable::lineUpColumns() {
    // The header and every row take what the rows shown now need (see TableColumns).
    QList<const WeightedRow*> shown;
    shown.reserve(m_shown);
    for (int i = 0; i < m_shown; ++i) shown.append(m_rows[i].row);
    m_columns->lineUp(shown);
}

// Sets the ticks alone, without refilling a text or moving the scroll position as refresh() would.
void InventoryTable::syncTicks() {
    // Rows about to be refilled are ticked then.
    if (!m_controller || m_refill->isDue()) return;
    for (int i = 0; i < m_shown; ++i)
        m_rows[i].tick->setTicked(m_controller->isSelected(m_rows[i].id));
}

// Null for an index outside the rows now shown, even if a spare row exists there. The pointer
// leads into m_rows, so it should be used at once and not kept: a row appended later may move the
// elements.
const InventoryTable::RowParts* InventoryTable::shownRow(int index) const {
    m_refill->now();
    return index >= 0 && index < m_shown ? &m_rows[index] : nullptr;
}

InventoryTable::BodyState InventoryTable::bodyState() const {
    m_refill->now();
    return m_state;
}

int InventoryTable::rowCount() const {
    m_refill->now();
    return m_shown;
}

Tablerowshell* InventoryTable::row(int index) const {
    const RowParts* parts = shownRow(index);
    return parts ? parts->row : nullptr;
}

RowActionsMenu* InventoryTable::rowMenu(int index) const {
    const RowParts* parts = shownRow(index);
    return parts ? parts->menu : nullptr;
}

InventoryTickBox* InventoryTable::rowTick(int index) const {
    const RowParts* parts = shownRow(index);
    return parts ? parts->tick : nullptr;
}

// An empty id is the answer for an index at which no row is shown.
QString InventoryTable::rowProductId(int index) const {
    const RowParts* parts = shownRow(index);
    return parts ? parts->id : QString();
}
