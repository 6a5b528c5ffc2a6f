#include "custom/widgets/row_actions_menu.h"

#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "custom/widgets/kit_menu.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidgetAction>

namespace {

const QColor kDanger = QColor::fromRgb(0xF04438);
const QColor kNormal = QColor::fromRgb(0x344054);
const QColor kDots = QColor::fromRgb(0x101828);

void fillDefaults(RowActionsMenu::Entry& entry, const QString& label, char32_t glyph) {
    if (entry.label.isEmpty()) entry.label = label;
    if (entry.icon.isNull()) entry.icon = KitIcons::material(glyph, kNormal);
}

// One menu entry: 44 high, 14 of space at the sides, the icon (18), a gap of 12, the label.
class EntryRow : public QWidget {
public:
    EntryRow(const RowActionsMenu::Entry& entry, bool danger, QAction* action) : m_action(action) {
        setObjectName(QStringLiteral("rowActionEntry"));
        setAttribute(Qt::WA_Hover);
        setFixedHeight(44);
        setCursor(Qt::PointingHandCursor);
        const QColor color = danger ? kDanger : kNormal;
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 0, 14, 0);
        row->setSpacing(12);
        auto* icon = new QLabel(this);
        icon->setFixedSize(18, 18);
        icon->setPixmap(KitIcons::tinted(entry.icon, color, 18));
        auto* label = new QLabel(entry.label, this);
        label->setObjectName(QStringLiteral("rowActionLabel"));
        label->setFont(KitFont::inter(14, QFont::Medium));
        label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
        row->addWidget(icon);
        row->addWidget(label, 1);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        // Highlighted under the mouse, or when the arrow keys made it the menu's active entry.
        const auto* menu = qobject_cast<const QMenu*>(parentWidget());
        if (!underMouse() && !(menu && menu->activeAction() == m_action)) return;
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgb(0xF5F7FA));
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_action->trigger();
    }

private:
    QAction* m_action;
};

}  // namespace

RowActionsMenu::RowActionsMenu(Options options, QWidget* parent)
    : QWidget(parent), m_options(std::move(options)) {
    setObjectName(QStringLiteral("rowActionsMenu"));
    setFixedSize(40, 32);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    fillDefaults(m_options.view, QStringLiteral("View product"), KitIcons::Glyph::visibility);
    fillDefaults(m_options.edit, QStringLiteral("Edit product"), KitIcons::Glyph::edit);
    fillDefaults(m_options.updateStock, QStringLiteral("Update stock"),
                 KitIcons::Glyph::inventory2);
    fillDefaults(m_options.deactivate, QStringLiteral("Deactivate product"),
                 KitIcons::Glyph::block);
    fillDefaults(m_options.activate, QStringLiteral("Activate product"),
                 KitIcons::Glyph::checkCircle);
    fillDefaults(m_options.remove, QStringLiteral("Delete product"),
                 KitIcons::Glyph::deleteOutline);
}

const RowActionsMenu::Entry& RowActionsMenu::entry(RowAction kind) const {
    switch (kind) {
        case RowAction::View:
            return m_options.view;
        case RowAction::Edit:
            return m_options.edit;
        case RowAction::UpdateStock:
            return m_options.updateStock;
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
    add(RowAction::UpdateStock, false);
    if (!m_options.isDeactivated && m_options.deactivate.action) add(RowAction::Deactivate, true);
    if (m_options.isDeactivated && m_options.activate.action) add(RowAction::Activate, false);
    add(RowAction::Delete, true);
    return shown;
}

KitMenu* RowActionsMenu::openMenu() {
    if (m_menu) m_menu->close();
    auto* menu = new KitMenu(this);
    menu->setStyleSheet(menu->styleSheet() +
                        QStringLiteral("QMenu { min-width: %1px; }").arg(m_options.minMenuWidth));
    for (const Shown& shown : shownEntries()) {
        auto* action = new QWidgetAction(menu);
        action->setText(shown.label);
        action->setData(QVariant::fromValue(shown.kind));
        action->setDefaultWidget(new EntryRow(entry(shown.kind), shown.danger, action));
        // Copied out, so it still runs when the row (and this control) goes away meanwhile.
        const std::function<void()> run = entry(shown.kind).action;
        connect(action, &QAction::triggered, menu, [menu, run] {
            menu->close();
            // Run once the menu is gone; the action may rebuild the list this row belongs to.
            if (run) QTimer::singleShot(0, QCoreApplication::instance(), run);
        });
        menu->addAction(action);
    }
    connect(menu, &QMenu::hovered, menu, [menu] {
        for (QWidget* row : menu->findChildren<QWidget*>(QStringLiteral("rowActionEntry")))
            row->update();
    });
    m_menu = menu;
    menu->popupCardRightAt(mapToGlobal(QPoint(width(), height() + 12)));
    return menu;
}

void RowActionsMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap dots = KitIcons::painted(KitIcons::Shape::MoreVert, kDots, 18).pixmap(18, 18);
    p.drawPixmap(width() - 18 - 4, (height() - 18) / 2, dots);
}

void RowActionsMenu::mouseReleaseEvent(QMouseEvent* event) {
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
