#include "custom/widgets/material_glyph.h"

#include "custom/widgets/kit_icons.h"
#include "platform/widgets/font_loader.h"

namespace MaterialGlyph {

QString text(char16_t glyph) {
    return QString(QChar(glyph));
}

QFont font(int pixelSize) {
    QFont f;
    // A glyph the outlined set lacks (0xe899, lock_outline) comes from the filled one: the
    // families are merged in this order.
    f.setFamilies({FontLoader::kMaterialIconsOutlined, FontLoader::kMaterialIcons});
    f.setPixelSize(pixelSize);
    return f;
}

QIcon icon(char16_t glyph, const QColor& color, int size) {
    return KitIcons::materialIn({FontLoader::kMaterialIconsOutlined, FontLoader::kMaterialIcons},
                                glyph, color, size);
}

}  // namespace MaterialGlyph
