#pragma once

// Code points of the Material Icons font, named, for the code that picks icons without drawing
// them; the widget layer draws them (MaterialGlyph::icon, KitIcons::material).

namespace MaterialGlyph {

// Page frame: drawer, header and top bar.
inline constexpr char16_t dashboard = 0xe871;
inline constexpr char16_t shoppingCart = 0xe8cc;
inline constexpr char16_t inventory2 = 0xe1a1;
inline constexpr char16_t analytics = 0xef3e;
inline constexpr char16_t barChart = 0xe26b;
inline constexpr char16_t person = 0xe7fd;
inline constexpr char16_t group = 0xe7ef;
inline constexpr char16_t settings = 0xe8b8;
inline constexpr char16_t supportAgent = 0xf0e2;
inline constexpr char16_t logout = 0xe9ba;
inline constexpr char16_t notificationsNone = 0xe7f5;
inline constexpr char16_t keyboardArrowDown = 0xe313;
inline constexpr char16_t menu = 0xe5d2;

// Sign-in, reset and sign-up forms.

inline constexpr char16_t mailOutline = 0xe0e1;
inline constexpr char16_t lockOutline = 0xe899;
inline constexpr char16_t visibility = 0xe8f4;
inline constexpr char16_t visibilityOff = 0xe8f5;
inline constexpr char16_t personOutline = 0xe7ff;
inline constexpr char16_t phone = 0xe0cd;
inline constexpr char16_t errorOutline = 0xe001;
inline constexpr char16_t checkCircle = 0xe86c;
inline constexpr char16_t checkCircleOutline = 0xe92d;
inline constexpr char16_t storefront = 0xea12;
inline constexpr char16_t category = 0xe574;
inline constexpr char16_t chevronRight = 0xe5cc;
inline constexpr char16_t chevronLeft = 0xe5cb;
inline constexpr char16_t arrowBack = 0xe5c4;
inline constexpr char16_t radioUnchecked = 0xe836;

}  // namespace MaterialGlyph

namespace KitIcons {
// Code points of the Material Icons font used across the pages.
namespace Glyph {
inline constexpr char32_t visibility = 0xE8F4;
inline constexpr char32_t edit = 0xE3C9;
inline constexpr char32_t inventory2 = 0xE1A1;
inline constexpr char32_t block = 0xE14B;
inline constexpr char32_t checkCircle = 0xE86C;
inline constexpr char32_t deleteOutline = 0xE92E;
inline constexpr char32_t upload = 0xE2C6;
inline constexpr char32_t download = 0xE2C4;
inline constexpr char32_t expandMore = 0xE5CF;
inline constexpr char32_t warning = 0xE002;
}  // namespace Glyph
}  // namespace KitIcons
