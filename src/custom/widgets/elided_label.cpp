/*
 * Paints one line of text, shortened to the current width, and offers the whole text as a tooltip.
 * Size hint, cutting and painting all start from oneLine, and the first two share the cached width
 * in m_advance. A change of text or font must reset that cache to -1 and call updateGeometry, or
 * the layout would keep using the old width.
 */
#include "custom/widgets/elided_label.h"

#include "platform/widgets/kept_text.h"
#include "platform/widgets/tool_tip_text.h"

#include <QEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QStaticText>
#include <QStyle>
#include <QToolTip>

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent) : QWidget(parent), m_text(text) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setText(const QString& text) {
    // Setting the same text again costs no measuring, layout or repaint.
    if (text == m_text) return;
    m_text = text;
    m_advance = -1;
    updateGeometry();
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

// Changes only this label's WindowText colour; the other palette roles stay as they were.
// paintEvent reads the colour from the palette each time.
void ElidedLabel::setColor(const QColor& color) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, color);
    setPalette(palette);
}

QString ElidedLabel::oneLine() const {
    QString line = m_text;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

qreal ElidedLabel::advance() const {
    if (m_advance < 0) m_advance = KeptText::advance(font(), oneLine());
    return m_advance;
}

QString ElidedLabel::shownText() const {
    // Cut to the width of the moment and not stored, so a resize needs no extra handling.
    const int room = std::max(0, width());
    if (advance() <= room) return oneLine();  // fits whole
    return KeptText::elided(font(), oneLine(), room);
}

QSize ElidedLabel::sizeHint() const {
    // The extra pixel covers rounding down: an advance of 40.4 rounds to 40, where the text would
    // be cut, but the hint of 41 holds it whole.
    return QSize(qRound(advance()) + 1, fontMetrics().height());
}

QSize ElidedLabel::minimumSizeHint() const {
    // A minimum width of zero lets a layout squeeze the label as far as it likes; the text is then
    // cut.
    return QSize(0, fontMetrics().height());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    const QString shown = shownText();
    if (shown.isEmpty()) return;
    const QFont font = this->font();
    const QStaticText laidOut = KeptText::laidOut(font, shown);
    // Placed as QPainter::drawText places one line in the label's rectangle.
    const Qt::Alignment alignment = QStyle::visualAlignment(layoutDirection(), m_alignment);
    const qreal room = width();
    const qreal shownWidth = KeptText::advance(font, shown);
    qreal x = 0;
    if (alignment & Qt::AlignRight)
        x = room - shownWidth;
    else if (alignment & Qt::AlignHCenter)
        x = (room - shownWidth) / 2;
    const qreal lineHeight = KeptText::lineHeight(font);
    // Vertical centring is the default: a 16 pixel line in a height of 20 starts at 2. Top and
    // bottom replace it below.
    qreal y = (height() - lineHeight) / 2;
    if (alignment & Qt::AlignTop)
        y = 0;
    else if (alignment & Qt::AlignBottom)
        y = height() - lineHeight;
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawStaticText(QPointF(x, y), laidOut);
}

void ElidedLabel::changeEvent(QEvent* event) {
    // Also arrives when the font is inherited from a parent, so a restyled table row is measured
    // afresh.
    if (event->type() == QEvent::FontChange) {
        m_advance = -1;
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

bool ElidedLabel::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Compared with the raw text, not oneLine, so a text with line breaks gets its tooltip
        // even when it fits.
        if (shownText() != m_text)
            QToolTip::showText(help->globalPos(), ToolTipText::plain(m_text), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}
