#include "custom/widgets/kit_menu.h"

#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/tool_tip_text.h"
#include "platform/widgets/window_compositing.h"
#include "utils/menu_text.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QWidgetAction>

#include <algorithm>

namespace {
// Space above the first entry and below the last, inside the card.
constexpr int kMenuPadding = 6;
// The whole text of an entry cut to fit the screen.
constexpr char kWholeText[] = "kitMenuWholeText";

// The height of the strips at the ends of a list that scrolls ("QMenu::scroller" below).
constexpr int kScrollerHeight = 16;
// Added to the menu's style sheet while it has no room for a shadow around the card.
constexpr char16_t kNoShadowRoom[] = u" QMenu { margin: 0px; }";

// One entry: 14 of space at the sides, the icon (18), a gap of 12, the label.
class EntryRow : public QWidget {
public:
    EntryRow(const QIcon& icon, const QString& label, const QColor& color, QAction* action)
        : m_action(action) {
        setAttribute(Qt::WA_Hover);
        setFixedHeight(44);
        setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(14, 0, 14, 0);
        row->setSpacing(12);
        auto* picture = new QLabel(this);
        picture->setFixedSize(18, 18);
        picture->setPixmap(KitIcons::tinted(icon, color, 18));
        auto* text = new QLabel(label, this);
        text->setObjectName(QStringLiteral("kitMenuEntryLabel"));
        text->setFont(KitFont::inter(14, QFont::Medium));
        text->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
        row->addWidget(picture);
        row->addWidget(text, 1);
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

KitMenu::KitMenu(QWidget* opener, int radius)
    : QMenu(opener ? opener->window() : nullptr),
      m_window(opener ? opener->window() : nullptr),
      m_radius(radius) {
    setObjectName(QStringLiteral("kitMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    // "menu-scrollable": one column that scrolls, never columns side by side.
    setStyleSheet(
        QStringLiteral(
            "QMenu { background: transparent; border: none; margin: %1px; padding: %2px 0px;"
            " menu-scrollable: 1; }"
            "QMenu::item { padding: 10px 16px; color: #344054; background: transparent; }"
            "QMenu::item:selected { background: #F5F7FA; }"
            "QMenu QWidget { background: transparent; }"
            "QMenu::scroller { height: %3px; background: white; }")
            .arg(kShadow)
            .arg(kMenuPadding)
            .arg(kScrollerHeight));
    // Entries follow the keyboard's active entry too: repaint them when it changes.
    connect(this, &QMenu::hovered, this, [this] {
        for (QAction* a : actions())
            if (auto* entry = qobject_cast<QWidgetAction*>(a); entry && entry->defaultWidget())
                entry->defaultWidget()->update();
    });
}

QAction* KitMenu::addEntry(const QIcon& icon, const QString& label, const QColor& color,
                           std::function<void()> run, const QString& objectName) {
    auto* action = new QWidgetAction(this);
    action->setText(label);
    auto* row = new EntryRow(icon, label, color, action);
    row->setObjectName(objectName.isEmpty() ? QStringLiteral("kitMenuEntry") : objectName);
    action->setDefaultWidget(row);
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        close();
        // Run once the menu is gone; the action may rebuild the list the opener belongs to.
        if (run) QTimer::singleShot(0, QCoreApplication::instance(), run);
    });
    addAction(action);
    return action;
}

void KitMenu::scrollWithinScreen(QMenu* menu) {
    menu->setStyleSheet(menu->styleSheet() + QStringLiteral(" QMenu { menu-scrollable: 1; }"));
    // A menu decides whether it scrolls or breaks into columns when its style changes. A style
    // sheet changed again before the menu is first shown does not tell it: its first one (often
    // the look of its entries alone) would decide. Polish it with the whole sheet and tell it now.
    menu->ensurePolished();
    QEvent changed(QEvent::StyleChange);
    QCoreApplication::sendEvent(menu, &changed);
}

void KitMenu::fitEntriesToScreen(QMenu* menu, const QPoint& globalPoint) {
    QScreen* screen = QGuiApplication::screenAt(globalPoint);
    if (!screen) screen = menu->screen();
    if (!screen) return;
    // The room for a text: the screen less the margins at the menu's sides and an entry's own
    // padding and icon column.
    const int room = screen->availableGeometry().width() - 2 * kEdgeMargin - 2 * kShadow - 64;
    const QFontMetrics metrics(menu->font());
    bool cut = false;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || qobject_cast<QWidgetAction*>(action)) continue;
        // The text as given (a literal "&" written "&&"), kept the first time it is cut.
        QVariant kept = action->property(kWholeText);
        const QString given = kept.isValid() ? kept.toString() : action->text();
        QString whole = given;
        whole.replace(QLatin1String("&&"), QLatin1String("&"));
        if (metrics.horizontalAdvance(whole) <= room) {
            if (kept.isValid()) {
                action->setText(given);
                action->setToolTip(QString());
                action->setProperty(kWholeText, QVariant());
            }
            continue;
        }
        if (!kept.isValid()) action->setProperty(kWholeText, given);
        action->setText(MenuText::literal(metrics.elidedText(whole, Qt::ElideRight, room)));
        action->setToolTip(ToolTipText::plain(whole));
        cut = true;
    }
    if (cut) menu->setToolTipsVisible(true);
}

std::pair<bool, bool> KitMenu::moreBeyond() const {
    const QRect inside = entryArea();
    bool above = false, below = false;
    for (QAction* action : actions()) {
        if (!action->isVisible()) continue;
        const QRect at = actionGeometry(action);
        if (at.isEmpty()) continue;
        above = above || at.top() < inside.top();
        below = below || at.bottom() > inside.bottom();
    }
    return {above, below};
}

QRect KitMenu::entryArea() const {
    return rect().adjusted(m_shadow, m_shadow + kMenuPadding, -m_shadow, -m_shadow - kMenuPadding);
}

QRect KitMenu::scrollStrip(bool top) const {
    const QRect inside = entryArea();
    return top ? QRect(inside.left(), inside.top(), inside.width(), kScrollerHeight)
               : QRect(inside.left(), inside.bottom() + 1 - kScrollerHeight, inside.width(),
                       kScrollerHeight);
}

void KitMenu::paintScrollStrip(QPainter& p, bool top) const {
    const QRectF area = scrollStrip(top);
    p.fillRect(area, Qt::white);
    const QPointF mid = area.center();
    const qreal half = 5.0, rise = top ? -2.5 : 2.5;
    QPainterPath chevron;
    chevron.moveTo(mid.x() - half, mid.y() - rise);
    chevron.lineTo(mid.x(), mid.y() + rise);
    chevron.lineTo(mid.x() + half, mid.y() - rise);
    p.setPen(QPen(QColor::fromRgb(0x475467), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
}

void KitMenu::actionEvent(QActionEvent* event) {
    QMenu::actionEvent(event);
    if (event->type() == QEvent::ActionAdded) {
        auto* entry = qobject_cast<QWidgetAction*>(event->action());
        QWidget* widget = entry ? entry->defaultWidget() : nullptr;
        if (widget && widget->parentWidget() == this) widget->installEventFilter(this);
    }
}

void KitMenu::resizeEvent(QResizeEvent* event) {
    QMenu::resizeEvent(event);
    for (QAction* action : actions()) {
        auto* entry = qobject_cast<QWidgetAction*>(action);
        if (QWidget* widget = entry ? entry->defaultWidget() : nullptr;
            widget && widget->parentWidget() == this)
            clipToCard(widget);
    }
}

bool KitMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::Show) {
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget && widget->parentWidget() == this)
            clipToCard(widget);
    }
    return QMenu::eventFilter(watched, event);
}

