/*
 * Draws a 270-degree arc and turns it 20 degrees every 40 ms, a full turn in 18 ticks or 720 ms;
 * showing the widget starts the timer and hiding it stops it.
 */
#include "custom/widgets/progress_circle.h"

#include "custom/widgets/app_color.h"

#include <QPainter>
#include <QTimer>

ProgressCircle::ProgressCircle(QWidget* parent) : QWidget(parent), m_timer(new QTimer(this)) {
    setFixedSize(28, 28);
    m_timer->setInterval(40);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 20) % 360;
        update();
    });
}

void ProgressCircle::showEvent(QShowEvent*) { m_timer->start(); }

void ProgressCircle::hideEvent(QHideEvent*) { m_timer->stop(); }

void ProgressCircle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(AppColor::primaryColor, 3);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the negated start
    // turns the arc clockwise.
    p.drawArc(QRectF(rect()).adjusted(3, 3, -3, -3), -m_angle * 16, 270 * 16);
}
