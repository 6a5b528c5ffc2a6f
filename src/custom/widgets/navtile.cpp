/*
 * Paints a drawer row by hand: first the background or focus outline, then the icon, then the
 * label cut to the room left. The same padding, icon and gap constants feed both the size hints
 * and the painting, so a change to one must suit both. Clicks and keys are left to
 * QAbstractButton.
 */
#include "custom/widgets/navtile.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/material_glyph.h"
#include "platform/nav_item.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kTileIconSize = 20;
constexpr int kTileGap = 8;
constexpr int kPadX = 12;
constexpr int kPadY = 8;
constexpr qreal kTileRadius = 8;
}  // namespace

Navtile::Navtile(QChar icon, const QString& label, bool active, QWidget* parent)
    : QAbstractButton(parent), m_icon(icon), m_active(active) {
    setObjectName(QStringLiteral("navtile"));
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(label);
}

void Navtile::setActive(bool active) {
    if (m_active == active) return;
    m_active = active;
    update();
}

QSize Navtile::sizeHint() const {
    const QFontMetrics fm(font());
    // The taller of icon and text sets the height: with a 17 pixel font it is 20 + 2 * 8 = 36.
    const int height = qMax(kTileIconSize, fm.height()) + 2 * kPadY;
    return {2 * kPadX + kTileIconSize + kTileGap + fm.horizontalAdvance(text()), height};
}

QSize Navtile::minimumSizeHint() const {
    // Leaves room for the padded icon alone, 44 wide; the label may shrink away because painting
    // elides it.
    return {2 * kPadX + kTileIconSize, sizeHint().height()};
}

void Navtile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one pixel outline on whole pixels, so it stays sharp and
    // isn't clipped at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_active) {
        QPainterPath path;
        path.addRoundedRect(box, kTileRadius, kTileRadius);
        p.fillPath(path, AppColor::navbackgroundColor);
    } else if (hasFocus()) {
        p.setPen(QPen(AppColor::lightgrey, 1));
        p.drawRoundedRect(box, kTileRadius, kTileRadius);
    }
    const QColor ink = m_active ? AppColor::primaryColor : AppColor::grey;
    p.setPen(ink);

    const QRect iconRect(kPadX, (height() - kTileIconSize) / 2, kTileIconSize, kTileIconSize);
    p.setFont(MaterialGlyph::font(kTileIconSize));
    p.drawText(iconRect, Qt::AlignCenter, QString(m_icon));

    p.setFont(font());
    // QRect::right() is the last pixel inside, hence the + 1: 31 + 1 + 8 starts the text at 40. A
    // tile 200 wide then leaves 200 - 40 - 12 = 148 for it.
    const int textLeft = iconRect.right() + 1 + kTileGap;
    const QRect textRect(textLeft, 0, qMax(0, width() - textLeft - kPadX), height());
    const QString shown = QFontMetrics(font()).elidedText(text(), Qt::ElideRight, textRect.width());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, shown);
}
