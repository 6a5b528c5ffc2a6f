/*
 * Paints a page number over a background picked from the current mark and the mouse position. The
 * mark lives in both a member, which painting reads, and a dynamic property, which setCurrent
 * keeps in step.
 */
#include "custom/widgets/pager_number_button.h"

#include "custom/widgets/kit_font.h"

#include <QPainter>

PagerNumberButton::PagerNumberButton(QWidget* parent) : QPushButton(parent) {
    setFixedSize(40, 40);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    // Repaints the button as the mouse enters or leaves, which the underMouse() test in paintEvent
    // relies on.
    setAttribute(Qt::WA_Hover);
    setFont(KitFont::inter(14, QFont::Medium));
    // Set here because setCurrent(false) on a new button returns early and would leave the
    // property missing.
    setProperty("current", false);
}

void PagerNumberButton::setCurrent(bool current) {
    if (current == m_current) return;
    m_current = current;
    setProperty("current", current);
    setFont(KitFont::inter(14, current ? QFont::DemiBold : QFont::Medium));
    update();
}

void PagerNumberButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor back = m_current      ? QColor::fromRgb(0xF0F4FF)
                        : underMouse() ? QColor::fromRgb(0xF5F7FA)
                                       : QColor(Qt::transparent);
    if (back.alpha() > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(back);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
    }
    p.setPen(QColor::fromRgb(0x0635D1));
    p.drawText(rect(), Qt::AlignCenter, text());
}
