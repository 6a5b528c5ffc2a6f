#include "custom/widgets/kit_menu.h"

#include <QPainter>
#include <QPainterPath>

KitMenu::KitMenu(QWidget* opener, int radius)
    : QMenu(opener ? opener->window() : nullptr), m_radius(radius) {
    setObjectName(QStringLiteral("kitMenu"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setStyleSheet(
        QStringLiteral(
            "QMenu { background: transparent; border: none; margin: %1px; padding: 6px 0px; }"
            "QMenu::item { padding: 10px 16px; color: #344054; background: transparent; }"
            "QMenu::item:selected { background: #F5F7FA; }"
            "QMenu QWidget { background: transparent; }")
            .arg(kShadow));
}

void KitMenu::popupCardAt(const QPoint& cardTopLeft) {
    popup(cardTopLeft - QPoint(kShadow, kShadow));
}

void KitMenu::popupCardRightAt(const QPoint& cardTopRight) {
    // The menu knows its final width only once shown; align its right edge then.
    popup(cardTopRight - QPoint(kShadow, kShadow));
    move(cardTopRight.x() + kShadow - width(), y());
}

void KitMenu::paintEvent(QPaintEvent* event) {
    {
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
}
