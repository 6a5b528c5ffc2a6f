/*
 * Paints a pill from two facts, whether it is chosen and whether the mouse is over it, and sizes
 * it to its text.
 */
#include "custom/widgets/choice_pill.h"

#include "custom/widgets/app_color.h"

#include <QPainter>

ChoicePill::ChoicePill(const QString& text, const Look& idle, QWidget* parent)
    : QPushButton(text, parent), m_idle(idle) {
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(32);
    // Has Qt repaint the pill as the mouse enters and leaves; paintEvent reads underMouse() only
    // then.
    setAttribute(Qt::WA_Hover);
    setProperty("current", false);
}

void ChoicePill::setChosen(bool chosen) {
    if (chosen == m_chosen) return;
    m_chosen = chosen;
    setProperty("current", chosen);
    update();
}

QSize ChoicePill::sizeHint() const {
    // Measured with the same mnemonic flag as the painting, so an "&" marking a shortcut adds no
    // width. A text 50 wide gives 50 + 2 * 14 = 78.
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    return {text.width() + 2 * kSide, 32};
}

QSize ChoicePill::minimumSizeHint() const {
    return sizeHint();
}

void ChoicePill::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_chosen       ? AppColor::primaryColor
               : underMouse() ? m_idle.hoverBackground
                              : m_idle.background);
    const qreal radius = std::min(16.0, height() / 2.0);
    p.drawRoundedRect(QRectF(rect()), radius, radius);
    p.setPen(m_chosen ? QColor(Qt::white) : m_idle.text);
    p.drawText(rect().adjusted(kSide, 0, -kSide, 0), Qt::AlignCenter | Qt::TextShowMnemonic,
               text());
}
