/*
 * Draws a chip by hand and computes its size to match. The selected flag drives both: it changes
 * the colours and, through showsIcon(), whether room for a 16-pixel icon is kept before the label.
 * sizeHint() and paintEvent() share the same constants and must stay in step, or the label is cut
 * off.
 */
#include "views/reports/widget/chip_button.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
constexpr int kIcon = 16;
constexpr int kGap = 6;
constexpr int kSide = 12;
}  // namespace

ChipButton::ChipButton(const QString& label, bool hasIcon, QWidget* parent)
    : TapArea(parent), m_label(label), m_hasIcon(hasIcon) {
    setObjectName(u"reportChip"_s);
    setAccessibleName(label);
    setFont(KitFont::plexSans(13, QFont::Medium));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A chip without a reserved icon grows when selected, so the layout must be told of the new size
// hint as well as the repaint. An unchanged value returns early and costs neither.
void ChipButton::setSelected(bool selected) {
    if (m_selected == selected) return;
    m_selected = selected;
    updateGeometry();
    update();
}

// The text width is rounded up and given one spare pixel. A label 40.2 wide counts as 42, so the
// chip is 12 + 42 + 12 = 66 wide, or 88 with the icon and its gap.
QSize ChipButton::sizeHint() const {
    const int text = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(m_label))) + 1;
    return {kSide + (showsIcon() ? kIcon + kGap : 0) + text + kSide, 36};
}

void ChipButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the 1-pixel border on whole pixels, so it stays sharp and
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(m_selected ? QPen(AppColor::primaryColor, 1) : Qt::NoPen);
    p.setBrush(m_selected ? AppColor::navbackgroundColor : AppColor::bgcolor);
    p.drawRoundedRect(box, 8, 8);
    if (hasFocus()) {
        p.setPen(QPen(QColor(AppColor::primaryColor.red(), AppColor::primaryColor.green(),
                             AppColor::primaryColor.blue(), 90),
                      1, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(2, 2, -2, -2), 6, 6);
    }

    int x = kSide;
    if (showsIcon()) {
        // The selected chip's check, or the radio icon of an unselected chip drawn in the chip's
        // own colour: its room stays, the icon does not show.
        const char16_t glyph =
            m_selected ? MaterialGlyph::checkCircle : MaterialGlyph::radioUnchecked;
        const QColor color = m_selected ? AppColor::primaryColor : AppColor::bgcolor;
        p.drawPixmap(QRect(x, (height() - kIcon) / 2, kIcon, kIcon),
                     MaterialGlyph::icon(glyph, color, kIcon).pixmap(kIcon, kIcon));
        x += kIcon + kGap;
    }
    p.setPen(m_selected ? AppColor::primaryColor : QColor::fromRgba(0xFF344054));
    p.setFont(font());
    p.drawText(QRect(x, 0, width() - x - kSide + 1, height()), Qt::AlignVCenter | Qt::AlignLeft,
               m_label);
}


