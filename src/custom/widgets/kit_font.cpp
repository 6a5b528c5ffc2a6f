/*
 * Builds fonts from a family, a size and a weight. inter() and plexSans() supply the family name
 * and leave the rest to make(), which lists the families in order of preference.
 */
#include "custom/widgets/kit_font.h"

#include "platform/widgets/font_loader.h"

#include <QStringList>

#include <cmath>

namespace {

QString weightName(QFont::Weight weight) {
    switch (weight) {
        case QFont::Thin:
            return QStringLiteral("Thin");
        case QFont::ExtraLight:
            return QStringLiteral("ExtraLight");
        case QFont::Light:
            return QStringLiteral("Light");
        case QFont::Medium:
            return QStringLiteral("Medium");
        case QFont::DemiBold:
            return QStringLiteral("SemiBold");
        case QFont::ExtraBold:
            return QStringLiteral("ExtraBold");
        case QFont::Black:
            return QStringLiteral("Black");
        default:
            return QString();  // regular and bold live under the base family
    }
}

}  // namespace

// A size of 12.91 becomes 13 and 14.7 becomes 15; one that rounds below 1 is raised to 1, since
// QFont refuses a pixel size of zero.
QFont KitFont::make(const QString& family, double pixelSize, QFont::Weight weight) {
    QFont font;
    QStringList families;
    const QString named = weightName(weight);
    // "Inter" at DemiBold gives "Inter SemiBold", then "Inter"; at Bold the name is empty and
    // "Inter" stands alone.
    if (!named.isEmpty()) families << family + QLatin1Char(' ') + named;
    families << family;
    font.setFamilies(families);
    font.setWeight(weight);
    // Qt takes whole pixel sizes; the fractional sizes of the designs round to the nearest.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    return font;
}

QFont KitFont::inter(double pixelSize, QFont::Weight weight) {
    return make(FontLoader::kInter, pixelSize, weight);
}

QFont KitFont::plexSans(double pixelSize, QFont::Weight weight) {
    return make(FontLoader::kPlexSans, pixelSize, weight);
}
