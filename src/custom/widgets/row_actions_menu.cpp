/*
 * Paints a three-dot control and builds a fresh menu each time it is opened by mouse or key. The
 * options are completed with default labels and icons as they come in, both at construction and in
 * setOptions. From them shownEntries decides which entries appear and in what order, and openMenu
 * turns that list into menu entries with their icons and actions.
 */
#include "custom/widgets/row_actions_menu.h"

#include "custom/widgets/kit_icons.h"
#include "custom/widgets/kit_menu.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

const QColor kDanger = QColor::fromRgb(0xF04438);
const QColor kNormal = QColor::fromRgb(0x344054);
const QColor kDots = QColor::fromRgb(0x101828);

// Fills only what the caller left empty, so a label or icon given on its own is kept. The action
// is not touched: an entry without one stays without one, which shownEntries relies on.
void fillEntry(RowActionsMenu::Entry& entry, const QString& label, char32_t glyph) {
    if (entry.label.isEmpty()) entry.label = label;
    if (entry.icon.isNull()) entry.icon = KitIcons::material(glyph, kNormal);
}

}  // namespace

RowActionsMenu::RowActionsMenu(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
    setObjectName(QStringLiteral("rowActionsMenu"));
    setFixedSize(40, 32);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    fillDefaults();
}

void RowActionsMenu::setOptions(Options options) {
    m_options = std::move(options);
    fillDefaults();
}

void RowActionsMenu::fillDefaults() {
    fillEntry(m_options.view, QStringLiteral("View product"), KitIcons::Glyph::visibility);
    fillEntry(m_options.edit, QStringLiteral("Edit product"), KitIcons::Glyph::edit);
    fillEntry(m_options.extra, QStringLiteral("Update stock"), KitIcons::Glyph::inventory2);
    fillEntry(m_options.deactivate, QStringLiteral("Deactivate product"), KitIcons::Glyph::block);
    fillEntry(m_options.activate, QStringLiteral("Activate product"), KitIcons::Glyph::checkCircle);
    fillEntry(m_options.remove, QStringLiteral("Delete product"), KitIcons::Glyph::deleteOutline);
}

// Delete leaves the switch and shares the final return, so every path returns a reference into
// m_options. The reference holds only until setOptions replaces them.
const RowActionsMenu::Entry& RowActionsMenu::entry(RowAction kind) const {
    switch (kind) {
        case RowAction::View:
            return m_options.view;
        case RowAction::Edit:
            return m_options.edit;
        case RowAction::Extra:
            return m_options.extra;
        case RowAction::Deactivate:
            return m_options.deactivate;
        case RowAction::Activate:
            return m_options.activate;
        case RowAction::Delete:
            break;
    }
    return m_options.remove;
}

QList<RowActionsMenu::Shown> RowActionsMenu::shownEntries() const {
    QList<Shown> shown;
    auto add = [&](RowAction kind, bool danger) {
        shown.append({kind, entry(kind).label, danger});
    };
    add(RowAction::View, false);
    add(RowAction::Edit, false);
    add(RowAction::Extra, false);
    // The two tests on isDeactivated exclude each other, so at most one of deactivate and activate
    // is listed.
    if (!m_options.isDeactivated && m_options.deactivate.action) add(RowAction::Deactivate, true);
    if (m_options.isDeactivated && m_options.activate.action) add(RowAction::Activate, false);
    if (m_options.remove.action) add(RowAction::Delete, true);
    return shown;
}

KitMenu* RowActionsMenu::openMenu() {
    // A menu still open from an earlier call is closed first, so m_menu follows the newest one.
    if (m_menu) m_menu->close();
    auto* menu = new KitMenu(this);
    // Appended to the sheet the menu already has, since setStyleSheet replaces the whole text.
    menu->setStyleSheet(menu->styleSheet() +
                        QStringLiteral("QMenu { min-width: %1px; }").arg(m_options.minMenuWidth));
    for (const Shown& shown : shownEntries()) {
        // The action is copied out, so it still runs when the row (and this control) goes away.
        QAction* action = menu->addEntry(entry(shown.kind).icon, shown.label, shown.danger ? kDanger : kNormal,
                                         entry(shown.kind).action, QStringLiteral("rowActionEntry"));
        action->setData(QVariant::fromValue(shown.kind));
    }
    m_menu = menu;
    // The anchor is the control's right edge, 12 below its bottom: (40, 44) in its own
    // coordinates.
    menu->popupCardRightAt(mapToGlobal(QPoint(width(), height() + 12)));
    return menu;
}

void RowActionsMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap dots = KitIcons::painted(KitIcons::Shape::MoreVert, kDots, 18).pixmap(18, 18);
    // The 18-pixel picture ends 4 pixels before the right edge: x is 40 - 18 - 4 = 18, y is (32 -
    // 18) / 2 = 7.
    p.drawPixmap(width() - 18 - 4, (height() - 18) / 2, dots);
}

void RowActionsMenu::mouseReleaseEvent(QMouseEvent* event) {
    // A press that is dragged off the control and released outside opens nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openMenu();
}

void RowActionsMenu::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        openMenu();
        return;
    }
    QWidget::keyPressEvent(event);
}
