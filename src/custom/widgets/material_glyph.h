#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>

#include "platform/glyph_codes.h"

// Glyphs of the Material Icons font drawn by the page frame and the pages.
namespace MaterialGlyph {

QString text(char16_t glyph);
// The icon font at a pixel size: the outlined style that setup fetches, else the filled one the
// system package installs (both use the same code points).
QFont font(int pixelSize);
// The glyph drawn in `color` on a transparent square of `size` pixels.
QIcon icon(char16_t glyph, const QColor& color, int size = 24);

}  // namespace MaterialGlyph
