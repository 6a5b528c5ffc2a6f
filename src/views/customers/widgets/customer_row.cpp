/*
 * Builds the cells of a customer row and the columns they line up with. The columns are made once
 * from a density and handed to the row, which fills them by key. Input goes outward: the tick box
 * calls the controller, and the menu button's signal is passed on as menuRequested for the owner
 * to open a menu. The row keeps its own copy of the customer, while the tick mark is read from the
 * controller's selected ids.
 */
#include "views/customers/widgets/customer_row.h"

#include "controllers/customers/customer_controller.h"
#include "custom/widgets/category_check_box.h"
#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/picture_name_cell.h"
#include "custom/widgets/status_pill.h"
#include "custom/widgets/table_columns.h"
#include "custom/widgets/ticked_columns.h"
#include "helpers/money_format.h"
#include "platform/widgets/tool_tip_text.h"
#include "views/customers/widgets/customer_avatar.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr char32_t kMoreHoriz = 0xE5D3;

ElidedLabel* cellText(const QString& name, const QString& text, const QFont& font,
                      const QColor& color) {
    auto* label = new ElidedLabel(text);
    label->setObjectName(name);
    label->setFont(font);
    label->setColor(color);
    // Stretches across its column but keeps its own height.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The whole text on hover, also when the column cuts it.
    if (!text.isEmpty()) label->setToolTip(ToolTipText::plain(text));
    return label;
}

// The pill carries the state in its text as well as its colours: greens for active, greys for
// inactive.
StatusPill* makeStatusPill(bool active) {
    auto* pill = active ? new StatusPill(u"Active"_s, QColor::fromRgba(0xFFECFDF3),
                                         QColor::fromRgba(0xFF027A48))
                        : new StatusPill(u"Inactive"_s, QColor::fromRgba(0xFFF2F4F7),
                                         QColor::fromRgba(0xFF344054));
    pill->setDotColor(active ? QColor::fromRgba(0xFF12B76A) : QColor::fromRgba(0xFF667085));
    pill->setObjectName(u"customerStatus"_s);
    pill->setFont(KitFont::inter(12, QFont::Medium));
    return pill;
}
}  // namespace

TableColumns* CustomerColumns::make(const CustomerTableDensity& density, QObject* parent) {
    using Kind = TableColumns::Kind;
    // The extra is what the name cell needs besides its text: 32 + 10 + 8 = 50 at the regular
    // density, 28 + 8 + 8 = 44 at the compact one. The 8 is the same one the row gives its name
    // cell, so change both together.
    TableColumns::Column name{u"name"_s, Kind::Name, 3};
    // The name gives way after the avatar, the gap and the room at the cell's end.
    name.textExtra = density.avatar + density.nameGap + 8;
    // The row fills its cells by these same keys, so a column renamed here must be renamed there.
    // Only the left and right padding goes in here; the top padding reaches the row through its
    // own constructor.
    return TickedColumns::make({name,
                                {u"email"_s, Kind::Text, 4},
                                {u"totalOrders"_s, Kind::Whole, 2},
                                {u"totalSpent"_s, Kind::Whole, 2},
                                {u"outstanding"_s, Kind::Whole, 2},
                                {u"status"_s, Kind::Whole, 2},
                                {u"lastPurchase"_s, Kind::Whole, 2}},
                               kTickGap, density.padding.left(), density.padding.right(), parent);
}

// ---------------------------------------------------------------- menu button

CustomerMenuButton::CustomerMenuButton(QWidget* parent) : QWidget(parent) {
    setObjectName(u"customerRowMenu"_s);
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);  // repainted as the pointer comes and goes
    setToolTip(u"Actions"_s);
}

void CustomerMenuButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (underMouse()) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Nearly transparent, 15 of 255, so the hover disc only tints the row behind it.
        p.setBrush(QColor(16, 24, 40, 15));
        p.drawEllipse(QRectF(rect()));
    }
    const QPixmap dots =
        KitIcons::material(kMoreHoriz, QColor::fromRgb(0x667085), 20).pixmap(20, 20);
    // Centres the 20 wide icon in the 32 wide button, 6 from each side.
    p.drawPixmap((width() - 20) / 2, (height() - 20) / 2, dots);
}

