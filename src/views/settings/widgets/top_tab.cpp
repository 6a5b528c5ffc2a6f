/*
 * Paints a tab label and, when the tab is selected, a line along the bottom edge. sizeHint
 * reserves the height that paintEvent divides up, so both use kTextGap and kUnderline.
 */
#include "views/settings/widgets/top_tab.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"

#include <QPainter>

namespace {
constexpr int kUnderline = 2;
constexpr int kTextGap = 10;
const QColor kIdle = QColor::fromRgb(0x9E9E9E);
}  // namespace

TopTab::TopTab(const QString& label, bool selected, QWidget* parent)
    : QAbstractButton(parent), m_selected(selected) {
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFont(KitFont::plexSans(14, QFont::Medium));
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void TopTab::setSelected(bool selected) {
    if (selected == m_selected) return;
    m_selected = selected;
    update();
}

void TopTab::setCentred(bool centred) {
    m_centred = centred;
    setSizePolicy(centred ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    update();
}

QSize TopTab::sizeHint() const {
    const QFontMetrics m(font());
    return {m.horizontalAdvance(text()) + 2, m.height() + kTextGap + kUnderline};
}

QSize TopTab::minimumSizeHint() const {
    // A centred tab may shrink to no width, so tabs sharing a row can be narrower than their
    // labels; paintEvent cuts the label then.
    return m_centred ? QSize(0, sizeHint().height()) : sizeHint();
}

void TopTab::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor colour = m_selected ? AppColor::primaryColor : kIdle;
    p.setFont(font());
    p.setPen(colour);
    // With a font 18 high the hinted height is 30: the label is centred in the top 23, then come 5
    // free pixels and the 2 of the line.
    const QRect textArea(0, 0, width(), height() - kUnderline - kTextGap / 2);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, width());
    p.drawText(textArea, (m_centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, shown);
    if (m_selected) p.fillRect(QRect(0, height() - kUnderline, width(), kUnderline), colour);
}
