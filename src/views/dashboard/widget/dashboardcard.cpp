/*
 * Puts a statistics card together from labels and two painted helpers, the trend badge and the
 * icon tile. The constructor nests the layouts: the title over the value and badge at the left,
 * the tile at the right. Both the constructor and setValue end in _fitTrend, which hides the badge
 * when the value needs its room. The badge's text is a constant, so a new value leaves it
 * unchanged.
 */
#include "views/dashboard/widget/dashboardcard.h"

#include "custom/widgets/elided_label.h"
#include "custom/widgets/figure_label.h"
#include "custom/widgets/kit_font.h"
#include "platform/widgets/tool_tip_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace {
const QColor kTrendGreen = QColor::fromRgba(0xFF28C76F);
const QColor kTrendBackground = QColor::fromRgba(0xFFF6FEF9);
constexpr int kTileSize = 40;

// The fixed trend pill: "24.4%" and an arrow pointing up and out.
class TrendBadge : public QWidget {
public:
    explicit TrendBadge(QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(u"dashboardTrend"_s);
        setFont(KitFont::inter(12, QFont::Medium));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    static QString text() { return u"24.4%"_s; }
    // Padding of 8, the text, a gap of 4, 10 for the arrow and padding of 8: a text 36 wide gives
    // 66. paintEvent places its parts by the same numbers, so the two must change together.
    QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return {8 + fm.horizontalAdvance(text()) + 4 + 10 + 8, fm.height() + 4};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect());
        p.setPen(Qt::NoPen);
        p.setBrush(kTrendBackground);
        // A radius of half the height makes the ends full half circles.
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        p.setPen(kTrendGreen);
        p.setFont(font());
        const QFontMetrics fm(font());
        const int textWidth = fm.horizontalAdvance(text());
        // The rectangle is one wider than the measured text, which leaves a little slack before
        // the text would be clipped.
        p.drawText(QRectF(8, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        // The arrow: a diagonal with a corner at its upper end.
        const QRectF arrow(8 + textWidth + 4, (height() - 9) / 2.0, 9, 9);
        QPen pen(kTrendGreen, 1.6);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        p.setPen(pen);
        p.drawLine(arrow.bottomLeft(), arrow.topRight());
        // Both arms of the head stop 2 short of the square's corners, so each is 7 long on a
        // square of 9.
        p.drawPolyline(QPolygonF({arrow.topLeft() + QPointF(2, 0), arrow.topRight(),
                                  arrow.bottomRight() - QPointF(0, 2)}));
    }
};

// The icon on its coloured square.
class IconTile : public QWidget {
public:
    // The asset is a path without a leading slash; ":/" turns it into a Qt resource path. The
    // picture is loaded once here, not on each paint.
    IconTile(const QString& asset, const QColor& background, QWidget* parent = nullptr)
        : QWidget(parent), m_icon(QStringLiteral(":/") + asset), m_background(background) {
        setObjectName(u"dashboardIconTile"_s);
        setFixedSize(kTileSize, kTileSize);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setPen(Qt::NoPen);
        p.setBrush(m_background);
        p.drawRoundedRect(QRectF(rect()), 8, 8);
        // An icon of 20 with 10 around it fills the tile of 40, so these numbers depend on
        // kTileSize. When the picture could not be loaded, the coloured square shows alone.
        if (!m_icon.isNull()) p.drawPixmap(QRect(10, 10, 20, 20), m_icon);
    }

private:
    QPixmap m_icon;
    QColor m_background;
};
}  // namespace

Dashboardcard::Dashboardcard(const QString& title, const QString& value, const QString& iconAsset,
                             const QColor& iconBackground, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"dashboardCard"_s);
    setFixedWidth(kWidth);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(8);
    m_title = new ElidedLabel(title);
    m_title->setObjectName(u"dashboardCardTitle"_s);
    m_title->setFont(KitFont::inter(12));
    m_title->setColor(QColor::fromRgba(0xFF535862));
    // The tool tip carries the whole title, for when the label has to shorten it.
    m_title->setToolTip(ToolTipText::plain(title));
    texts->addWidget(m_title);

    auto* valueRow = new QHBoxLayout;
    valueRow->setSpacing(8);
    m_value = new FigureLabel(value);
    m_value->setObjectName(u"dashboardCardValue"_s);
    m_value->setFont(KitFont::inter(20, QFont::DemiBold));
    m_value->setColor(QColor::fromRgba(0xFF181D27));
    m_value->setToolTip(ToolTipText::plain(value));
    valueRow->addWidget(m_value, 0);
    m_trend = new TrendBadge;
    valueRow->addWidget(m_trend, 0, Qt::AlignVCenter);
    valueRow->addStretch(1);
    texts->addLayout(valueRow);
    row->addLayout(texts, 1);

    row->addWidget(new IconTile(iconAsset, iconBackground), 0, Qt::AlignTop);
    // Comes last because it reads the margins and spacing of the layout and measures the value and
    // the badge, which must exist with their fonts set.
    _fitTrend();
}

// The room beside the icon tile holds the whole value and, while it fits after it, the badge.
void Dashboardcard::_fitTrend() {
    const QMargins margins = layout()->contentsMargins();
    // With margins of 16 and a spacing of 12 this is 260 - 16 - 16 - 12 - 40 = 176.
    const int room = kWidth - margins.left() - margins.right() - layout()->spacing() - kTileSize;
    // The 8 is the spacing of the value row and must follow it. With a badge 66 wide, a value of
    // up to 102 keeps it (102 + 8 + 66 = 176); at 103 the badge goes.
    const int needed = m_value->wholeWidth() + 8 + m_trend->sizeHint().width();
    m_trend->setVisible(needed <= room);
}

QString Dashboardcard::title() const {
    return m_title->text();
}
QString Dashboardcard::value() const {
    return m_value->text();
}

// The text is set before the badge is fitted, since the fit measures the label's current text. A
// shorter value brings a hidden badge back.
void Dashboardcard::setValue(const QString& value) {
    m_value->setText(value);
    m_value->setToolTip(ToolTipText::plain(value));
    _fitTrend();
}

void Dashboardcard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    // The half-pixel inset puts the centre of the outline, 1 wide, on pixel centres, so it stays
    // within the widget and is drawn evenly.
    box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(box, Qt::white);
    p.setPen(QPen(QColor::fromRgba(0xFFE9EAEB), 1));
    p.drawPath(box);
}
