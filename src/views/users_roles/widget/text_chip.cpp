/*
 * Paints one line of text over a rounded ground and shortens it to the width it is given. The
 * measured text width is kept in m_advance, where -1 means stale; the size hint, the painted text
 * and the tool tip all read it through advance(). A change of text or font must therefore reset it
 * before anything asks for a size. The tool tip depends on both text and width, so setText and
 * resizeEvent both refresh it.
 */
#include "views/users_roles/widget/text_chip.h"

#include "custom/widgets/kit_font.h"
#include "platform/widgets/kept_picture.h"
#include "platform/widgets/kept_text.h"
#include "platform/widgets/tool_tip_text.h"

#include <QPainter>
#include <QStaticText>

#include <algorithm>

TextChip::TextChip(const QString& text, const QColor& background, const QColor& foreground,
                   int radius, QWidget* parent)
    : QWidget(parent),
      m_text(text),
      m_background(background),
      m_foreground(foreground),
      m_radius(radius) {
    setFont(KitFont::inter(12, QFont::Medium));
    // Maximum lets a layout squeeze the chip below its size hint, down to minimumSizeHint(), but
    // not stretch it.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void TextChip::setText(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    // Must come before refreshToolTip(), which measures through shownText() and would otherwise
    // judge the new text by the old width.
    m_advance = -1;
    refreshToolTip();
    updateGeometry();
    update();
}

void TextChip::setColors(const QColor& background, const QColor& foreground) {
    if (background == m_background && foreground == m_foreground) return;
    m_background = background;
    m_foreground = foreground;
    update();
}

int TextChip::advance() const {
    if (m_advance < 0) m_advance = qRound(KeptText::advance(font(), m_text));
    return m_advance;
}

QString TextChip::shownText() const {
    const int room = std::max(0, width() - 2 * kSide);
    if (advance() <= room) return m_text;  // fits whole
    return KeptText::elided(font(), m_text, room);
}

QSize TextChip::sizeHint() const {
    // The extra pixel makes up for a fraction lost to qRound: an advance of 57.4 is kept as 57,
    // the hint is 78 wide, and the room inside is 58.
    return {advance() + 2 * kSide + 1, fontMetrics().height() + 8};
}

QSize TextChip::minimumSizeHint() const {
    return {2 * kSide + fontMetrics().horizontalAdvance(QStringLiteral("…")), sizeHint().height()};
}

void TextChip::paintEvent(QPaintEvent*) {
    // A page of rows repaints the same few chips over and over: each ground is drawn once.
    const qreal ratio = devicePixelRatioF();
    // The key names everything the ground's drawing depends on, so chips with equal colour, radius
    // and size can share one picture whatever their text. Anything new that alters the drawing has
    // to join the key.
    const QString key = QStringLiteral("ovra-chip %1 %2 %3x%4@%5")
                            .arg(m_background.rgba())
                            .arg(m_radius)
                            .arg(width())
                            .arg(height())
                            .arg(ratio);
    const QPixmap ground = keptPicture(key, size(), ratio, [this](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_background);
        // Half the height is the cap: a radius of 16 on a chip 24 high is drawn as 12.
        const qreal radius = std::min<qreal>(m_radius, height() / 2.0);
        painter.drawRoundedRect(QRectF(rect()), radius, radius);
    });
    QPainter p(this);
    p.drawPixmap(0, 0, ground);
    const QString shown = shownText();
    if (shown.isEmpty()) return;
    p.setPen(m_foreground);
    // One line, left in the room between the sides and centred in the height.
    p.drawStaticText(QPointF(kSide, (height() - KeptText::lineHeight(font())) / 2),
                     KeptText::laidOut(font(), shown));
}

void TextChip::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    refreshToolTip();
}

void TextChip::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        m_advance = -1;
        updateGeometry();
    }
    QWidget::changeEvent(event);
}

void TextChip::refreshToolTip() {
    // The tip is empty while the text fits whole.
    const QString tip = ToolTipText::plain(shownText() == m_text ? QString() : m_text);
    if (tip != toolTip()) setToolTip(tip);
}
