/*
 * Draws the box afresh from the widget's current size at each paint, so it follows a resize
 * without keeping any state.
 */
#include "views/transaction/widget/transaction_placeholder_box.h"

#include <QPainter>

TransactionPlaceholderBox::TransactionPlaceholderBox(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("transactionPlaceholderBox"));
}

void TransactionPlaceholderBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Qt::white);
    // The 2 px pen is centred on its line, so an inset of 1 keeps the outer half of the stroke
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(QPen(QColor::fromRgba(0xFF455A64), 2));
    p.drawRect(box);
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}
