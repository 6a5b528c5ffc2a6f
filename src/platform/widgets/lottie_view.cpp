/*
 * Plays a Lottie animation by rendering one frame at a time into m_image, which paintEvent() then
 * only copies to the screen. The timer calls advance(), which picks the next frame and passes it
 * to setFrame() to render and repaint. Showing the widget starts the timer and hiding it stops it,
 * while m_frame is kept, so playing goes on from the same frame.
 */
#include "platform/widgets/lottie_view.h"

#include <QFile>
#include <QPainter>
#include <QTimer>

#include <rlottie.h>

#include <cmath>
#include <string>

LottieView::LottieView(const QString& resourcePath, QWidget* parent) : QWidget(parent), m_timer(new QTimer(this)) {
    setAttribute(Qt::WA_TranslucentBackground);
    QFile file(resourcePath);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray json = file.readAll();
        // The cache key must be unique per widget: rlottie would otherwise share one animation
        // object (and its render state) between views.
        m_animation = rlottie::Animation::loadFromData(std::string(json.constData(), size_t(json.size())),
                                                       std::string(), std::string(), false);
    }
    if (!m_animation) {
        qWarning("lottie: %s could not be loaded", qPrintable(resourcePath));
        // Without an animation the timer stays unconnected and is not started later, and the
        // widget paints nothing.
        return;
    }
    const double rate = m_animation->frameRate();
    m_timer->setTimerType(Qt::PreciseTimer);
    // Whole milliseconds: 60 frames a second give 16.67, rounded to 17.
    m_timer->setInterval(rate > 0 ? int(std::lround(1000.0 / rate)) : 16);
    connect(m_timer, &QTimer::timeout, this, &LottieView::advance);
}

LottieView::~LottieView() = default;

int LottieView::frameCount() const { return m_animation ? int(m_animation->totalFrame()) : 0; }

double LottieView::frameRate() const { return m_animation ? m_animation->frameRate() : 0.0; }

void LottieView::setFrame(int frame) {
    if (!m_animation) return;
    m_frame = qBound(0, frame, frameCount() - 1);
    render();
    update();
}

void LottieView::advance() {
    if (!m_animation) return;
    int next = m_frame + 1;
    if (next >= frameCount()) {
        if (!m_looping) {
            // A single run ends with the last frame still on display.
            m_timer->stop();
            return;
        }
        next = 0;
    }
    setFrame(next);
}

void LottieView::render() {
    if (!m_animation || width() <= 0 || height() <= 0) return;
    size_t w = 0, h = 0;
    m_animation->size(w, h);
    const qreal dpr = devicePixelRatioF();
    // The smaller of the two ratios makes the whole animation fit: 200 by 100 in a widget of 100
    // by 100 gives 0.5, so 100 by 50 logical pixels, or 200 by 100 device pixels at ratio 2.
    const double scale = (w && h) ? qMin(width() / double(w), height() / double(h)) : 1.0;
    const int pw = qMax(1, int(std::lround(w * scale * dpr)));
    const int ph = qMax(1, int(std::lround(h * scale * dpr)));
    if (m_image.size() != QSize(pw, ph)) m_image = QImage(pw, ph, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    // rlottie writes straight into the memory of m_image, so the surface needs the image's own
    // size and bytes per line.
    rlottie::Surface surface(reinterpret_cast<uint32_t*>(m_image.bits()), size_t(pw), size_t(ph),
                             size_t(m_image.bytesPerLine()));
    m_animation->renderSync(size_t(m_frame), surface);
    m_image.setDevicePixelRatio(dpr);
}

void LottieView::paintEvent(QPaintEvent*) {
    if (m_image.isNull()) return;
    QPainter painter(this);
    const QSizeF shown = m_image.deviceIndependentSize();
    painter.drawImage(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), m_image);
}

void LottieView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Renders before the first tick, so a frame is there at once, at the current size and pixel
    // ratio.
    render();
    // A single run that has reached its last frame does not start again when the widget is shown
    // again.
    if (m_animation && (m_looping || m_frame < frameCount() - 1)) m_timer->start();
}

void LottieView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_timer->stop();
}

void LottieView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    render();
}
