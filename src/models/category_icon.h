#pragma once

#include <QString>

// The icon of a category: a glyph of an icon font, kept as its code point and the font family
// that holds it. Draw it with QFont(fontFamily) and the text glyph().
struct CategoryIcon {
    static inline const QString kMaterialFamily = QStringLiteral("MaterialIcons");

    int codePoint = 0;
    QString fontFamily;

    static CategoryIcon material(int codePoint) { return {codePoint, kMaterialFamily}; }

    QString glyph() const {
        const char32_t c = char32_t(codePoint);
        return QString::fromUcs4(&c, 1);
    }

    bool operator==(const CategoryIcon&) const = default;
};

// Code points of the Material Icons glyphs the category forms offer, and the generic "category"
// glyph the inventory's category filter shows.
namespace MaterialIcons {
inline constexpr int kShoppingBag = 0xf1cc;
inline constexpr int kCheckroom = 0xf19e;
inline constexpr int kBrush = 0xe3ae;
inline constexpr int kComputer = 0xe30a;
inline constexpr int kPhoneIphone = 0xe325;
inline constexpr int kTv = 0xe333;
inline constexpr int kKitchen = 0xeb47;
inline constexpr int kChair = 0xefed;
inline constexpr int kFastfood = 0xe57a;
inline constexpr int kLocalDrink = 0xe544;
inline constexpr int kBook = 0xe865;
inline constexpr int kSportsSoccer = 0xea2f;
inline constexpr int kToys = 0xe332;
inline constexpr int kPets = 0xe91d;
inline constexpr int kHealthAndSafety = 0xe1d5;
inline constexpr int kDirectionsCar = 0xe531;
inline constexpr int kHome = 0xe88a;
inline constexpr int kCleaningServices = 0xf0ff;
inline constexpr int kWatch = 0xe334;
inline constexpr int kDevices = 0xe1b1;
inline constexpr int kCategory = 0xe574;
}  // namespace MaterialIcons
