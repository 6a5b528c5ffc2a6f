/*
 * Draws one chat message as a rounded bubble with an optional attachment and the time beside it.
 * geometryFor turns a message and a row width into rectangles, and both the height queries and the
 * painting use it, so the exact height matches what is drawn. place() keeps the result for the
 * current width. Pictures and their spinner are child widgets; the bubble, file chip, text and
 * time are painted here, with the same fonts that were used for measuring.
 */
#include "views/contact_support/layouts/feedback/widget/chat_bubble.h"

#include "custom/widgets/app_color.h"
#include "custom/widgets/kit_font.h"
#include "custom/widgets/material_glyph.h"
#include "custom/widgets/progress_circle.h"
#include "platform/api_config.h"
#include "platform/registry.h"
#include "platform/widgets/network_image.h"
#include "platform/widgets/tool_tip_text.h"
#include "services/auth_service.h"
#include "utils/chat/chat_utils.h"
#include "views/contact_support/layouts/feedback/widget/chat_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QUrl>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {
const QColor kSupportFill = QColor::fromRgba(0xFFF2F4F7);
const QColor kSupportText = QColor::fromRgba(0xFF101828);
const QColor kCustomerText = Qt::white;
const QColor kTimeColor = QColor::fromRgba(0xFF98A2B3);
const QColor kSupportChip = QColor::fromRgba(0xFFDCE4FC);
const QColor kCustomerChip = QColor::fromRgba(0xFFE9ECF1);
const QColor kChipText = QColor::fromRgba(0xFF101828);
const QColor kChipIcon = QColor::fromRgba(0xFF475467);
const QColor kImageBox = QColor::fromRgba(0xFFEAECF0);
constexpr int kChipIconSide = 18;
constexpr int kChipPadding = 10;
constexpr int kRadius = 12;

// Built on first use and then shared by all bubbles, since every row needs them. The first call
// needs a running GUI application, as fonts do.
const QFontMetrics& textMetrics() {
    static const QFontMetrics fm(ChatBubble::textFont());
    return fm;
}

const QFontMetrics& timeMetrics() {
    static const QFontMetrics fm(ChatBubble::timeFont());
    return fm;
}

QFont chipFont() {
    return KitFont::inter(13, QFont::Medium);
}

const QFontMetricsF& chipMetrics() {
    static const QFontMetricsF fm(chipFont());
    return fm;
}

// The room of the file's name in a chip: right of the icon, to the chip's padding.
QRect chipNameRect(const QRect& chip) {
    const int left = chip.left() + kChipPadding + kChipIconSide + 8;
    // QRect::right() is left + width - 1, hence the + 1. A chip 200 wide leaves 200 - 46 = 154 for
    // the name: 10 padding, 18 icon, 8 gap and 10 padding are taken off. A chip too narrow gives
    // 0, not a negative width.
    return QRect(left, chip.top(), std::max(0, chip.right() + 1 - kChipPadding - left),
                 chip.height());
}

// The whole width of a name in the chip's font, rounded up: a chip sized to it never cuts it.
int chipNameWidth(const QString& name) {
    return int(std::ceil(chipMetrics().horizontalAdvance(name)));
}

// A missing or blank file name falls back to the last segment of the path; without a path the
// result comes from an empty string.
QString attachmentNameOf(const ChatMessage& m) {
    const QString name = m.fileName ? m.fileName->trimmed() : QString();
    if (!name.isEmpty()) return name;
    return ChatUtils::lastSegment(m.attachmentPath.value_or(QString()).trimmed());
}

// Either the path or the shown name may mark a picture, so a path without a telling ending still
// counts when the file name has one. The first check also guards the dereference of the path.
bool isImageAttachment(const ChatMessage& m) {
    if (!m.hasAttachment()) return false;
    return ChatUtils::isImagePath(m.attachmentPath->trimmed()) ||
           ChatUtils::isImagePath(attachmentNameOf(m));
}

QString timeLabel(const ChatMessage& m) {
    // A message without a valid time gets an empty label, which later takes no room and is not
    // drawn.
    return m.time.isValid() ? m.time.toLocalTime().toString(u"HH:mm"_s) : QString();
}

struct TextSize {
    int width = 0;
    int height = 0;
};

