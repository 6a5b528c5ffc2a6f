#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QStringList>

#include "platform/glyph_codes.h"

// Small icons of the control kit. The kit's own (three dots, plus, minus, chevron) are painted,
// so they look the same whether or not the icon font is installed; `material` draws a glyph of
// the Material Icons font for callers that name icons by code point.
namespace KitIcons {
enum class Shape { MoreVert, Plus, Minus, ChevronDown };

// A painted icon `size` logical pixels square (drawn sharp on high-density screens).
QIcon painted(Shape shape, const QColor& color, int size = 18);
// A glyph of the "MaterialIcons" family, e.g. 0xE8F4 (visibility) or 0xE872 (delete).
QIcon material(char32_t codePoint, const QColor& color, int size = 18);
// The same glyph in the rounded style (the filled one where that font is missing).
QIcon materialRound(char32_t codePoint, const QColor& color, int size = 18);
// The glyph in the first of `families` that is installed.
QIcon materialIn(const QStringList& families, char32_t codePoint, const QColor& color, int size);
// The icon recoloured to one colour, keeping its shape (its alpha).
QPixmap tinted(const QIcon& icon, const QColor& color, int size);

}  // namespace KitIcons
