/*
 * Draws a three-dot glyph and turns a left click or a key press into one signal with a global
 * point. The press stores its point, and the release takes it back and decides whether the tap
 * counts.
 */
#include "custom/widgets/more_button.h"

#include "custom/widgets/kit_icons.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr char32_t kMoreHoriz = 0xE5D3;
}  // namespace

MoreButton::MoreButton(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("moreButton"));
    setFixedSize(34, 34);  // 18 of glyph in an 8 margin
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void MoreButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap dots = KitIcons::material(kMoreHoriz, Qt::black, 18).pixmap(18, 18);
    p.drawPixmap(8, 8, dots);
}

void MoreButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_down = event->globalPosition().toPoint();
}

void MoreButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    const std::optional<QPoint> down = m_down;
    // Cleared before the checks below, so a release outside can't leave its point to a later tap.
    m_down.reset();
    if (!rect().contains(event->position().toPoint())) return;
    // A release with no recorded press reports (0, 0).
    Q_EMIT tapped(down.value_or(QPoint(0, 0)));
}

void MoreButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        Q_EMIT tapped(mapToGlobal(rect().center()));
        return;
    }
    // Other keys go to the base class, which lets them travel on to the parent.
    QWidget::keyPressEvent(event);
}
