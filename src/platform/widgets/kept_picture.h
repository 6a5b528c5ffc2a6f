#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

// A picture drawn once and kept (in QPixmapCache) for every widget that paints the same thing:
// `key` names what is drawn, and `draw` paints it, on first use, on a clear pixmap of `size`
// logical pixels at the device pixel ratio `ratio`. A list refilled as one types repaints the same
// few pills, boxes and thumbnails over and over.
QPixmap keptPicture(const QString& key, const QSize& size, qreal ratio,
                    const std::function<void(QPainter&)>& draw);
