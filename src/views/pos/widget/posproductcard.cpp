#include "views/pos/widget/posproductcard.h"

#include "custom/widgets/kit_font.h"
#include "custom/widgets/kit_icons.h"
#include "platform/widgets/network_image.h"
#include "views/pos/widget/pos_style.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor kBlue(0x06, 0x35, 0xD1);
const QColor kHoverFill(0xF0, 0xF4, 0xFF);
const QColor kPictureGrey(0xEA, 0xEC, 0xF0);
const QColor kPriceInk(0x10, 0x18, 0x28);
constexpr qreal kFrameRadius = 12;
constexpr qreal kPictureRadius = 11;
constexpr qreal kButtonRadius = 19;

// The grey missing-picture area with its icon in the middle, as it is fitted to a card.
const QPixmap& missingPicture() {
    static const QPixmap area = [] {
        QPixmap p(300, PosProductCard::kImageHeight);
        p.fill(kPictureGrey);
        QPainter painter(&p);
        painter.drawPixmap(
            130, 50,
            KitIcons::material(PosGlyph::brokenImage, QColor(0x98, 0xA2, 0xB3), 40).pixmap(40, 40));
        return p;
    }();
    return area;
}

// The width a plain label gives a line of text.
int textWidth(const QFontMetrics& metrics, const QString& text) {
    return metrics.horizontalAdvance(text) + 1;
}

// A text on one line: its line breaks become spaces.
QString oneLine(QString text) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

void paintButton(QPainter& p, const QRect& button, bool hovered, bool focused) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kBlue, focused ? 2.0 : 1.0));
    p.setBrush(hovered ? kHoverFill : QColor(Qt::white));
    const qreal inset = focused ? 1.0 : 0.5;
    p.drawRoundedRect(QRectF(button).adjusted(inset, inset, -inset, -inset), kButtonRadius - inset,
                      kButtonRadius - inset);
    p.setFont(PosProductCard::buttonFont());
    p.setPen(kBlue);
    p.drawText(button, Qt::AlignCenter, QStringLiteral("Add to Cart"));
}

// The frame and the button as they look at rest, the same on every card of one size: painted
// once and copied. The card lies on the white panel, so its corners are that white and the copy
// is opaque (a plain copy, no blending).
const QPixmap& chrome(const QSize& size, qreal dpr) {
    static QPixmap cached;
    if (cached.deviceIndependentSize().toSize() == size && cached.devicePixelRatio() == dpr)
        return cached;
    QImage image((QSizeF(size) * dpr).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(PosStyle::outline, 1.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1.0, size.height() - 1.0), kFrameRadius,
                      kFrameRadius);
    const PosProductCard::Parts parts = PosProductCard::partsIn(QRect(QPoint(0, 0), size));
    paintButton(p, parts.addButton, false, false);
    p.end();
    cached = QPixmap::fromImage(image);
    return cached;
}
}  // namespace

const QFont& PosProductCard::nameFont() {
    static const QFont font = KitFont::plexSans(14, QFont::Bold);
    return font;
}

const QFont& PosProductCard::smallFont() {
    static const QFont font = KitFont::plexSans(11);
    return font;
}

const QFont& PosProductCard::priceFont() {
    static const QFont font = KitFont::plexSans(15, QFont::DemiBold);
    return font;
}

const QFont& PosProductCard::buttonFont() {
    static const QFont font = KitFont::plexSans(13, QFont::Medium);
    return font;
}

PosProductCard::Parts PosProductCard::partsIn(const QRect& frame, const Texts& texts) {
    static const QFontMetrics small(smallFont());
    static const QFontMetrics names(nameFont());
    static const int nameHeight = names.height();
    static const int smallHeight = small.height();
    static const int priceHeight = QFontMetrics(priceFont()).height();
    Parts parts;
    parts.frame = frame;
    // Inside the 1-pixel outline and a 1-pixel margin: the picture at the top, then the body
    // inside a 16-pixel margin (12 above) with the button at its bottom.
    const QRect inside = frame.adjusted(2, 2, -2, -2);
    parts.picture = QRect(inside.left(), inside.top(), inside.width(), kImageHeight);
    const QRect body = inside.adjusted(16, kImageHeight + 12, -16, -16);

    const int nameRow = qMax(nameHeight, smallHeight);
    // The category follows the name, 4 pixels after it. When both do not fit, the name is cut
    // first and the category stays whole; only a category so long that it would leave the name
    // fewer than its first few letters ("Ab…") is cut too, to what the line leaves it.
    constexpr int kGap = 4;
    static const int nameLeast = textWidth(names, QStringLiteral("Ab\u2026"));
    const int line = body.width();
    const int wholeName = textWidth(names, oneLine(texts.name));
    const int wholeCategory =
        texts.category.isEmpty() ? 0 : textWidth(small, oneLine(texts.category));
    const int gap = wholeCategory > 0 ? kGap : 0;
    int nameWidth = wholeName;
    int categoryWidth = wholeCategory;
    if (wholeName + gap + wholeCategory > line) {
        categoryWidth = qMax(0, qMin(wholeCategory, line - gap - qMin(wholeName, nameLeast)));
        nameWidth = qMax(0, qMin(wholeName, line - gap - categoryWidth));
    }
    parts.name = QRect(body.left(), body.top(), nameWidth, nameRow);
    parts.category = QRect(body.left() + nameWidth + gap, body.top(), categoryWidth, nameRow);

    const int priceTop = body.top() + nameRow + 8;
    const int priceRow = qMax(priceHeight, smallHeight) + 1;
    parts.priceRow = QRect(body.left(), priceTop, body.width(), priceRow);

    parts.addButton =
        QRect(body.left(), body.bottom() + 1 - kButtonHeight, body.width(), kButtonHeight);
    return parts;
}

