#include "custom/widgets/material_glyph.h"

#include "platform/widgets/font_loader.h"

#include <QPainter>
#include <QPixmap>

namespace MaterialGlyph {

QString text(char16_t glyph) { return QString(QChar(glyph)); }

QFont font(int pixelSize) {
    QFont f;
    // A glyph the outlined set lacks (0xe899, lock_outline) comes from the filled one: the
    // families are merged in this order.
    f.setFamilies({FontLoader::kMaterialIconsOutlined, FontLoader::kMaterialIcons});
    f.setPixelSize(pixelSize);
    return f;
}

QIcon icon(char16_t glyph, const QColor& color, int size) {
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2.0);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(color);
    painter.setFont(font(size));
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, text(glyph));
    painter.end();
    return QIcon(pixmap);
}

}  // namespace MaterialGlyph
