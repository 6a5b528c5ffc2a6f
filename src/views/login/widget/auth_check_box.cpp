/*
 * Paints a fixed 20 by 20 tick box by hand, while `QAbstractButton` keeps the checked state and
 * handles clicks and keys.
 */
#include "views/login/widget/auth_check_box.h"

#include <QPainter>
#include <QPainterPath>

AuthCheckBox::AuthCheckBox(QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setFixedSize(20, 20);
    setCursor(Qt::PointingHandCursor);
    setProperty("focusRingRadius", 5);  // the box's own corners, a little out
}

void AuthCheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the 1.2 wide border, half of which falls outside the rectangle.
    // The box runs from 1.5 to 18.5, so it is 17 on a side.
    const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    const QColor blue = QColor::fromRgba(0xFF0635D1);
    if (isChecked()) {
        painter.setPen(QPen(blue, 1.2));
        painter.setBrush(QColor::fromRgba(0xFFF0F4FF));
        painter.drawRoundedRect(box, 4, 4);
        QPen tick(blue, 1.8);
        tick.setCapStyle(Qt::RoundCap);
        tick.setJoinStyle(Qt::RoundJoin);
        painter.setPen(tick);
        QPainterPath path;
        // The tick's points are fractions of the box: the first lies 1.5 + 17 * 0.25 = 5.75 from
        // the left.
        path.moveTo(box.left() + box.width() * 0.25, box.top() + box.height() * 0.52);
        path.lineTo(box.left() + box.width() * 0.43, box.top() + box.height() * 0.70);
        path.lineTo(box.left() + box.width() * 0.76, box.top() + box.height() * 0.32);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    } else {
        painter.setPen(QPen(QColor::fromRgba(0xFFBDBDBD), 1.2));
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(box, 4, 4);
    }
}