void KitMenu::clipToCard(QWidget* entry) const {
    // The list scrolls by moving the entries; one moved (partly) past the card's padding would
    // be drawn over the shadow around it.
    // Nor over the strip at an end with more entries beyond it, which shows an arrow.
    QRect inside = entryArea();
    const auto [above, below] = moreBeyond();
    if (above) inside.setTop(scrollStrip(true).bottom() + 1);
    if (below) inside.setBottom(scrollStrip(false).top() - 1);
    const QRect shown = entry->geometry().intersected(inside);
    if (shown == entry->geometry())
        entry->clearMask();
    else
        entry->setMask(shown.isEmpty() ? QRegion(0, 0, 1, 1)
                                       : QRegion(shown.translated(-entry->pos())));
}

QRect KitMenu::screenArea(const QPoint& globalPoint) const {
    if (QScreen* screen = QGuiApplication::screenAt(globalPoint))
        return screen->availableGeometry();
    if (m_window && m_window->screen()) return m_window->screen()->availableGeometry();
    return {};
}

QPoint KitMenu::keptInside(const QPoint& cardTopLeft, const QSize& card, bool window) const {
    QRect area = screenArea(cardTopLeft);
    if (window && m_window) {
        const QRect inWindow(m_window->mapToGlobal(QPoint(0, 0)), m_window->size());
        area = area.isValid() ? area.intersected(inWindow) : inWindow;
    }
    if (!area.isValid()) return cardTopLeft;
    // The card keeps its shadow on the screen and stands off the sides, as a menu opened by a
    // control inside the page does.
    const QRect room = area.adjusted(kEdgeMargin, m_shadow, -kEdgeMargin, -m_shadow);
    QPoint at = cardTopLeft;
    at.setX(std::clamp(at.x(), room.left(),
                       std::max(room.left(), room.left() + room.width() - card.width())));
    at.setY(std::clamp(at.y(), room.top(),
                       std::max(room.top(), room.top() + room.height() - card.height())));
    return at;
}

