/*
 * Turns a 270-degree arc of a given size, colour and stroke by 8 degrees every 16 ms, a full turn
 * in 45 ticks or 720 ms; the timer runs from show to hide.
 */
#include "custom/widgets/progress_spinner.h"

#include <QPainter>
#include <QTimer>

ProgressSpinner::ProgressSpinner(int size, const QColor& color, qreal stroke, QWidget* parent)
    : QWidget(parent), m_color(color), m_stroke(stroke), m_timer(new QTimer(this)) {
    setObjectName(QStringLiteral("progressSpinner"));
    setFixedSize(size, size);
    m_timer->setInterval(16);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 8) % 360;
        update();
    });
}

void ProgressSpinner::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer->start();
}

void ProgressSpinner::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer->stop();
}

void ProgressSpinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    // Half the stroke falls outside the arc's path; the inset keeps it in the widget with a pixel
    // to spare: 2.5 for a stroke of 3.
    const qreal inset = m_stroke / 2 + 1;
    p.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), -m_angle * 16, 270 * 16);
}
