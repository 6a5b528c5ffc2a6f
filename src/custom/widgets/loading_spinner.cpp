/*
 * Turns a 270-degree arc by a repeating timer that runs between the show and hide events; each
 * tick moves the angle and asks for a repaint.
 */
#include "custom/widgets/loading_spinner.h"

#include "custom/widgets/app_color.h"

#include <QPainter>
#include <QTimer>

LoadingSpinner::LoadingSpinner(int size, QWidget* parent)
    : QWidget(parent), m_timer(new QTimer(this)), m_color(AppColor::primaryColor) {
    setFixedSize(size, size);
    m_timer->setInterval(40);
    connect(m_timer, &QTimer::timeout, this, [this] {
        // At 20 degrees per 40 ms tick, a turn takes 18 ticks, or 720 ms.
        m_angle = (m_angle + 20) % 360;
        update();
    });
}

void LoadingSpinner::setColor(const QColor& color) {
    m_color = color;
    update();
}

void LoadingSpinner::showEvent(QShowEvent*) {
    m_timer->start();
}

void LoadingSpinner::hideEvent(QHideEvent*) {
    m_timer->stop();
}

void LoadingSpinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = width() >= 24 ? 3 : 2;
    QPen pen(m_color, stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise, so the negated start
    // turns the arc clockwise. The inset keeps the thick pen inside the widget.
    p.drawArc(QRectF(rect()).adjusted(stroke, stroke, -stroke, -stroke), -m_angle * 16, 270 * 16);
}
