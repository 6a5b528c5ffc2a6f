/*
 * Draws a rounded pill with a dot and one line of text, shortened with an ellipsis when the width
 * is too small. The geometry method works out the spacing, the shown text and the rectangles for a
 * width, and painting and the tool tip both rely on it. Painting goes through a kept picture found
 * by a key of everything that affects the look. The text's measured width is cached in m_advance,
 * where a negative value means it must be measured again.
 */
#include "custom/widgets/status_pill.h"

#include "platform/widgets/kept_picture.h"
#include "platform/widgets/kept_text.h"
#include "platform/widgets/tool_tip_text.h"

#include <QHelpEvent>
#include <QToolTip>

#include "custom/widgets/kit_font.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStaticText>

namespace {
constexpr int kVerticalSpace = 2;
}

StatusPill::StatusPill(const QString& text, const QColor& background, const QColor& foreground,
                       QWidget* parent)
    : QWidget(parent), m_text(text), m_background(background), m_foreground(foreground) {
    setObjectName(QStringLiteral("statusPill"));
    setFont(KitFont::inter(10, QFont::Medium));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StatusPill::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    // The cached width belongs to the old text; it must be dropped before the layout asks for a
    // new size hint.
    m_advance = -1;
    updateGeometry();
    update();
}

// Colours do not change the size, so a repaint is enough and the layout is left alone.
void StatusPill::setColors(const QColor& background, const QColor& foreground) {
    m_background = background;
    m_foreground = foreground;
    update();
}

void StatusPill::setDotColor(const QColor& dot) {
    m_dot = dot;
    update();
}

// Once set, the padding replaces the built-in spacing, and geometry no longer switches to the
// narrow one.
void StatusPill::setPadding(int horizontal, int vertical) {
    m_padding = QPoint(horizontal, vertical);
    updateGeometry();
    update();
}

void StatusPill::setCornerRadius(qreal radius) {
    m_radius = radius;
    update();
}

qreal StatusPill::cornerRadius() const {
    if (m_radius >= 0) return m_radius;
    return geometry().pill.height() / 2.0;
}

StatusPill::Geometry StatusPill::geometry(int offeredWidth) const {
    Geometry g;
    if (m_padding) {
        g.sideSpace = m_padding->x();
        g.verticalSpace = m_padding->y();
    } else {
        g.narrow = offeredWidth < kNarrowBelow;
        g.sideSpace = g.narrow ? 6 : 8;
        g.gap = g.narrow ? 4 : 6;
        g.verticalSpace = kVerticalSpace;
    }
    const QFontMetricsF fm(font());
    // What is left for the text after both side spaces, the dot and the gap; zero rather than
    // negative when the pill is narrower than those.
    const qreal maxText = std::max<qreal>(0, offeredWidth - 2 * g.sideSpace - kDot - g.gap);
    const bool fits = advance() <= maxText;
    g.shownText = fits ? m_text : fm.elidedText(m_text, Qt::ElideRight, maxText);
    // Capped because the ellipsis alone can be wider than a very small room.
    const qreal textWidth = std::min(maxText, fits ? advance() : fm.horizontalAdvance(g.shownText));
    const qreal height = fm.height() + 2 * g.verticalSpace;
    // The pill is as high as its text and vertical space, and is centred when the widget is
    // higher.
    const qreal top = (this->height() - height) / 2.0;
    g.pill = QRectF(0, top, 2 * g.sideSpace + kDot + g.gap + textWidth, height);
    g.dot = QRectF(g.sideSpace, top + (height - kDot) / 2.0, kDot, kDot);
    g.textRect =
        QRectF(g.sideSpace + kDot + g.gap, top + g.verticalSpace, textWidth + 1, fm.height());
    return g;
}

QSize StatusPill::sizeHint() const {
    const QFontMetricsF fm(font());
    const int side = m_padding ? m_padding->x() : 8;
    const int vertical = m_padding ? m_padding->y() : kVerticalSpace;
    // Uses the wide spacing and is rounded up below, so the text does not lose a fraction of a
    // pixel and get shortened at its own preferred width.
    const qreal width = 2 * side + kDot + 6 + advance();
    return QSize(int(std::ceil(width)), int(std::ceil(fm.height())) + 2 * vertical);
}

// Leaves no room for text, so a layout may squeeze the pill down to its dot and spacing.
QSize StatusPill::minimumSizeHint() const {
    if (m_padding) return QSize(2 * m_padding->x() + kDot + 6, sizeHint().height());
    return QSize(2 * 6 + kDot + 4, sizeHint().height());
}

void StatusPill::paintEvent(QPaintEvent*) {
    // A refilled page repaints every pill, and a table shows only a few looks at a few widths:
    // each look is drawn once, at its size, and the picture is copied from then on.
    const qreal ratio = devicePixelRatioF();
    // The font's key is a string built on each call, so it is kept until the font changes.
    if (m_keyFont != font() || m_fontKey.isEmpty()) {
        m_keyFont = font();
        m_fontKey = m_keyFont.key();
    }
    // Whatever drawPill depends on must be in this key; a property left out would bring back a
    // picture with its old value. The padding is packed into one number, 10 and 3 giving 10003,
    // with -1 for none.
    const QString key = QStringLiteral("ovra-pill ") + m_text + QLatin1Char('\n') +
                        QStringLiteral("%1 %2 %3 %4 %5 %6 %7x%8@%9 ")
                            .arg(m_background.rgba())
                            .arg(m_foreground.rgba())
                            .arg(dotColor().rgba())
                            .arg(m_padding ? m_padding->x() * 1000 + m_padding->y() : -1)
                            .arg(m_radius)
                            .arg(width())
                            .arg(height())
                            .arg(ratio) +
                        m_fontKey;
    const QPixmap picture =
        keptPicture(key, size(), ratio, [this](QPainter& painter) { drawPill(painter); });
    QPainter p(this);
    p.drawPixmap(0, 0, picture);
}

void StatusPill::drawPill(QPainter& p) const {
    const Geometry g = geometry();
    p.setFont(font());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(m_background);
    // Capped at half the height: a radius of 20 on a pill 16 high is drawn as 8.
    const qreal radius =
        std::min(m_radius >= 0 ? m_radius : g.pill.height() / 2.0, g.pill.height() / 2.0);
    p.drawRoundedRect(g.pill, radius, radius);
    p.setBrush(dotColor());
    p.drawEllipse(g.dot);
    p.setPen(m_foreground);
    if (g.shownText.isEmpty()) return;
    // One line, left in the text's room and centred in its height.
    const QFont font = this->font();
    p.drawStaticText(
        QPointF(g.textRect.left(),
                g.textRect.top() + (g.textRect.height() - KeptText::lineHeight(font)) / 2),
        KeptText::laidOut(font, g.shownText));
}

qreal StatusPill::advance() const {
    if (m_advance < 0) m_advance = KeptText::advance(font(), m_text);
    return m_advance;
}

bool StatusPill::event(QEvent* event) {
    // A new font changes the text's width, so it is measured again at the next use.
    if (event->type() == QEvent::FontChange) m_advance = -1;
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // The full text is offered only when the pill shows a shortened one; otherwise a tip still
        // on screen is hidden.
        if (geometry(width()).shownText != m_text)
            QToolTip::showText(help->globalPos(), ToolTipText::plain(m_text), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