void KitMenu::popupCardAt(const QPoint& cardTopLeft) {
    showCard(cardTopLeft, std::nullopt, false);
}

void KitMenu::popupCardInside(const QPoint& cardTopLeft) {
    showCard(cardTopLeft, std::nullopt, true);
}

void KitMenu::popupCardRightAt(const QPoint& cardTopRight) {
    showCard(cardTopRight, cardTopRight.x(), false);
}

void KitMenu::fitShadowToDesktop() {
    const bool shadow = WindowCompositing::blendsTranslucentWindows();
    if ((m_shadow > 0) == shadow) return;
    m_shadow = shadow ? kShadow : 0;
    // Decided before the menu's window is made: the window is see-through or not from the start.
    setAttribute(Qt::WA_TranslucentBackground, shadow);
    QString sheet = styleSheet();
    if (shadow)
        sheet.remove(QString::fromUtf16(kNoShadowRoom));
    else
        sheet += QString::fromUtf16(kNoShadowRoom);
    setStyleSheet(sheet);
}

void KitMenu::showCard(const QPoint& cardTopLeft, std::optional<int> cardRight, bool insideWindow) {
    fitShadowToDesktop();
    const QPoint shadow(m_shadow, m_shadow);
    // No higher than the screen, shadow included: a longer list scrolls. No wider than the room
    // between the margins at its sides: a longer name is cut.
    if (const QRect area = screenArea(cardTopLeft); area.isValid()) {
        setMaximumHeight(area.height());
        setMaximumWidth(std::max(minimumWidth(), area.width() - 2 * kEdgeMargin + 2 * m_shadow));
    }
    fitEntriesToScreen(this, cardTopLeft);
    // The style sheet's margins and the entries' own sizes count only once the menu is shown:
    // show it, then put the card where it belongs at its real size.
    popup(cardTopLeft - shadow);
    const QSize card = size() - QSize(2 * m_shadow, 2 * m_shadow);
    QPoint at = cardTopLeft;
    if (cardRight) at.setX(*cardRight - card.width());
    at = keptInside(at, card, insideWindow);
    // A list cut to the screen's height takes the whole height, its shadow within the screen.
    if (const QRect area = screenArea(cardTopLeft);
        area.isValid() && height() < sizeHint().height())
        at.setY(area.top() + m_shadow);
    if (pos() != at - shadow) {
        // A menu decides whether its list scrolls, and from where, at the place it is shown:
        // shown somewhere else first and then moved, it would keep what it decided there. Show
        // it again where it goes, so that it decides there.
        popup(at - shadow);
        if (pos() != at - shadow) move(at - shadow);
    }
    keepFirstWheelStep();
}

void KitMenu::keepFirstWheelStep() {
    // From the top of a list that scrolls, a turn of the wheel moves it by the room between the
    // bottom of the entry that crosses the lower strip and the strip's top edge, less the card's
    // margins. With an entry ending exactly on the strip's top edge (the menu's height less the
    // strip), that room is nothing and the margins are left out too: the turn does not move the
    // list, nor does any turn after it. A pixel less of height leaves the step its size.
    if (height() >= sizeHint().height()) return;
    const QList<QAction*> entries = actions();
    if (entries.isEmpty()) return;
    const int top = actionGeometry(entries.first()).top();
    const int stripEdge = height() - kScrollerHeight;
    for (QAction* action : entries) {
        const QRect at = actionGeometry(action);
        if (at.isEmpty()) continue;
        const int reach = at.bottom() + 1 - top;
        if (reach == stripEdge) {
            resize(width(), height() - 1);
            return;
        }
        if (reach > stripEdge) return;
    }
}

void KitMenu::paintEvent(QPaintEvent* event) {
    if (m_shadow == 0) {
        // Nothing see-through: a square card that fills the window, its border on the edge.
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.setPen(QPen(QColor(0xEA, 0xEC, 0xF0), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    } else {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF card = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
        // A soft shadow, a little lower than the card, fading outwards.
        p.setPen(Qt::NoPen);
        for (int i = kShadow; i >= 1; --i) {
            const qreal spread = i * 0.9;
            p.setBrush(QColor(16, 24, 40, int(6 - 5.0 * i / kShadow)));
            p.drawRoundedRect(card.adjusted(-spread, -spread + 3, spread, spread + 3),
                              m_radius + spread, m_radius + spread);
        }
        p.setBrush(Qt::white);
        p.setPen(QPen(QColor(0xEA, 0xEC, 0xF0), 1));
        p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }
    QMenu::paintEvent(event);
    // An end of the list with more entries beyond it shows an arrow pointing to them.
    const auto [above, below] = moreBeyond();
    if (above || below) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (above) paintScrollStrip(p, true);
        if (below) paintScrollStrip(p, false);
    }
}
