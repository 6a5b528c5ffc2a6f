#include "custom/widgets/kit_icons.h"

#include "platform/widgets/font_loader.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace {

// Icons are painted at twice their logical size so they stay sharp when scaled up.
constexpr qreal kScale = 2.0;

QPixmap blank(int size) {
    QPixmap pixmap(int(size * kScale), int(size * kScale));
    pixmap.setDevicePixelRatio(kScale);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// Icons drawn once per shape or glyph (with its family), colour and size. Widgets ask for them in
// every paint; a fresh pixmap each time would also leave a new scaled copy in Qt's pixmap cache per
// paint, so the cache would fill with copies nobody asks for again. The cache is emptied with the
// application (the pixmaps must not outlive it) and whenever it holds more than it should.
constexpr qsizetype kMaxCachedGlyphIcons = 512;

QHash<QString, QIcon>& glyphIconCache() {
    static QHash<QString, QIcon> cache;
    static const bool emptiedWithApp = [] {
        qAddPostRoutine([] { glyphIconCache().clear(); });
        return true;
    }();
    Q_UNUSED(emptiedWithApp);
    return cache;
}

// The icon cached under `key`, or one painted by `draw` on a blank square of `size` and cached.
template <class Draw>
QIcon cachedIcon(const QString& key, int size, Draw&& draw) {
    QHash<QString, QIcon>& cache = glyphIconCache();
    if (const auto found = cache.constFind(key); found != cache.cend()) return found.value();
    QPixmap pixmap = blank(size);
    QPainter p(&pixmap);
    draw(p);
    p.end();
    if (cache.size() >= kMaxCachedGlyphIcons) cache.clear();
    const QIcon icon(pixmap);
    cache.insert(key, icon);
    return icon;
}

}  // namespace

QIcon KitIcons::painted(Shape shape, const QColor& color, int size) {
    const QString key = QStringLiteral("shape:") + QString::number(int(shape)) + QLatin1Char('/') +
                        QString::number(color.rgba(), 16) + QLatin1Char('/') +
                        QString::number(size);
    return cachedIcon(key, size, [&](QPainter& p) {
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = size;
        const qreal stroke = std::max<qreal>(1.5, s / 9.0);
        QPen pen(color, stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        switch (shape) {
            case Shape::MoreVert: {
                p.setPen(Qt::NoPen);
                p.setBrush(color);
                const qreal r = s / 11.0;
                for (int i = -1; i <= 1; ++i)
                    p.drawEllipse(QPointF(s / 2, s / 2 + i * s * 0.28), r, r);
                break;
            }
            case Shape::Plus:
                p.setPen(pen);
                p.drawLine(QPointF(s * 0.22, s / 2), QPointF(s * 0.78, s / 2));
                p.drawLine(QPointF(s / 2, s * 0.22), QPointF(s / 2, s * 0.78));
                break;
            case Shape::Minus:
                p.setPen(pen);
                p.drawLine(QPointF(s * 0.22, s / 2), QPointF(s * 0.78, s / 2));
                break;
            case Shape::ChevronDown: {
                p.setPen(pen);
                QPainterPath path;
                path.moveTo(s * 0.27, s * 0.38);
                path.lineTo(s * 0.5, s * 0.62);
                path.lineTo(s * 0.73, s * 0.38);
                p.drawPath(path);
                break;
            }
        }
    });
}

QIcon KitIcons::material(char32_t codePoint, const QColor& color, int size) {
    return materialIn({FontLoader::kMaterialIcons}, codePoint, color, size);
}

QIcon KitIcons::materialRound(char32_t codePoint, const QColor& color, int size) {
    return materialIn({FontLoader::kMaterialIconsRound, FontLoader::kMaterialIcons}, codePoint,
                      color, size);
}

QIcon KitIcons::materialIn(const QStringList& families, char32_t codePoint, const QColor& color,
                           int size) {
    const QString key = families.join(QLatin1Char(',')) + QLatin1Char('/') +
                        QString::number(quint32(codePoint), 16) + QLatin1Char('/') +
                        QString::number(color.rgba(), 16) + QLatin1Char('/') +
                        QString::number(size);
    return cachedIcon(key, size, [&](QPainter& p) {
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont font;
        font.setFamilies(families);
        font.setPixelSize(size);
        p.setFont(font);
        p.setPen(color);
        p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, QString::fromUcs4(&codePoint, 1));
    });
}

QPixmap KitIcons::tinted(const QIcon& icon, const QColor& color, int size) {
    const qreal ratio = std::max<qreal>(kScale, qGuiApp ? qGuiApp->devicePixelRatio() : 1.0);
    QPixmap source = icon.pixmap(QSize(size, size), ratio);
    if (source.isNull()) return source;
    QPixmap out(source.size());
    out.setDevicePixelRatio(source.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(0, 0, source);
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(QRect(QPoint(0, 0), out.size()), color);
    return out;
}
