/*
 * Draws the dashed frame in the parent and lays the child over the whole of it, so a child that
 * fills its own background would hide the dashes. Painting flattens the rounded outline, measures
 * it, asks dashSpans() for the pieces and draws each as a short polyline.
 */
#include "views/profile/edit_profile/dashed_border.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

DashedBorder::DashedBorder(QWidget* child, QWidget* parent)
    : DashedBorder(child, Style(), parent) {}

DashedBorder::DashedBorder(QWidget* child, const Style& style, QWidget* parent)
    : QWidget(parent), m_child(child), m_style(style) {
    setObjectName(QStringLiteral("dashedBorder"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    child->setParent(this);
    layout->addWidget(child);
}

// Length 25 with dash 6 and gap 5 gives (0, 6), (11, 17) and (22, 25). A dash of zero is refused
// because with no gap the loop would never advance; a negative gap counts as zero.
QList<QPair<qreal, qreal>> DashedBorder::dashSpans(qreal length, qreal dash, qreal gap) {
    QList<QPair<qreal, qreal>> spans;
    if (length <= 0 || dash <= 0) return spans;
    for (qreal at = 0; at < length; at += dash + std::max<qreal>(gap, 0))
        spans.append({at, std::min(at + dash, length)});
    return spans;
}

void DashedBorder::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // The stroke stays inside the box: the outline runs half its width in from the edges.
    const qreal half = m_style.strokeWidth / 2;
    outline.addRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), m_style.radius,
                           m_style.radius);
    p.setPen(QPen(m_style.colour, m_style.strokeWidth, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // Each closed contour on its own (a rounded rectangle has one).
    for (const QPolygonF& contour : outline.toSubpathPolygons()) {
        QPainterPath path;
        path.addPolygon(contour);
        const qreal length = path.length();
        for (const auto& [from, to] : dashSpans(length, m_style.dash, m_style.gap)) {
            QPolygonF piece;
            // Points about every pixel along the piece, so that it follows the corners.
            const int steps = std::max(1, int(std::ceil(to - from)));
            for (int i = 0; i <= steps; ++i)
                piece << path.pointAtPercent(path.percentAtLength(from + (to - from) * i / steps));
            p.drawPolyline(piece);
        }
    }
}

// The layout has no margins, so the child's coordinates match this box and the same rounded
// rectangle serves as its mask. A mask does not follow a new size by itself, so it is rebuilt
// here.
void DashedBorder::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), m_style.radius, m_style.radius);
    m_child->setMask(QRegion(clip.toFillPolygon().toPolygon()));
}
