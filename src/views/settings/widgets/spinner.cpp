/*
 * Draws a three-quarter arc and turns it with a timer that runs only while the widget is shown.
 */
#include "views/settings/widgets/spinner.h"

#include <QPainter>

Spinner::Spinner(int size, const QColor& colour, QWidget* parent)
    : QWidget(parent), m_colour(colour) {
    setObjectName(QStringLiteral("spinner"));
    setFixedSize(size, size);
}

void Spinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_colour, 2.5, Qt::SolidLine, Qt::RoundCap));
    // drawArc counts sixteenths of a degree counter-clockwise, so the minus turns the arc
    // clockwise; 30 steps of 12 degrees make one turn.
    p.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), -m_angle * 16, 270 * 16);
}

void Spinner::timerEvent(QTimerEvent*) {
    m_angle = (m_angle + 12) % 360;
    update();
}

void Spinner::showEvent(QShowEvent*) {
    if (!m_timer) m_timer = startTimer(30);
}

void Spinner::hideEvent(QHideEvent*) {
    if (m_timer) killTimer(m_timer);
    m_timer = 0;
}