PosProductCard::Texts PosProductCard::textsFor(const Product& product) {
    Texts texts;
    texts.name = product.itemName;
    texts.category = QStringLiteral("(%1)").arg(product.category);
    texts.price = PosStyle::wholeNaira(product.unitPrice);
    texts.stock = QStringLiteral("%1 units left").arg(product.quantity.value_or(0));
    return texts;
}

QString PosProductCard::shownName(const QString& name, int width) {
    static const QFontMetrics metrics(nameFont());
    return metrics.elidedText(oneLine(name), Qt::ElideRight, qMax(0, width));
}

QString PosProductCard::shownCategory(const QString& category, int width) {
    static const QFontMetrics metrics(smallFont());
    const QString whole = oneLine(category);
    if (textWidth(metrics, whole) <= width) return whole;
    // Cut inside the parentheses, so that the closing one still shows.
    if (whole.startsWith(QLatin1Char('(')) && whole.endsWith(QLatin1Char(')'))) {
        const int room = width - 1 - metrics.horizontalAdvance(QStringLiteral("()"));
        const QString inner =
            metrics.elidedText(whole.mid(1, whole.size() - 2), Qt::ElideRight, qMax(0, room));
        if (!inner.isEmpty()) return QLatin1Char('(') + inner + QLatin1Char(')');
    }
    return metrics.elidedText(whole, Qt::ElideRight, qMax(0, width - 1));
}

QPixmap PosProductCard::fittedPicture(const QPixmap& source, const QSize& size, qreal dpr) {
    // Opaque like the card under it: the rounded corners show the card's white.
    QImage image((QSizeF(size) * dpr).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::white);
    QPainter p(&image);
    NetworkImage::paintPicture(p, QRectF(QPointF(0, 0), QSizeF(size)),
                               source.isNull() ? missingPicture() : source,
                               NetworkImage::Fit::Cover, kPictureRadius, kPictureGrey);
    p.end();
    return QPixmap::fromImage(image);
}

void PosProductCard::paint(QPainter& p, const Parts& parts, const Texts& texts,
                           const QPixmap& picture, ButtonState button) {
    p.drawPixmap(parts.frame.topLeft(),
                 chrome(parts.frame.size(), p.device()->devicePixelRatioF()));
    if (button.hovered || button.focused)
        paintButton(p, parts.addButton, button.hovered, button.focused);
    p.drawPixmap(parts.picture.topLeft(), picture);

    p.setFont(nameFont());
    p.setPen(PosStyle::text);
    p.drawText(parts.name, Qt::AlignLeft | Qt::AlignVCenter,
               shownName(texts.name, parts.name.width()));
    p.setFont(smallFont());
    p.setPen(PosStyle::muted);
    p.drawText(parts.category, Qt::AlignLeft | Qt::AlignVCenter,
               shownCategory(texts.category, parts.category.width()));

    p.setFont(priceFont());
    p.setPen(kPriceInk);
    p.drawText(parts.priceRow, Qt::AlignLeft | Qt::AlignVCenter, texts.price);
    // The stock at the right, set as the category is.
    p.setFont(smallFont());
    p.setPen(PosStyle::stockBlue);
    const int stockWidth = textWidth(p.fontMetrics(), texts.stock);
    const QRect stock(parts.priceRow.right() + 1 - stockWidth, parts.priceRow.top(), stockWidth,
                      parts.priceRow.height());
    p.drawText(stock, Qt::AlignLeft | Qt::AlignVCenter, texts.stock);
}