void CustomerMenuButton::mousePressEvent(QMouseEvent* event) {
    // Kept in global coordinates, the form in which the signal hands it on.
    if (event->button() == Qt::LeftButton) m_pressedAt = event->globalPosition().toPoint();
}

void CustomerMenuButton::mouseReleaseEvent(QMouseEvent* event) {
    // Other buttons neither open the menu nor clear a recorded left press.
    if (event->button() != Qt::LeftButton) return;
    // Without a recorded press the menu opens at the window's top-left corner.
    const QPoint at = m_pressedAt.value_or(window()->mapToGlobal(QPoint(0, 0)));
    // Cleared even when the release falls outside the button, so a later tap cannot reuse an old
    // point. Doing it before the signal also means that no member is touched after a handler has
    // run.
    m_pressedAt.reset();
    // Qt sends the release to the widget that was pressed even when the pointer has left it, so a
    // press dragged off the button is dropped here.
    if (rect().contains(event->position().toPoint())) Q_EMIT tapped(at);
}

// ---------------------------------------------------------------- row

QString CustomerRow::totalSpentText(const Customer& customer) {
    return MoneyFormat::plainSpaced(customer.totalSpent);
}

QString CustomerRow::outstandingText(const Customer& customer) {
    // Only a missing amount gives the dash; a stored zero is still written as an amount.
    return customer.outstanding ? MoneyFormat::plainSpaced(*customer.outstanding) : u"-"_s;
}

// Works with a null controller too: the row shows its texts, ticking does nothing and the box
// stays unticked. The texts and the pill are set once from the customer given, so changed data
// needs a new row.
CustomerRow::CustomerRow(TableColumns* columns, CustomerController* controller,
                         const Customer& customer, const CustomerTableDensity& density,
                         QWidget* parent)
    : WeightedRow(columns, density.padding.top(), parent),
      m_controller(controller),
      m_customer(customer) {
    setObjectName(u"customerRow"_s);
    setBackground(Qt::white);
    const QFont nameFont = KitFont::inter(density.fontSize, QFont::Medium);
    const QFont textFont = KitFont::inter(density.fontSize, QFont::Normal);
    const QColor dark = QColor::fromRgba(0xFF101828);
    const QColor grey = QColor::fromRgba(0xFF475467);

    m_tick = new CategoryCheckBox(false);
    m_tick->setObjectName(u"customerTick"_s);
    connect(m_tick, &CategoryCheckBox::tapped, this, [this] {
        // This handler does not set the mark itself; syncTick does that from the controller's
        // selection.
        if (m_controller) m_controller->toggleSelect(m_customer.id);
    });

    auto* nameCell = new PictureNameCell(new CustomerAvatar(customer, density.avatar),
                                         cellText(u"customerName"_s, customer.name, nameFont, dark),
                                         density.nameGap, 8);

    m_status = makeStatusPill(customer.isActive);
    m_menu = new CustomerMenuButton;
    // One signal feeds the other directly, so the point of the press arrives unchanged.
    connect(m_menu, &CustomerMenuButton::tapped, this, &CustomerRow::menuRequested);

    setCell(u"tick", m_tick);
    setCell(u"name", nameCell);
    setCell(u"email", cellText(u"customerEmail"_s, customer.email, textFont, grey));
    setCell(u"totalOrders",
            cellText(u"customerOrders"_s, QString::number(customer.totalOrders), textFont, grey));
    setCell(u"totalSpent", cellText(u"customerSpent"_s, totalSpentText(customer), textFont, grey));
    setCell(u"outstanding",
            cellText(u"customerOutstanding"_s, outstandingText(customer), textFont, grey));
    setCell(u"status", m_status);
    setCell(u"lastPurchase",
            cellText(u"customerLastPurchase"_s, customer.lastPurchase, textFont, grey));
    setCell(u"action", m_menu);
    // Picks up a selection made before this row was built, for example when the rows are made
    // anew.
    syncTick();
}

// Nothing in the row listens for selection changes, so whoever holds the rows must call this after
// each one.
void CustomerRow::syncTick() {
    m_tick->setChecked(m_controller && m_controller->selectedIds().contains(m_customer.id));
}