// The text's size guessed from its length, without shaping it.
TextSize estimate(const QString& text, int maxWidth) {
    const QFontMetrics& fm = textMetrics();
    const int natural = int(text.size()) * fm.averageCharWidth();
    const int breaks = int(text.count(u'\n'));
    if (breaks == 0 && natural <= maxWidth) return {natural, fm.height()};
    // Each line break adds a line and the text's total width adds the wrapped ones. With a
    // character width of 7 and 200 of room, 100 characters without breaks are 700 wide: 0 + 1 +
    // 700 / 200 = 4 lines.
    return {maxWidth, (breaks + 1 + natural / std::max(1, maxWidth)) * fm.height()};
}

// The text's size in at most `maxWidth`. A text that needs more than one line is laid out in
// `layout` (when given), which then draws it.
TextSize measure(const QString& text, int maxWidth, QTextLayout* layout) {
    const QFontMetrics& fm = textMetrics();
    // The common short message ends here without a layout. The caller's layout then stays without
    // lines, which is how place() learns that plain drawing is enough.
    if (!text.contains(u'\n')) {
        const int width = fm.horizontalAdvance(text);
        if (width <= maxWidth) return {width, fm.height()};
    }
    QTextLayout local;
    QTextLayout& lines = layout ? *layout : local;
    QString shaped = text;
    // QTextLayout does not break lines at '\n'; it needs the Unicode line separator. The swap
    // keeps the length of the text.
    shaped.replace(u'\n', QChar::LineSeparator);
    lines.setText(shaped);
    lines.setFont(ChatBubble::textFont());
    QTextOption option;
    // Words too long for a line, such as web addresses, are broken inside instead of running out
    // of the bubble.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    lines.setTextOption(option);
    lines.beginLayout();
    qreal y = 0;
    qreal widest = 0;
    for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
        // The width must be set before the next createLine(), because it decides where the next
        // line starts.
        line.setLineWidth(maxWidth);
        line.setPosition(QPointF(0, y));
        y += line.height();
        widest = std::max(widest, line.naturalTextWidth());
    }
    lines.endLayout();
    // Rounded up so that no part of a line is cut off, and held to the allowed width.
    return {std::min(maxWidth, int(std::ceil(widest))), int(std::ceil(y))};
}

QPixmap box(QSize size, const QColor& fill, char16_t glyph = 0) {
    // Twice the pixels at a ratio of 2 keeps the picture sharp on dense screens, while the painter
    // still works in the logical coordinates of `size`. Without a glyph the result is a plain
    // filled box.
    QPixmap pixmap(size * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(fill);
    if (glyph) {
        QPainter p(&pixmap);
        p.setPen(QColor::fromRgba(0xFF98A2B3));
        p.setFont(MaterialGlyph::font(36));
        p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, MaterialGlyph::text(glyph));
    }
    return pixmap;
}

// The headers of a server picture: the session's token goes only to the API itself.
ImageHeaders imageHeaders(const QUrl& url) {
    ImageHeaders headers{{"Accept", "application/json"}};
    if (!ApiConfig::isApiAddress(url)) return headers;
    if (const AuthService* auth = Registry::instance().find<AuthService>()) {
        // Without an auth service or a token the request goes out with the Accept header alone.
        if (const auto token = auth->token())
            headers.append({"Authorization", "Bearer " + token->toUtf8()});
    }
    return headers;
}
}  // namespace

QFont ChatBubble::textFont() {
    return KitFont::inter(14);
}
QFont ChatBubble::timeFont() {
    return KitFont::inter(11);
}

// Chooses the kind of attachment once. Text-only and file messages return early and have no
// picture or spinner, so later code must test m_image before using either.
ChatBubble::ChatBubble(const ChatMessage& message, QWidget* parent)
    : QWidget(parent), m_message(message) {
    setObjectName(u"chatBubble"_s);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    if (!m_message.hasAttachment()) return;

    const QString path = m_message.attachmentPath->trimmed();
    if (!isImageAttachment(m_message)) {
        m_attachment = Attachment::File;
        setToolTip(ToolTipText::plain(attachmentName()));
        return;
    }
    m_image = new NetworkImage(this);
    m_image->setObjectName(u"chatBubbleImage"_s);
    m_image->setCornerRadius(10);
    m_image->setBackground(kImageBox);
    m_image->setPlaceholder(box(QSize(kImageSide, kImageSide), kImageBox));
    m_image->setFallback(box(QSize(kImageSide, kImageSide), kImageBox, ChatGlyph::brokenImage));
    m_spinner = new ProgressCircle(this);
    m_spinner->setFixedSize(22, 22);
    m_spinner->hide();
    // Connected before the loading starts, so that no state change is missed.
    connect(m_image, &NetworkImage::stateChanged, this, [this](NetworkImage::State state) {
        m_spinner->setVisible(state == NetworkImage::State::Loading);
    });
    // Only a file picked on this machine is read from the disk (a file that has gone shows the
    // broken picture); anything the server named is fetched from the server.
    if (m_message.attachmentIsLocal) {
        m_attachment = Attachment::LocalImage;
        m_image->setLocalFile(path);
    } else {
        m_attachment = Attachment::ServerImage;
        const QString url = ChatUtils::toFullUrl(path, ApiConfig::baseUrl());
        m_image->setSource(url, imageHeaders(QUrl(url)));
    }
    // Also read the state directly, in case loading began without a change being signalled.
    m_spinner->setVisible(m_image->state() == NetworkImage::State::Loading);
}

