#include "custom/widgets/status_pill.h"

#include <QHelpEvent>
#include <QToolTip>

#include "custom/widgets/kit_font.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
constexpr int kVerticalSpace = 2;
}

StatusPill::StatusPill(const QString& text, const QColor& background, const QColor& foreground,
                       QWidget* parent)
    : QWidget(parent), m_text(text), m_background(background), m_foreground(foreground) {
    setObjectName(QStringLiteral("statusPill"));
    setFont(KitFont::inter(10, QFont::Medium));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StatusPill::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    updateGeometry();
    update();
}

void StatusPill::setColors(const QColor& background, const QColor& foreground) {
    m_background = background;
    m_foreground = foreground;
    update();
}

StatusPill::Geometry StatusPill::geometry(int offeredWidth) const {
    Geometry g;
    g.narrow = offeredWidth < kNarrowBelow;
    g.sideSpace = g.narrow ? 6 : 8;
    g.gap = g.narrow ? 4 : 6;
    const QFontMetricsF fm(font());
    const qreal maxText = std::max<qreal>(0, offeredWidth - 2 * g.sideSpace - kDot - g.gap);
    g.shownText = fm.elidedText(m_text, Qt::ElideRight, maxText);
    const qreal textWidth = std::min(maxText, fm.horizontalAdvance(g.shownText));
    const qreal height = fm.height() + 2 * kVerticalSpace;
    const qreal top = (this->height() - height) / 2.0;
    g.pill = QRectF(0, top, 2 * g.sideSpace + kDot + g.gap + textWidth, height);
    g.dot = QRectF(g.sideSpace, top + (height - kDot) / 2.0, kDot, kDot);
    g.textRect =
        QRectF(g.sideSpace + kDot + g.gap, top + kVerticalSpace, textWidth + 1, fm.height());
    return g;
}

QSize StatusPill::sizeHint() const {
    const QFontMetricsF fm(font());
    const qreal width = 2 * 8 + kDot + 6 + fm.horizontalAdvance(m_text);
    return QSize(int(std::ceil(width)), int(std::ceil(fm.height())) + 2 * kVerticalSpace);
}

void StatusPill::setDotColor(const QColor& dot) {
    m_dot = dot;
    update();
}

QSize StatusPill::minimumSizeHint() const {
    return QSize(2 * 6 + kDot + 4, sizeHint().height());
}

void StatusPill::paintEvent(QPaintEvent*) {
    const Geometry g = geometry();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_background);
    const qreal radius = g.pill.height() / 2.0;
    p.drawRoundedRect(g.pill, radius, radius);
    p.setBrush(dotColor());
    p.drawEllipse(g.dot);
    p.setPen(m_foreground);
    p.drawText(g.textRect, Qt::AlignLeft | Qt::AlignVCenter, g.shownText);
}

bool StatusPill::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (geometry(width()).shownText != m_text)
            QToolTip::showText(help->globalPos(), m_text, this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
