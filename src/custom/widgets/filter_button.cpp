/*
 * Paints a box holding a label and icons, and opens a menu under it on a left click, Enter or
 * Space. openMenu() builds a new menu from m_entries at each opening and stores each entry's value
 * in its action. When an action triggers, that value goes out through selected(); neither the
 * label nor m_entries changes.
 */
#include "custom/widgets/filter_button.h"

#include "utils/menu_text.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/kit_menu.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int kFilterIconSize = 20;
const QColor kText = QColor::fromRgb(0x475467);
}  // namespace

FilterButton::FilterButton(const QString& label, const QList<Item>& entries, QWidget* parent)
    : QWidget(parent), m_entries(entries) {
    setObjectName(QStringLiteral("filterButton"));
    setFixedHeight(44);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, while a click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 12, 0);
    row->setSpacing(6);
    m_leading = new QLabel(this);
    m_leading->setFixedSize(kFilterIconSize, kFilterIconSize);
    // A hidden widget takes no room in the row, so the label starts at the left margin until an
    // icon is set.
    m_leading->hide();
    m_label = new ElidedLabel(label, this);
    m_label->setObjectName(QStringLiteral("filterLabel"));
    m_label->setFont(KitFont::inter(14, QFont::Medium));
    m_label->setColor(kText);
    m_trailing = new QLabel(this);
    m_trailing->setFixedSize(kFilterIconSize, kFilterIconSize);
    for (QLabel* icon : {m_leading, m_trailing})
        icon->setStyleSheet(QStringLiteral("background: transparent;"));
    row->addWidget(m_leading);
    // The stretch gives the label all the spare width, which keeps the trailing icon at the right
    // edge.
    row->addWidget(m_label, 1);
    row->addWidget(m_trailing);
    setTrailingIcon(KitIcons::painted(KitIcons::Shape::ChevronDown, kText, kFilterIconSize));
}

QString FilterButton::label() const {
    return m_label->text();
}

void FilterButton::setLabel(const QString& label) {
    m_label->setText(label);
}

void FilterButton::setEntries(const QList<Item>& entries) {
    // An open menu keeps the entries it opened with: one that changed under the pointer would
    // move the entry about to be chosen. The next opening shows these.
    m_entries = entries;
}

void FilterButton::setTrailingIcon(const QIcon& icon) {
    m_trailing->setPixmap(icon.pixmap(kFilterIconSize, kFilterIconSize));
}

void FilterButton::setLeadingIcon(const QIcon& icon) {
    m_leading->setPixmap(icon.pixmap(kFilterIconSize, kFilterIconSize));
    // A null icon hides the holder again and gives its room back to the label.
    m_leading->setVisible(!icon.isNull());
}

KitMenu* FilterButton::openMenu() {
    // At most one menu stays open per button. m_menu is a QPointer, so it is null once a closed
    // menu has been deleted, and this test then skips it.
    if (m_menu) m_menu->close();
    auto* menu = new KitMenu(this);
    menu->setFont(KitFont::inter(14, QFont::Medium));
    for (const Item& item : m_entries)
        menu->addAction(MenuText::literal(item.label))->setData(item.value);
    connect(menu, &QMenu::triggered, this,
            [this](QAction* action) { Q_EMIT selected(action->data()); });
    m_menu = menu;
    // The card's top left corner is asked for at the box's bottom left, 44 below its top; the menu
    // may shift it to stay on the screen.
    menu->popupCardAt(mapToGlobal(QPoint(0, height())));
    return menu;
}

void FilterButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgb(0xE2E2E2), 1));
    p.setBrush(Qt::white);
    // A 1-pixel pen is centred on its path: inset by half a pixel, the border fills the outermost
    // pixels instead of being cut at the widget's edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

void FilterButton::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the box opens nothing, so a press can be cancelled by dragging off it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        openMenu();
}

void FilterButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        openMenu();
        return;
    }
    // Other keys go to the base class, which leaves them for the parent to handle.
    QWidget::keyPressEvent(event);
}
