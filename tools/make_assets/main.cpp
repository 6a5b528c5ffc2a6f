// Paints the program's pictures and writes them as PNG files into the folder given on the
// command line (normally the repository's assets/ folder). Every picture is drawn at twice the
// size at which the pages show it, on a transparent background unless it is an avatar.
//
//   make-assets <output folder> [fonts folder]

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>
#include <functional>

namespace {

// The pair kBlueLight and kBlue forms the diagonal gradient of the tile, the round mark, the
// padlock and the headset cups, and kBlue alone colours the blue line icons. Changing either one
// therefore shifts several pictures together.
const QColor kBlue(0x06, 0x35, 0xD1);
const QColor kBlueLight(0x3D, 0x6B, 0xF5);
const QColor kBlueTint(0xE1, 0xE6, 0xFB);
const QColor kBluePale(0xF0, 0xF4, 0xFF);
const QColor kNavy(0x0B, 0x16, 0x45);
const QColor kGreen(0x22, 0xC5, 0x5E);
const QColor kGreenDark(0x16, 0xA3, 0x4A);
const QColor kGreenPale(0xDC, 0xFC, 0xE7);
const QColor kRed(0xF0, 0x44, 0x38);
const QColor kGreyLine(0xD0, 0xD5, 0xDD);

// Set by loadFonts() and read by logo(). It is empty until loadFonts() has run, so that call has
// to come before the wordmark is drawn.
QString g_wordmarkFamily;

// The fill is needed even for a transparent picture, because a new QImage starts with undefined
// pixels. The premultiplied format is the one Qt's raster painter blends into efficiently.
QImage canvas(int w, int h, const QColor& fill = Qt::transparent) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

void smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

// Round caps and joins reach half the pen width past the end points. A line ending at x = 82 with
// a 7 wide pen covers pixels up to 85.5, so shapes need that much room from the canvas edge.
QPen strokePen(const QColor& color, qreal width) {
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// The brand mark: a white ring, open at the upper right, with a dot in the opening, standing
// for the "O" of the name. Drawn centred in `box`.
void drawMarkGlyph(QPainter& p, const QRectF& box, const QColor& color) {
    // All measures are fractions of the shorter side, so the mark keeps its proportions at any
    // size. In a 96 box the ring has radius 25.92 and a 12.48 wide stroke, so its outer edge lies
    // about 32 from the centre, well inside both the square tile and the round disc.
    const qreal size = std::min(box.width(), box.height());
    const QPointF c = box.center();
    const qreal r = size * 0.27;
    p.save();
    p.setPen(strokePen(color, size * 0.13));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(c.x() - r, c.y() - r, 2 * r, 2 * r);
    // drawArc counts in sixteenths of a degree, anticlockwise from three o'clock. Starting at 70
    // and running for 290 ends at 360, which leaves the opening between 0 and 70 degrees.
    p.drawArc(ring, 70 * 16, 290 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    const qreal a = qDegreesToRadians(35.0);
    // 35 degrees is the middle of that opening, so moving the gap means moving this angle too. The
    // sine is subtracted because y grows downwards in the picture.
    const QPointF dot(c.x() + r * std::cos(a), c.y() - r * std::sin(a));
    p.drawEllipse(dot, size * 0.075, size * 0.075);
    p.restore();
}

// Leaves the painter with no pen and the gradient as its brush; the glyph restores its own
// changes, but this function does not. A caller that goes on drawing has to set the pen and brush
// it needs, as logo() does before its text.
void drawMarkTile(QPainter& p, const QRectF& box, qreal radius) {
    QLinearGradient fill(box.topLeft(), box.bottomRight());
    fill.setColorAt(0, kBlueLight);
    fill.setColorAt(1, kBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(box, radius, radius);
    drawMarkGlyph(p, box, Qt::white);
}

QImage logo() {
    QFont font(g_wordmarkFamily);
    font.setPixelSize(70);
    font.setWeight(QFont::Bold);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -1.0);
    // The metrics are taken after the size, weight and letter spacing are set, since each of them
    // alters the width measured below.
    const QFontMetricsF fm(font);
    const QString word = QStringLiteral("Ovra");
    const qreal tile = 92;
    const qreal gap = 20;
    // The width follows the font that was found: 4 left margin, 92 tile, 20 gap, the measured word
    // and 6 right margin. A word 150.3 wide gives 272.3, rounded up to 273 so that the last letter
    // is not cut.
    const int width = int(std::ceil(4 + tile + gap + fm.horizontalAdvance(word) + 6));
    const int height = 104;
    QImage image = canvas(width, height);
    QPainter p(&image);
    smooth(p);
    drawMarkTile(p, QRectF(4, (height - tile) / 2, tile, tile), 24);
    p.setFont(font);
    p.setPen(kNavy);
    // drawText places the text by its baseline, not its top. Going down half a capital's height
    // from the middle line centres the capital on the tile: with a cap height of 50 the baseline
    // is 52 + 25 = 77.
    const qreal baseline = height / 2.0 + (fm.capHeight() / 2.0);
    p.drawText(QPointF(4 + tile + gap, baseline), word);
    return image;
}

QImage markSquare(int size) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    smooth(p);
    drawMarkTile(p, QRectF(0, 0, size, size), size * 0.24);
    return image;
}

// Paints its own disc instead of using drawMarkTile(), but with the same gradient and the same
// glyph box, so the ring has the same size here as in markSquare() of equal size.
QImage markRound(int size) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    smooth(p);
    QLinearGradient fill(0, 0, size, size);
    fill.setColorAt(0, kBlueLight);
    fill.setColorAt(1, kBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(QRectF(0, 0, size, size));
    drawMarkGlyph(p, QRectF(0, 0, size, size), Qt::white);
    return image;
}

// A head-and-shoulders figure that fills the square; the pages clip it to a circle.
QImage avatar(int size, const QColor& background, const QColor& figure) {
    QImage image = canvas(size, size, background);
    QPainter p(&image);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(figure);
    const qreal s = size;
    // The head spans 0.22 to 0.56 of the height and the shoulders start at 0.62, so a strip of
    // background separates them, 14.4 pixels high at size 240.
    p.drawEllipse(QPointF(s * 0.5, s * 0.39), s * 0.17, s * 0.17);
    QPainterPath body;
    body.moveTo(s * 0.17, s * 1.0);
    body.cubicTo(s * 0.17, s * 0.74, s * 0.32, s * 0.62, s * 0.5, s * 0.62);
    body.cubicTo(s * 0.68, s * 0.62, s * 0.83, s * 0.74, s * 0.83, s * 1.0);
    body.closeSubpath();
    p.drawPath(body);
    return image;
}

// `size` is roughly the width of the check and `width` that of its stroke. The painter is left
// with the round pen and no brush, so anything drawn afterwards must set its own; both callers
// draw the check last.
void drawCheck(QPainter& p, const QPointF& c, qreal size, const QColor& color, qreal width) {
    QPainterPath check;
    check.moveTo(c.x() - size * 0.5, c.y() + size * 0.02);
    check.lineTo(c.x() - size * 0.15, c.y() + size * 0.36);
    check.lineTo(c.x() + size * 0.52, c.y() - size * 0.32);
    p.setPen(strokePen(color, width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(check);
}

// Soft green ring around a solid green disc with a white check.
QImage checkBadge(int size) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    smooth(p);
    const QPointF c(size / 2.0, size / 2.0);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreenPale);
    p.drawEllipse(c, size / 2.0, size / 2.0);
    QLinearGradient fill(0, 0, size, size);
    fill.setColorAt(0, kGreen);
    fill.setColorAt(1, kGreenDark);
    p.setBrush(fill);
    // At size 128 the pale disc has radius 64 and the green one 43.52, leaving a ring 20.48 wide.
    p.drawEllipse(c, size * 0.34, size * 0.34);
    drawCheck(p, c, size * 0.34, Qt::white, size * 0.065);
    return image;
}

// A solid green disc with a white check, filling the square.
QImage tick(int size) {
    QImage image = canvas(size, size);
    QPainter p(&image);
    smooth(p);
    const QPointF c(size / 2.0, size / 2.0);
    QLinearGradient fill(0, 0, size, size);
    fill.setColorAt(0, kGreen);
    fill.setColorAt(1, kGreenDark);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    // The radius stops at 0.47 rather than half the size, which keeps a thin clear margin: 4.26
    // pixels on each side at size 142.
    p.drawEllipse(c, size * 0.47, size * 0.47);
    drawCheck(p, c, size * 0.46, Qt::white, size * 0.085);
    return image;
}

// A browser window with a padlock in front of it and a red "no entry" badge.
QImage noPermission() {
    const int w = 760, h = 452;
    QImage image = canvas(w, h);
    QPainter p(&image);
    smooth(p);

    // Background shapes.
    p.setPen(Qt::NoPen);
    p.setBrush(kBluePale);
    p.drawEllipse(QPointF(380, 236), 210, 210);
    p.setBrush(kBlueTint);
    p.drawEllipse(QPointF(150, 96), 26, 26);
    p.drawEllipse(QPointF(640, 352), 34, 34);
    p.setBrush(QColor(0xC7, 0xD2, 0xFA));
    p.drawEllipse(QPointF(618, 108), 12, 12);
    p.drawEllipse(QPointF(118, 330), 9, 9);

    // Window card with a soft shadow.
    const QRectF card(196, 92, 368, 256);
    // Ten nearly transparent rectangles, each one pixel larger on every side than the last and all
    // moved down by 8, add up to a soft edge. Where all ten overlap the darkness is about 18
    // percent; at the rim, where only the largest reaches, about 2 percent. This relies on the pen
    // still being off, or every layer would get an outline.
    for (int i = 0; i < 10; ++i) {
        p.setBrush(QColor(16, 24, 40, 5));
        p.drawRoundedRect(card.adjusted(-i, -i + 8, i, i + 8), 22 + i, 22 + i);
    }
    p.setBrush(Qt::white);
    p.setPen(QPen(kGreyLine, 2));
    p.drawRoundedRect(card, 20, 20);
    p.setPen(QPen(QColor(0xEA, 0xEC, 0xF0), 2));
    p.drawLine(QPointF(card.left(), card.top() + 44), QPointF(card.right(), card.top() + 44));
    p.setPen(Qt::NoPen);
    const QColor dots[3] = {QColor(0xFD, 0xA2, 0x9B), QColor(0xFE, 0xC8, 0x4B),
                            QColor(0x75, 0xE0, 0xA7)};
    for (int i = 0; i < 3; ++i) {
        p.setBrush(dots[i]);
        // The title bar is 44 high, so 22 puts the dots on its middle line. Their centres are 22
        // apart with radius 7, which leaves 8 between neighbours.
        p.drawEllipse(QPointF(card.left() + 26 + i * 22, card.top() + 22), 7, 7);
    }
    p.setBrush(QColor(0xF2, 0xF4, 0xF7));
    p.drawRoundedRect(QRectF(card.left() + 28, card.top() + 72, 120, 14), 7, 7);
    p.drawRoundedRect(QRectF(card.left() + 28, card.top() + 100, 84, 14), 7, 7);
    p.drawRoundedRect(QRectF(card.right() - 120, card.bottom() - 40, 92, 14), 7, 7);

    // Padlock.
    const QPointF c(380, 250);
    p.setBrush(Qt::NoBrush);
    p.setPen(strokePen(QColor(0x9A, 0xAF, 0xF0), 22));
    QPainterPath shackle;
    shackle.moveTo(c.x() - 46, c.y() - 20);
    shackle.lineTo(c.x() - 46, c.y() - 58);
    // arcTo counts in whole degrees, unlike drawArc. The arc begins at the left middle of its
    // rectangle, (334, 192), exactly where the left leg ends, and the negative sweep goes
    // clockwise over the top to (426, 192). If the rectangle and the legs stop agreeing, Qt joins
    // them with an extra straight line.
    shackle.arcTo(QRectF(c.x() - 46, c.y() - 104, 92, 92), 180, -180);
    shackle.lineTo(c.x() + 46, c.y() - 20);
    p.drawPath(shackle);
    QLinearGradient body(c.x() - 80, c.y() - 30, c.x() + 80, c.y() + 90);
    body.setColorAt(0, kBlueLight);
    body.setColorAt(1, kBlue);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    // Drawn after the shackle so that the body, whose top is at y = 220, hides the round ends of
    // the legs, which stop at y = 230.
    p.drawRoundedRect(QRectF(c.x() - 80, c.y() - 30, 160, 124), 24, 24);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(c.x(), c.y() + 20), 15, 15);
    p.drawRoundedRect(QRectF(c.x() - 7, c.y() + 24, 14, 36), 7, 7);

    // "No entry" badge.
    const QPointF b(c.x() + 84, c.y() - 34);
    p.setBrush(Qt::white);
    // The white disc is 7 larger in radius than the red one and forms a rim that sets the badge
    // off from the padlock corner beneath it.
    p.drawEllipse(b, 36, 36);
    p.setBrush(kRed);
    p.drawEllipse(b, 29, 29);
    p.setPen(strokePen(Qt::white, 9));
    p.drawLine(QPointF(b.x() - 13, b.y()), QPointF(b.x() + 13, b.y()));
    return image;
}

// Line icons share one grid: 96 by 96 with strokes 7 wide.
constexpr int kIcon = 96;
constexpr qreal kStroke = 7.0;

// Gives `draw` a painter with a round pen of the icon's colour and no brush, and runs it before
// returning. Each icon has its own painter, so a callback may change pen or brush without
// restoring them.
QImage lineIcon(const QColor& color, const std::function<void(QPainter&)>& draw) {
    QImage image = canvas(kIcon, kIcon);
    QPainter p(&image);
    smooth(p);
    p.setPen(strokePen(color, kStroke));
    p.setBrush(Qt::NoBrush);
    draw(p);
    return image;
}

// The outline is laid out around the origin on a 96 unit grid and fitted to `box` by the painter's
// transform. Only the box width sets the scale, so the box should be square.
void handset(QPainter& p, const QColor& color, const QRectF& box) {
    // A telephone handset: a thick arc with a wider earpiece and mouthpiece at its ends.
    p.save();
    p.translate(box.center());
    const qreal s = box.width() / 96.0;
    p.scale(s, s);
    // A negative angle turns anticlockwise, so the outline's own right points to the upper right
    // of the picture.
    p.rotate(-45);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPainterPath path;
    path.moveTo(-34, -14);
    path.cubicTo(-34, -26, -30, -30, -22, -30);
    path.lineTo(-14, -30);
    path.cubicTo(-8, -30, -6, -27, -6, -22);
    path.lineTo(-6, -12);
    path.cubicTo(-6, -8, -9, -6, -14, -6);
    path.lineTo(-17, -6);
    path.cubicTo(-20, -2, -20, 2, -17, 6);
    path.lineTo(-14, 6);
    path.cubicTo(-9, 6, -6, 8, -6, 12);
    path.lineTo(-6, 22);
    path.cubicTo(-6, 27, -8, 30, -14, 30);
    path.lineTo(-22, 30);
    path.cubicTo(-30, 30, -34, 26, -34, 14);
    path.closeSubpath();
    // This shift comes after the rotation and so runs along the turned axis: with the 88 wide box
    // of callIcon() the handset moves about 9 pixels right and 9 up.
    p.translate(14, 0);
    p.drawPath(path);
    p.restore();
}

QImage callIcon() {
    QImage image = canvas(kIcon, kIcon);
    QPainter p(&image);
    smooth(p);
    // The handset is a filled shape and the waves use a thinner pen of 6, so this icon sets up its
    // painter itself instead of going through lineIcon().
    handset(p, kBlue, QRectF(4, 4, 88, 88));
    // Two sound waves.
    p.setPen(strokePen(kBlue, 6));
    // Both waves are the upper right quarter of their circles, from three o'clock to twelve. The
    // circles are not concentric: their centres are (66, 30) and (61, 37).
    p.drawArc(QRectF(44, 8, 44, 44), 0 * 16, 90 * 16);
    p.drawArc(QRectF(50, 26, 22, 22), 0 * 16, 90 * 16);
    return image;
}

QImage emailIcon() {
    return lineIcon(kBlue, [](QPainter& p) {
        p.drawRoundedRect(QRectF(12, 22, 72, 54), 10, 10);
        QPainterPath flap;
        flap.moveTo(16, 28);
        flap.lineTo(48, 52);
        flap.lineTo(80, 28);
        p.drawPath(flap);
    });
}

QImage questionIcon() {
    return lineIcon(kBlue, [](QPainter& p) {
        p.drawEllipse(QPointF(48, 48), 38, 38);
        QPainterPath hook;
        hook.moveTo(36, 38);
        hook.cubicTo(36, 24, 60, 22, 61, 36);
        hook.cubicTo(62, 46, 48, 48, 48, 58);
        p.drawPath(hook);
        // The pen goes off before the dot is filled; otherwise the 7 wide outline would enlarge
        // its radius from 5 to 8.5 and it would run into the hook, whose rounded end reaches y =
        // 61.5.
        p.setPen(Qt::NoPen);
        p.setBrush(kBlue);
        p.drawEllipse(QPointF(48, 70), 5, 5);
    });
}

QImage messageIcon() {
    return lineIcon(kBlue, [](QPainter& p) {
        QPainterPath bubble;
        bubble.moveTo(24, 14);
        bubble.lineTo(72, 14);
        // Each rounded corner is a curve whose control point is the square corner itself, here
        // (82, 14), with ends 10 away. The lower left has no such curve because the outline runs
        // out to the tail tip at (14, 84) there.
        bubble.quadTo(82, 14, 82, 24);
        bubble.lineTo(82, 58);
        bubble.quadTo(82, 68, 72, 68);
        bubble.lineTo(32, 68);
        bubble.lineTo(14, 84);
        bubble.lineTo(14, 24);
        bubble.quadTo(14, 14, 24, 14);
        bubble.closeSubpath();
        p.drawPath(bubble);
        p.drawLine(QPointF(30, 34), QPointF(66, 34));
        p.drawLine(QPointF(30, 50), QPointF(54, 50));
    });
}

// A support agent's headset on a soft disc with a small chat bubble.
QImage supportCall() {
    const int s = 320;
    QImage image = canvas(s, s);
    QPainter p(&image);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(kBluePale);
    p.drawEllipse(QPointF(160, 168), 140, 140);
    p.setBrush(kBlueTint);
    p.drawEllipse(QPointF(160, 168), 104, 104);

    p.setBrush(Qt::NoBrush);
    p.setPen(strokePen(kBlue, 18));
    // The upper half of a circle around (160, 152) with radius 76. Its ends at x = 84 and x = 236
    // are where the two short lines begin, which carry the band down into the ear cups.
    p.drawArc(QRectF(84, 76, 152, 152), 0, 180 * 16);
    p.drawLine(QPointF(84, 152), QPointF(84, 168));
    p.drawLine(QPointF(236, 152), QPointF(236, 168));
    p.setPen(Qt::NoPen);
    // The gradient runs vertically in picture coordinates, so one brush shades both cups alike.
    QLinearGradient cup(0, 140, 0, 230);
    cup.setColorAt(0, kBlueLight);
    cup.setColorAt(1, kBlue);
    p.setBrush(cup);
    p.drawRoundedRect(QRectF(62, 146, 46, 82), 20, 20);
    p.drawRoundedRect(QRectF(212, 146, 46, 82), 20, 20);
    // Microphone boom.
    p.setBrush(Qt::NoBrush);
    p.setPen(strokePen(kBlue, 10));
    QPainterPath boom;
    // The boom starts inside the right cup, which ends at y = 228, and stops at (182, 266), inside
    // the microphone and on its middle line, so neither joint shows a gap.
    boom.moveTo(236, 222);
    boom.cubicTo(236, 256, 210, 266, 182, 266);
    p.drawPath(boom);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRoundedRect(QRectF(150, 254, 38, 24), 12, 12);

    // Chat bubble with three dots.
    const QRectF bubble(214, 34, 86, 60);
    p.setBrush(Qt::white);
    p.setPen(QPen(kBlueTint, 3));
    QPainterPath tail;
    tail.addRoundedRect(bubble, 20, 20);
    QPainterPath point;
    point.moveTo(bubble.left() + 16, bubble.bottom() - 8);
    point.lineTo(bubble.left() - 2, bubble.bottom() + 18);
    point.lineTo(bubble.left() + 36, bubble.bottom() - 2);
    point.closeSubpath();
    // Uniting the two paths gives one outline. Drawn separately, the borders would cross where the
    // pointer meets the bubble; its two base points lie inside the bubble so that the shapes truly
    // overlap.
    p.drawPath(tail.united(point));
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    // The dots sit at x = 238, 257 and 276; the middle one is the centre of the 86 wide bubble.
    for (int i = 0; i < 3; ++i)
        p.drawEllipse(QPointF(bubble.left() + 24 + i * 19, bubble.center().y()), 6, 6);
    return image;
}

const QColor kIconGreen(0x12, 0xB7, 0x6A);
const QColor kIconAmber(0xF7, 0x90, 0x09);
const QColor kIconPurple(0x7A, 0x5A, 0xF8);
const QColor kIconOrange(0xF9, 0x73, 0x16);

QImage analyticsUp() {
    return lineIcon(kIconGreen, [](QPainter& p) {
        p.drawLine(QPointF(14, 82), QPointF(82, 82));
        QPainterPath line;
        line.moveTo(14, 66);
        line.lineTo(36, 44);
        line.lineTo(52, 58);
        line.lineTo(80, 24);
        p.drawPath(line);
        QPainterPath head;
        // The corner of the arrowhead is the end point of the curve, (80, 24), so both must move
        // together.
        head.moveTo(62, 24);
        head.lineTo(80, 24);
        head.lineTo(80, 42);
        p.drawPath(head);
    });
}

QImage walletAdd() {
    return lineIcon(kBlue, [](QPainter& p) {
        p.drawRoundedRect(QRectF(10, 34, 62, 50), 10, 10);
        QPainterPath flap;
        flap.moveTo(18, 34);
        flap.lineTo(46, 20);
        flap.lineTo(52, 34);
        p.drawPath(flap);
        // The right side of the clasp lies on x = 72, the same as the wallet's edge, so the two
        // strokes coincide.
        p.drawRoundedRect(QRectF(46, 50, 26, 18), 6, 6);
        // The plus is centred on (80, 19) with arms of 11. With the stroke counted, its upright
        // starts at x = 76.5, one pixel clear of the wallet, which reaches 75.5.
        p.drawLine(QPointF(80, 8), QPointF(80, 30));
        p.drawLine(QPointF(69, 19), QPointF(91, 19));
    });
}

QImage calendar() {
    return lineIcon(kIconAmber, [](QPainter& p) {
        p.drawRoundedRect(QRectF(14, 20, 68, 64), 12, 12);
        p.drawLine(QPointF(14, 40), QPointF(82, 40));
        p.drawLine(QPointF(34, 12), QPointF(34, 26));
        p.drawLine(QPointF(62, 12), QPointF(62, 26));
        p.setPen(Qt::NoPen);
        p.setBrush(kIconAmber);
        // Two rows of three dots, at x = 32, 48 and 64 and y = 56 and 70, centred across the 96
        // wide icon.
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
                p.drawEllipse(QPointF(32 + col * 16, 56 + row * 14), 4.5, 4.5);
    });
}

QImage package() {
    return lineIcon(kIconPurple, [](QPainter& p) {
        QPainterPath outline;
        outline.moveTo(48, 12);
        outline.lineTo(82, 28);
        outline.lineTo(82, 68);
        outline.lineTo(48, 84);
        outline.lineTo(14, 68);
        outline.lineTo(14, 28);
        outline.closeSubpath();
        p.drawPath(outline);
        QPainterPath inner;
        inner.moveTo(14, 28);
        inner.lineTo(48, 44);
        inner.lineTo(82, 28);
        p.drawPath(inner);
        p.drawLine(QPointF(48, 44), QPointF(48, 84));
        // The tape runs between the midpoints of two opposite edges of the lid, (31, 20) and (65,
        // 36), and is therefore parallel to the other two.
        p.drawLine(QPointF(31, 20), QPointF(65, 36));
    });
}

QImage alert() {
    return lineIcon(kIconOrange, [](QPainter& p) {
        QPainterPath tri;
        tri.moveTo(48, 14);
        tri.lineTo(85, 80);
        tri.lineTo(11, 80);
        tri.closeSubpath();
        p.drawPath(tri);
        p.drawLine(QPointF(48, 40), QPointF(48, 58));
        p.setPen(Qt::NoPen);
        p.setBrush(kIconOrange);
        // The mark above ends at y = 61.5 with its round cap and this dot begins at 64.5, so 3
        // pixels keep them apart.
        p.drawEllipse(QPointF(48, 69), 4.5, 4.5);
    });
}

bool save(const QImage& image, const QDir& dir, const QString& name) {
    const QString path = dir.filePath(name);
    // Creates the output folder and any subfolder contained in `name`, such as "icons". The result
    // is not checked here; if the folder is missing, the write below fails and reports it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (!image.save(path, "PNG")) {
        QTextStream(stderr) << "could not write " << path << '\n';
        return false;
    }
    QTextStream(stdout) << name << "  " << image.width() << "x" << image.height() << '\n';
    return true;
}

