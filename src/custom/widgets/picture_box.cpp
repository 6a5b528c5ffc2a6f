/*
 * Stacks two children over a hand-painted frame: an empty state laid out in a column, and a
 * picture above it. Both get their geometry from resizeEvent, not from a layout, since they share
 * the same area. Neither is hidden here, so the owner must show one and hide the other. Both let
 * the mouse through, and the box itself turns a left release into its signal.
 */
#include "custom/widgets/picture_box.h"

#include "custom/widgets/kit_font.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
// The round badge with a white plus.
class PlusBadge : public QWidget {
public:
    PlusBadge(int size, const QColor& colour, QWidget* parent) : QWidget(parent), m_colour(colour) {
        setFixedSize(size, size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_colour);
        p.drawEllipse(rect());
        p.setPen(QPen(Qt::white, 2.4, Qt::SolidLine, Qt::RoundCap));
        // The plus has arms of 7 from the centre whatever the badge's size, and the round caps add
        // 1.2 at each end.
        const QPointF c = QRectF(rect()).center();
        p.drawLine(c + QPointF(-7, 0), c + QPointF(7, 0));
        p.drawLine(c + QPointF(0, -7), c + QPointF(0, 7));
    }

private:
    QColor m_colour;
};
}  // namespace

PictureBox::PictureBox(const Look& look, QWidget* parent) : QWidget(parent), m_look(look) {
    setFixedHeight(look.height);
    setCursor(Qt::PointingHandCursor);

    m_empty = new QWidget(this);
    // Without this the empty state and its labels would be the mouse's target instead of the box.
    m_empty->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(m_empty);
    column->setSpacing(look.emptySpacing);
    // This stretch and its twin at the end centre the badge and texts vertically.
    column->addStretch(1);
    column->addWidget(new PlusBadge(look.badgeSize, look.badgeColour, m_empty), 0,
                      Qt::AlignHCenter);
    auto* title = new QLabel(look.title, m_empty);
    title->setFont(look.titleFont);
    title->setStyleSheet(QStringLiteral("color: %1;").arg(look.titleColour.name().toUpper()));
    column->addWidget(title, 0, Qt::AlignHCenter);
    if (!look.hint.isEmpty()) {
        m_hint = new QLabel(look.hint, m_empty);
        m_hint->setFont(KitFont::inter(12));
        m_hint->setStyleSheet(QStringLiteral("color: #535862;"));
        column->addWidget(m_hint, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);

    m_image = new NetworkImage(this);
    m_image->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_image->setCornerRadius(look.imageRadius);
    m_image->setFit(look.fit);
}

void PictureBox::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int i = m_look.imageInset;
    const int e = m_look.emptyInset;
    // An inset of 1 in a 300 by 110 box gives the picture 298 by 108 at (1, 1).
    m_image->setGeometry(rect().adjusted(i, i, -i, -i));
    m_empty->setGeometry(rect().adjusted(e, e, -e, -e));
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_look.radius,
                        m_look.radius);
    p.fillPath(path, Qt::white);
    QPen pen(m_look.outline, 1);
    // Dash lengths count in pen widths; the pen is 1 wide, so these are 6 pixels each.
    if (m_look.dashed) pen.setDashPattern({6, 6});
    p.setPen(pen);
    p.drawPath(path);
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // A release after dragging off the box is no click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}
