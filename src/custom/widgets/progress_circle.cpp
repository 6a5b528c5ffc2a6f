#include "custom/widgets/progress_circle.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

namespace {
void drawArc(QPainter& p, const QRectF& box, int angle, const QColor& color) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = std::max<qreal>(2.0, box.width() / 9.0);
    QPen pen(color, stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    const qreal inset = stroke / 2 + 1;
    p.drawArc(box.adjusted(inset, inset, -inset, -inset), -angle * 16, 270 * 16);
}
}  // namespace

ProgressCircle::ProgressCircle(int size, const QColor& color, QWidget* parent)
    : QWidget(parent), m_timer(new QTimer(this)), m_color(color) {
    setObjectName(QStringLiteral("progressCircle"));
    setFixedSize(size, size);
    m_timer->setInterval(40);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 20) % 360;
        update();
    });
}

QIcon ProgressCircle::icon(int angle, const QColor& color, int size) {
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap pixmap(QSize(size, size) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    drawArc(p, QRectF(0, 0, size, size), angle, color);
    return QIcon(pixmap);
}

void ProgressCircle::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer->start();
}

void ProgressCircle::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer->stop();
}

void ProgressCircle::paintEvent(QPaintEvent*) {
    QPainter p(this);
    drawArc(p, QRectF(rect()), m_angle, m_color);
}
