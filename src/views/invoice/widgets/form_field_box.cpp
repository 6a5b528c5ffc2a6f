/*
 * Frames one control: the layout takes the child in and stretches it across the width, while
 * paintEvent() draws the box behind it.
 */
#include "views/invoice/widgets/form_field_box.h"

#include <QHBoxLayout>
#include <QPainter>

FormFieldBox::FormFieldBox(QWidget* child, int height, int padding, const QColor& background, QWidget* parent)
    : QWidget(parent), m_child(child), m_background(background) {
    setFixedHeight(height);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(padding, 0, padding, 0);
    row->addWidget(child, 1, Qt::AlignVCenter);
}

void FormFieldBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgb(0xE2E2E2), 1));
    p.setBrush(m_background);
    // Insetting by half the pen's width keeps the border sharp and inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
