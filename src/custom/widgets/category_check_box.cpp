/*
 * Paints a small tick box from a kept picture and reports clicks without changing its own state.
 * paintEvent forms a key from the look and hands it to keptPicture, with drawBox as the way to
 * draw that look. A click emits tapped, and the box changes only when setChecked is called with a
 * different value.
 */
#include "custom/widgets/category_check_box.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/kept_picture.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
const QColor kMark = QColor::fromRgb(0x021A60);
const QColor kGreyBorder = QColor::fromRgb(0xD0D5DD);
constexpr char32_t kCheckGlyph = 0xE5CA;
}  // namespace

CategoryCheckBox::CategoryCheckBox(bool checked, Style style, QWidget* parent)
    : QWidget(parent), m_checked(checked), m_style(style) {
    setObjectName(QStringLiteral("categoryCheckBox"));
    setFixedSize(m_style.size, m_style.size);
    setCursor(Qt::PointingHandCursor);
}

CategoryCheckBox::CategoryCheckBox(bool checked, QWidget* parent)
    : CategoryCheckBox(checked, Style{}, parent) {}

// Emits no signal, so it can be called from a handler of tapped without setting off another round.
void CategoryCheckBox::setChecked(bool checked) {
    if (checked == m_checked) return;
    m_checked = checked;
    update();
}

QSize CategoryCheckBox::sizeHint() const {
    return {m_style.size, m_style.size};
}

void CategoryCheckBox::paintEvent(QPaintEvent*) {
    // Every row of a list has a box, and a refilled page repaints them all: each look is drawn
    // once.
    const qreal ratio = devicePixelRatioF();
    // The key has to name everything that changes the drawing. A new style field that drawBox uses
    // must be added here, or boxes that should differ would share one picture.
    const QString key = QStringLiteral("ovra-check-box %1 %2 %3 %4@%5")
                            .arg(int(m_checked))
                            .arg(int(m_style.fill))
                            .arg(m_style.markSize)
                            .arg(width())
                            .arg(ratio);
    const QPixmap picture =
        keptPicture(key, size(), ratio, [this](QPainter& painter) { drawBox(painter); });
    QPainter p(this);
    p.drawPixmap(0, 0, picture);
}

void CategoryCheckBox::drawBox(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, the one-pixel border falls on whole pixels and is not cut at
    // the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = AppColor::primaryColor;
    fill.setAlphaF(0.08f);
    p.setPen(QPen(m_checked ? AppColor::primaryColor : kGreyBorder, 1));
    p.setBrush(m_checked && m_style.fill ? QBrush(fill) : Qt::NoBrush);
    p.drawRoundedRect(box, 4, 4);
    if (!m_checked) return;
    const QPixmap mark = KitIcons::tinted(KitIcons::material(kCheckGlyph, kMark, m_style.markSize),
                                          kMark, m_style.markSize);
    // Centres the mark: a mark of 14 in a box of 18 starts 2 pixels in.
    p.drawPixmap((width() - m_style.markSize) / 2, (height() - m_style.markSize) / 2, mark);
}

void CategoryCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    // Releasing outside the box does nothing, so a press can be called off by dragging away.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
}