// Needs the QGuiApplication to exist, as font loading in Qt does. A missing folder, an absent file
// or a font that cannot be read raises no error: the family simply stays empty and the fallback
// name at the end is used.
void loadFonts(const QString& folder) {
    const QDir dir(folder);
    for (const QString& file :
         dir.entryList({QStringLiteral("urbanist-latin-700-normal.woff")}, QDir::Files)) {
        const int id = QFontDatabase::addApplicationFont(dir.filePath(file));
        // addApplicationFont() returns -1 on failure, and value(0) gives an empty string when the
        // list has no entry, so neither case needs handling of its own.
        if (id >= 0 && g_wordmarkFamily.isEmpty())
            g_wordmarkFamily = QFontDatabase::applicationFontFamilies(id).value(0);
    }
    if (g_wordmarkFamily.isEmpty()) g_wordmarkFamily = QStringLiteral("DejaVu Sans");
}

}  // namespace

int main(int argc, char** argv) {
    // Has to come before the application object, whose constructor picks the platform plugin. The
    // offscreen one lets the tool run without a display, for instance on a build server.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The first argument is the program's own name, so fewer than two means that no output folder
    // was given. Exit code 2 marks wrong usage, 1 a picture that could not be written.
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: make-assets <output folder> [fonts folder]\n";
        return 2;
    }
    const QDir out(args.at(1));
    // OVRA_FONTS_DIR is a macro that has to expand to a string literal, because QStringLiteral
    // works at compile time. It applies only when no fonts folder is given.
    loadFonts(args.size() > 2 ? args.at(2) : QStringLiteral(OVRA_FONTS_DIR));

    const QImage wordmark = logo();
    bool ok = true;
    // The sign-in pages ask for "Logo.png", the drawer and forms for "logo.png": one picture,
    // byte for byte, so the two names never disagree (and cannot clash on a folder that
    // ignores case).
    ok &= save(wordmark, out, QStringLiteral("logo.png"));
    ok &= save(wordmark, out, QStringLiteral("Logo.png"));
    ok &= save(markSquare(96), out, QStringLiteral("ovra.png"));
    ok &= save(markRound(96), out, QStringLiteral("ovralo.png"));
    ok &= save(noPermission(), out, QStringLiteral("no_permission.png"));
    ok &=
        save(avatar(240, kBlueTint, QColor(0x8D, 0xA2, 0xEC)), out, QStringLiteral("default.png"));
    ok &= save(avatar(240, QColor(0xF2, 0xF4, 0xF7), QColor(0xA4, 0xAC, 0xB9)), out,
               QStringLiteral("profile.png"));
    ok &= save(checkBadge(128), out, QStringLiteral("check1.png"));
    ok &= save(tick(142), out, QStringLiteral("tick.png"));
    ok &= save(callIcon(), out, QStringLiteral("call.png"));
    ok &= save(emailIcon(), out, QStringLiteral("email.png"));
    ok &= save(questionIcon(), out, QStringLiteral("question_mark.png"));
    ok &= save(messageIcon(), out, QStringLiteral("lucide_message-square-text.png"));
    ok &= save(supportCall(), out, QStringLiteral("support_call.png"));
    ok &= save(alert(), out, QStringLiteral("icons/alert.png"));
    ok &= save(analyticsUp(), out, QStringLiteral("icons/analytics-up.png"));
    ok &= save(calendar(), out, QStringLiteral("icons/calendar.png"));
    ok &= save(package(), out, QStringLiteral("icons/package.png"));
    ok &= save(walletAdd(), out, QStringLiteral("icons/wallet-add.png"));
    return ok ? 0 : 1;
}
