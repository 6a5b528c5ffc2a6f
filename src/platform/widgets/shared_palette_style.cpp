#include "platform/widgets/shared_palette_style.h"

#include <QStyleOptionSlider>

namespace {
// Palettes differ in a few colours at most: a handful of sets covers the whole program. Past
// this many, the list starts again (the cache's keys then change once).
constexpr qsizetype kMaxKeptPalettes = 32;
}  // namespace

SharedPaletteStyle::SharedPaletteStyle(QStyle* base) : QProxyStyle(base) {}

const QPalette& SharedPaletteStyle::shared(const QPalette& palette) const {
    for (const QPalette& kept : std::as_const(m_palettes))
        if (kept == palette) return kept;
    if (m_palettes.size() >= kMaxKeptPalettes) m_palettes.clear();
    m_palettes.append(palette);
    return m_palettes.constLast();
}

void SharedPaletteStyle::drawComplexControl(ComplexControl control,
                                            const QStyleOptionComplex* option, QPainter* painter,
                                            const QWidget* widget) const {
    if (control == CC_ScrollBar) {
        if (const auto* slider = qstyleoption_cast<const QStyleOptionSlider*>(option)) {
            QStyleOptionSlider kept(*slider);
            kept.palette = shared(slider->palette);
            kept.palette.setCurrentColorGroup(slider->palette.currentColorGroup());
            QProxyStyle::drawComplexControl(control, &kept, painter, widget);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}
