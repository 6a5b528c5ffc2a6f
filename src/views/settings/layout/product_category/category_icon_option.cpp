/*
 * Holds the fixed list of labelled icons that the category form offers and finds an icon's place
 * in it. The drop-down and the form refer to an option by its position in this list, so a position
 * read from indexOf() can be passed straight to all().at().
 */
#include "views/settings/layout/product_category/category_icon_option.h"

const QList<CategoryIconOption>& CategoryIconOption::all() {
    using namespace MaterialIcons;
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference. Reordering entries changes the menu order and the meaning of each index.
    static const QList<CategoryIconOption> options = {
        {QStringLiteral("General"), CategoryIcon::material(kShoppingBag)},
        {QStringLiteral("Fashion"), CategoryIcon::material(kCheckroom)},
        {QStringLiteral("Cosmetics"), CategoryIcon::material(kBrush)},
        {QStringLiteral("Electronics"), CategoryIcon::material(kComputer)},
        {QStringLiteral("Mobiles"), CategoryIcon::material(kPhoneIphone)},
        {QStringLiteral("Appliances"), CategoryIcon::material(kTv)},
        {QStringLiteral("Kitchen"), CategoryIcon::material(kKitchen)},
        {QStringLiteral("Furniture"), CategoryIcon::material(kChair)},
        {QStringLiteral("Food"), CategoryIcon::material(kFastfood)},
        {QStringLiteral("Beverages"), CategoryIcon::material(kLocalDrink)},
        {QStringLiteral("Books"), CategoryIcon::material(kBook)},
        {QStringLiteral("Sports"), CategoryIcon::material(kSportsSoccer)},
        {QStringLiteral("Toys"), CategoryIcon::material(kToys)},
        {QStringLiteral("Pets"), CategoryIcon::material(kPets)},
        {QStringLiteral("Health"), CategoryIcon::material(kHealthAndSafety)},
        {QStringLiteral("Automotive"), CategoryIcon::material(kDirectionsCar)},
        {QStringLiteral("Home"), CategoryIcon::material(kHome)},
        {QStringLiteral("Cleaning"), CategoryIcon::material(kCleaningServices)},
        {QStringLiteral("Accessories"), CategoryIcon::material(kWatch)},
        {QStringLiteral("Smart Devices"), CategoryIcon::material(kDevices)},
    };
    return options;
}

// The result -1 covers both a missing icon and one outside the table, and the drop-down reads it
// as no choice.
int CategoryIconOption::indexOf(const std::optional<CategoryIcon>& icon) {
    if (!icon) return -1;
    const QList<CategoryIconOption>& options = all();
    for (int i = 0; i < options.size(); ++i)
        if (options.at(i).icon == *icon) return i;
    return -1;
}