ChatBubble::~ChatBubble() = default;

QString ChatBubble::attachmentName() const {
    return attachmentNameOf(m_message);
}

QString ChatBubble::shownAttachmentName() const {
    if (m_attachment != Attachment::File) return QString();
    // The stored rectangle counts only for the current width; otherwise the geometry is worked out
    // afresh, without keeping it or a text layout.
    const QRect chip = m_geometry.width == width()
                           ? m_geometry.attachment
                           : geometryFor(m_message, width(), nullptr).attachment;
    const QString name = attachmentName();
    const int room = chipNameRect(chip).width();
    // Cut only when the name is wider than its room; a name that fits is never shortened.
    if (chipNameWidth(name) <= room) return name;
    return chipMetrics().elidedText(name, Qt::ElideRight, room);
}

QString ChatBubble::timeText() const {
    return timeLabel(m_message);
}

// Works out all rectangles of a row without touching a widget, so heights can be had before a
// bubble exists. Coordinates start at the row's top left. A given `layout` is filled when the text
// needs wrapping; `estimated` guesses the text size instead of shaping it, and the layout is then
// left alone.
ChatBubble::Geometry ChatBubble::geometryFor(const ChatMessage& m, int rowWidth,
                                             QTextLayout* layout, bool estimated) {
    Geometry g;
    g.width = rowWidth;
    const QString time = timeLabel(m);
    const int timeWidth = time.isEmpty() ? 0 : timeMetrics().horizontalAdvance(time);
    const int timeSpace = timeWidth ? timeWidth + kTimeGap : 0;
    // The time's room is taken from the row first. The floor leaves 40 for content even in a very
    // narrow row, where the bubble may then be wider than the row.
    const int maxBubble =
        std::max(2 * kPaddingX + 40, std::min(kMaxBubbleWidth, rowWidth - timeSpace));
    const int maxInner = maxBubble - 2 * kPaddingX;

    QSize attachment;
    if (m.hasAttachment()) {
        if (isImageAttachment(m)) {
            const int side = std::min(kImageSide, maxInner);
            attachment = QSize(side, side);
        } else {
            // The same parts that chipNameRect takes off again: 20 + 18 + 8 = 46 plus the name. A
            // name 100 wide makes a chip 146 wide, unless the chip's maximum or the bubble's inner
            // width is smaller.
            const int natural =
                2 * kChipPadding + kChipIconSide + 8 + chipNameWidth(attachmentNameOf(m));
            attachment = QSize(std::min({kChipMaxWidth, maxInner, natural}), kChipHeight);
        }
    }
    // Trimmed here just as in paintEvent; text of blanks only counts as no text.
    const QString text = m.text.trimmed();
    const TextSize textSize = text.isEmpty() ? TextSize{}
                              : estimated    ? estimate(text, maxInner)
                                             : measure(text, maxInner, layout);
    // The gap stands only between an attachment and a text, so a message with one of them has no
    // extra space.
    const int gap = !attachment.isEmpty() && textSize.height > 0 ? kContentGap : 0;

    const int innerWidth = std::max(attachment.width(), textSize.width);
    const int innerHeight = attachment.height() + gap + textSize.height;
    // A tiny text or an empty message still gets a visible bubble: at least 8 wide and one text
    // line high inside the padding.
    const int bubbleWidth = std::max(innerWidth, 8) + 2 * kPaddingX;
    const int bubbleHeight = std::max(innerHeight, textMetrics().height()) + 2 * kPaddingY;
    // The customer's messages stand at the left, those from support at the right. In a row 500
    // wide a support bubble of 200 starts at 300.
    const bool left = !m.isFromSupport;
    const int x = left ? 0 : std::max(0, rowWidth - bubbleWidth);
    g.bubble = QRect(x, 0, bubbleWidth, bubbleHeight);
    // Puts content against the bubble's outer side: the left padding for the customer, the right
    // padding for support.
    const auto aligned = [&](int width) {
        return left ? x + kPaddingX : x + bubbleWidth - kPaddingX - width;
    };
    g.attachment =
        QRect(aligned(attachment.width()), kPaddingY, attachment.width(), attachment.height());
    g.text = QRect(aligned(textSize.width), kPaddingY + attachment.height() + gap, textSize.width,
                   textSize.height);
    const int timeHeight = timeMetrics().height();
    // The time stands on the side facing the middle of the row, its bottom level with the bubble's
    // bottom.
    g.time =
        left ? QRect(x + bubbleWidth + kTimeGap, bubbleHeight - timeHeight, timeWidth, timeHeight)
             : QRect(x - kTimeGap - timeWidth, bubbleHeight - timeHeight, timeWidth, timeHeight);
    // The space below the bubble is part of the row's height, so rows can be stacked without
    // further spacing.
    g.height = bubbleHeight + kRowGap;
    return g;
}

