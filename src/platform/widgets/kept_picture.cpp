/*
 * Returns the cached pixmap for a key or draws and caches it; the lookup uses the key alone, so
 * size, ratio and colours that vary must be part of it.
 */
#include "platform/widgets/kept_picture.h"

#include <QPainter>
#include <QPixmapCache>

QPixmap keptPicture(const QString& key, const QSize& size, qreal ratio,
                    const std::function<void(QPainter&)>& draw) {
    QPixmap picture;
    if (QPixmapCache::find(key, &picture)) return picture;
    // A size of 20 by 10 at ratio 2 gives 40 by 20 device pixels, while the painter still works in
    // 20 by 10.
    picture = QPixmap(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    draw(painter);
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}
