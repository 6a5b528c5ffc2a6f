#include "custom/widgets/progress_circle.h"

#include "custom/widgets/app_color.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <cmath>

namespace {
void drawArc(QPainter& p, const QRectF& box, int angle, const QColor& color) {
    p.setRenderHint(QPainter::Antialiasing);
    const qreal stroke = std::max<qreal>(2.0, std::round(box.width() / 9.0));
    QPen pen(color, stroke);
    pen.setCapStyle(Qt::RoundCap);
    p.setPen(pen);
    p.drawArc(box.adjusted(stroke, stroke, -stroke, -stroke), -angle * 16, 270 * 16);
}
}  // namespace

ProgressCircle::ProgressCircle(QWidget* parent) : ProgressCircle(28, AppColor::primaryColor, parent) {}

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