int ChatBubble::heightFor(const ChatMessage& message, int rowWidth) {
    return geometryFor(message, rowWidth, nullptr).height;
}

// Cheaper than heightFor for long texts, as the message text is not shaped. The result can differ
// from the exact height, so it should not be used to place painted content.
int ChatBubble::estimatedHeightFor(const ChatMessage& message, int rowWidth) {
    return geometryFor(message, rowWidth, nullptr, true).height;
}

QSize ChatBubble::sizeHint() const {
    // With no width yet, assumes a row 60 wider than the widest bubble.
    const int width = this->width() > 0 ? this->width() : kMaxBubbleWidth + 60;
    return QSize(width, heightFor(m_message, width));
}

// Brings the stored geometry, text layout and child widgets in line with the current width;
// repeated calls at the same width return at once. The fresh layout must exist before geometryFor,
// which fills it.
void ChatBubble::place() {
    if (m_geometry.width == width()) return;
    m_layout = std::make_unique<QTextLayout>();
    m_geometry = geometryFor(m_message, width(), m_layout.get());
    // No lines means the text was empty, or fitted on one line and was not laid out. Dropping the
    // layout tells paintEvent to draw the text directly.
    if (m_layout->lineCount() == 0) m_layout.reset();
    if (m_image) {
        m_image->setGeometry(m_geometry.attachment);
        m_spinner->move(m_geometry.attachment.center() -
                        QPoint(m_spinner->width() / 2, m_spinner->height() / 2));
    }
}

void ChatBubble::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place();
}

void ChatBubble::paintEvent(QPaintEvent*) {
    // Covers a paint at a width that no resize event has handled yet; otherwise it costs one
    // comparison.
    place();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool support = m_message.isFromSupport;
    const Geometry& g = m_geometry;

    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(g.bubble), kRadius, kRadius);
    p.fillPath(bubble, support ? kSupportFill : AppColor::primaryColor);

    // Only file chips are painted here; a picture is drawn by its child widget over the bubble.
    if (m_attachment == Attachment::File) {
        QPainterPath chip;
        chip.addRoundedRect(QRectF(g.attachment), 8, 8);
        p.fillPath(chip, support ? kSupportChip : kCustomerChip);
        const QRect icon(g.attachment.left() + kChipPadding,
                         g.attachment.center().y() - kChipIconSide / 2, kChipIconSide,
                         kChipIconSide);
        p.setPen(kChipIcon);
        p.setFont(MaterialGlyph::font(kChipIconSide));
        p.drawText(icon, Qt::AlignCenter, MaterialGlyph::text(ChatGlyph::file));
        p.setPen(kChipText);
        p.setFont(chipFont());
        p.drawText(chipNameRect(g.attachment), Qt::AlignLeft | Qt::AlignVCenter,
                   shownAttachmentName());
    }

    if (!g.text.isEmpty()) {
        p.setPen(support ? kSupportText : kCustomerText);
        p.setFont(textFont());
        // Wrapped text reuses the lines from measuring, so its breaks match the measured height.
        // Their positions are relative to the text rectangle's corner, and the pen set above gives
        // the colour.
        if (m_layout)
            m_layout->draw(&p, g.text.topLeft());
        else
            p.drawText(g.text, Qt::AlignLeft | Qt::AlignTop, m_message.text.trimmed());
    }

    // An empty label has zero width, which makes the rectangle empty and skips the drawing.
    if (!g.time.isEmpty()) {
        p.setPen(kTimeColor);
        p.setFont(timeFont());
        p.drawText(g.time, Qt::AlignLeft | Qt::AlignBottom, timeText());
    }
}
