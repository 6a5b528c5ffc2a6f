/*
 * Draws tiles with an icon, a label and a chevron, and arranges them in one or two equal columns.
 * The grid uses no Qt layout: on each resize it picks the columns and the label size by the
 * window's width, switches every tile to the matching form and sets its geometry. A tile paints
 * itself from that state. Its cut label lines serve both the painting and the tool tip, so the two
 * agree on what is shown.
 */
#include "views/contact_support/widgets/support_tile.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "platform/widgets/tool_tip_text.h"
#include "views/contact_support/widgets/support_kit.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include <cmath>

namespace {
constexpr int kPad = 16;
constexpr int kChevron = 20;
constexpr int kGap = 12;
}  // namespace

SupportTile::SupportTile(const QString& iconAsset, const QString& label, int iconSize, QWidget* parent)
    : TapArea(parent), m_icon(iconAsset), m_label(label), m_iconSize(iconSize) {
    setObjectName(QStringLiteral("supportTile"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setAccessibleName(label);
    setLabelSize(16);
}

void SupportTile::setForm(Form form) {
    m_form = form;
    update();
}

void SupportTile::setLabelSize(int pixelSize) {
    m_labelSize = pixelSize;
    // The label is both measured and drawn with the widget's font, so the size has to be set there
    // for the cut to match the painting.
    setFont(KitFont::inter(pixelSize, QFont::Medium));
    update();
}

QRect SupportTile::labelRect() const {
    if (m_form == Form::Flat) {
        const int left = kPad + m_iconSize + kGap;
        // Leaves room for the icon at the left and the chevron at the right. In a tile 300 wide
        // with an icon of 24, the label starts at 52 and is 300 - 52 - 12 - 20 - 16 = 200 wide.
        return {left, 0, width() - left - kGap - kChevron - kPad, height()};
    }
    const int top = kPad + m_iconSize + kGap;
    return {kPad, top, width() - 2 * kPad, height() - top - kPad / 2};
}

// A flat tile has one line, a tall one at most two. The text layout finds the first break; the
// second line then takes all of the remaining label and is cut with an ellipsis if that is too
// long, so no text is dropped without a sign.
QStringList SupportTile::shownLines() const {
    const QFontMetrics fm = fontMetrics();
    // In a tile narrower than its paddings and icon the label's width comes out negative.
    const int width = std::max(0, labelRect().width());
    if (m_form == Form::Flat) return {fm.elidedText(m_label, Qt::ElideRight, width)};
    QStringList lines;
    QTextLayout layout(m_label, font());
    layout.beginLayout();
    while (lines.size() < 2) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (lines.size() == 1) {
            lines << fm.elidedText(m_label.mid(line.textStart()).trimmed(), Qt::ElideRight, width);
            break;
        }
        lines << m_label.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

bool SupportTile::event(QEvent* event) {
    // The whole label on hover when the tile cuts it.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Lines broken between words and joined by a space give the label back when nothing is
        // cut; in that case a tip still showing is hidden.
        if (shownLines().join(QLatin1Char(' ')) != m_label)
            QToolTip::showText(help->globalPos(), ToolTipText::plain(m_label), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void SupportTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // Moved half a pixel inwards, the one-pixel border covers whole pixels and antialiasing does
    // not blur it.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(hasFocus() ? AppColor::primaryColor : QColor::fromRgb(0xEAECF0), 1));
    p.setBrush(underMouse() ? QColor::fromRgb(0xF9FAFB) : QColor(Qt::white));
    p.drawRoundedRect(box, 12, 12);

    const bool flat = m_form == Form::Flat;
    const int iconTop = flat ? (height() - m_iconSize) / 2 : kPad;
    p.drawPixmap(QRect(kPad, iconTop, m_iconSize, m_iconSize), QPixmap(QStringLiteral(":/") + m_icon));
    const int chevronTop = flat ? (height() - kChevron) / 2 : kPad + (m_iconSize - kChevron) / 2;
    p.setFont(MaterialGlyph::font(kChevron));
    p.setPen(QColor::fromRgb(0x667085));
    p.drawText(QRect(width() - kPad - kChevron, chevronTop, kChevron, kChevron), Qt::AlignCenter,
               MaterialGlyph::text(MaterialGlyph::chevronRight));

    p.setFont(font());
    p.setPen(AppColor::grey);
    const QRect text = labelRect();
    const QStringList lines = shownLines();
    if (flat) {
        p.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, lines.value(0));
        return;
    }
    const int lineHeight = fontMetrics().lineSpacing();
    for (qsizetype i = 0; i < lines.size(); ++i)
        p.drawText(QRect(text.left(), text.top() + int(i) * lineHeight, text.width(), lineHeight),
                   Qt::AlignLeft | Qt::AlignVCenter, lines.at(i));
}



// ---------------------------------------------------------------- grid

SupportTileGrid::SupportTileGrid(const QList<SupportTile*>& tiles, Ratios ratios, QWidget* parent)
    : QWidget(parent), m_tiles(tiles), m_ratios(ratios) {
    setObjectName(QStringLiteral("supportTileGrid"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    for (SupportTile* tile : m_tiles) tile->setParent(this);
}

int SupportTileGrid::columns() const {
    // The window's width decides, not the grid's own, so margins around the grid do not shift the
    // limit.
    return SupportKit::windowWidth(this) >= kTwoColumnsFrom ? 2 : 1;
}

int SupportTileGrid::tileHeight(int width, int columns) const {
    // The ratio is width to height: a column of 300 at a ratio of 1.5 gives tiles 200 high.
    const int column = (width - (columns - 1) * kSpacing) / columns;
    return int(std::lround(column / (columns == 2 ? m_ratios.tall : m_ratios.flat)));
}

int SupportTileGrid::heightForWidth(int width) const {
    const int cols = columns();
    // Rounds up: five tiles in two columns make (5 + 1) / 2 = 3 rows with two gaps between them.
    // An empty grid leaves early, as its gap count would be -1.
    const int rows = int((m_tiles.size() + cols - 1) / cols);
    if (rows == 0) return 0;
    return rows * tileHeight(width, cols) + (rows - 1) * kSpacing;
}

QSize SupportTileGrid::sizeHint() const {
    const int w = std::max(width(), 320);
    return {w, heightForWidth(w)};
}

QSize SupportTileGrid::minimumSizeHint() const {
    return {0, heightForWidth(std::max(width(), 1))};
}

void SupportTileGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void SupportTileGrid::place() {
    const int cols = columns();
    const int column = (width() - (cols - 1) * kSpacing) / cols;
    const int h = tileHeight(width(), cols);
    const int labelSize = SupportKit::windowWidth(this) > 340 ? 16 : 14;
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        SupportTile* tile = m_tiles[i];
        tile->setForm(cols == 2 ? SupportTile::Form::Tall : SupportTile::Form::Flat);
        tile->setLabelSize(labelSize);
        // Tiles fill the grid row by row: counting from 0, tile 3 of a two-column grid goes to row
        // 1, column 1.
        const int r = int(i / cols);
        const int c = int(i % cols);
        tile->setGeometry(c * (column + kSpacing), r * (h + kSpacing), column, h);
    }
    // Crossing the two-column limit changes the height the grid needs, so the parent layout is
    // told to measure it again.
    updateGeometry();
}
