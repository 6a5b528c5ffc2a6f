/*
 * Paints a filled, rounded button that can turn into a progress indicator. setBusy() drives it: it
 * disables the button and runs a timer whose ticks advance the angle that paintEvent() draws the
 * arc from.
 */
#include "views/settings/widgets/fill_button.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"

#include <QPainter>
#include <QTimerEvent>

FillButton::FillButton(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setAccessibleName(label);
    setFixedHeight(44);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFont(KitFont::plexSans(14, QFont::Medium));
}

void FillButton::setBusy(bool busy) {
    if (busy == m_busy) return;
    m_busy = busy;
    // Leaving the busy state enables the button, whatever it was before, so a caller that wants it
    // disabled afterwards must do that after this call.
    setEnabled(!busy);
    // A tick each 30 ms turns the arc by 12 degrees: 30 ticks, or about 0.9 seconds, to a full
    // turn.
    if (busy && !m_timer) m_timer = startTimer(30);
    if (!busy && m_timer) {
        killTimer(m_timer);
        m_timer = 0;
    }
    update();
}

void FillButton::setBusyAlpha(double alpha) {
    m_busyAlpha = alpha;
    update();
}

void FillButton::setRadius(qreal radius) {
    m_radius = radius;
    update();
}

QColor FillButton::fillColor() const {
    QColor fill = AppColor::primaryColor;
    // Busy is tested first because a busy button is disabled too and would otherwise get the
    // disabled opacity.
    if (m_busy)
        fill.setAlphaF(float(m_busyAlpha));
    else if (!isEnabled())
        fill.setAlphaF(float(m_disabledAlpha));
    return fill;
}

QSize FillButton::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()) + 48, 44};
}

void FillButton::timerEvent(QTimerEvent* event) {
    // QAbstractButton runs timers of its own, for auto-repeat and animated clicks, so other ids
    // must reach it.
    if (event->timerId() != m_timer) return QAbstractButton::timerEvent(event);
    m_angle = (m_angle + 12) % 360;
    update();
}

void FillButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fillColor());
    p.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
    if (m_busy) {
        const QRectF ring(width() / 2.0 - 8, height() / 2.0 - 8, 16,
                          16);  // 18 across with the stroke
        p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // Qt counts arcs in sixteenths of a degree, counter-clockwise. The negated start makes the
        // arc turn clockwise, and 270 * 16 draws three quarters of the ring.
        p.drawArc(ring, -m_angle * 16, 270 * 16);
        return;
    }
    p.setPen(Qt::white);
    p.setFont(font());
    p.drawText(rect(), Qt::AlignCenter,
               fontMetrics().elidedText(text(), Qt::ElideRight, width() - 16));
}
