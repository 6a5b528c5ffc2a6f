/*
 * Gives the point-of-sale painters one palette, two ways of writing a naira amount and the code
 * points of their icons. Both amount helpers hand over to MoneyFormat, so a change of rounding or
 * digits there shows here too. The constants are inline: files that include this header share one
 * object for each instead of keeping copies.
 */
#pragma once

#include "helpers/money_format.h"

#include <QColor>
#include <QString>

#include <cmath>

// Shared looks of the point-of-sale widgets.
namespace PosStyle {
inline const QColor outline = QColor(0xE4, 0xE7, 0xEC);
inline const QColor text = QColor(0x10, 0x18, 0x28);
inline const QColor muted = QColor(0x66, 0x70, 0x85);
inline const QColor stockBlue = QColor(0x15, 0x65, 0xC0);
inline const QColor danger = QColor(0xD9, 0x2D, 0x20);
inline const QColor lightGrey = QColor(0xF2, 0xF4, 0xF7);
inline const QColor footer = QColor(0xFA, 0xFB, 0xFC);

// "₦" and the amount rounded to whole naira, without grouping: ₦124 for 123.5.
inline QString wholeNaira(double amount) { return MoneyFormat::whole(amount); }
// "₦" and the amount with two decimals, without grouping: ₦1500.00.
inline QString nairaWithKobo(double amount) { return MoneyFormat::plain(amount); }
}  // namespace PosStyle

namespace PosGlyph {
// These code points lie in Unicode's private use area, so they give the intended picture only when
// drawn with the icon font, as KitIcons::material() does.
inline constexpr char32_t search = 0xE8B6;
inline constexpr char32_t print = 0xE8AD;
inline constexpr char32_t share = 0xE80D;
inline constexpr char32_t deleteIcon = 0xE872;
inline constexpr char32_t add = 0xE145;
inline constexpr char32_t remove = 0xE15B;
inline constexpr char32_t cart = 0xE8CC;
inline constexpr char32_t close = 0xE5CD;
inline constexpr char32_t arrowBack = 0xE5C4;
inline constexpr char32_t arrowDown = 0xE313;
inline constexpr char32_t arrowUp = 0xE316;
inline constexpr char32_t brokenImage = 0xE3AD;
inline constexpr char32_t check = 0xE5CA;
inline constexpr char32_t history = 0xE889;
inline constexpr char32_t pause = 0xE034;
inline constexpr char32_t addCart = 0xE854;
}  // namespace PosGlyph
