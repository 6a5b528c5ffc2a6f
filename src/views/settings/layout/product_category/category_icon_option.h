#pragma once

#include "models/category_icon.h"

#include <QList>
#include <QString>

#include <optional>

// One entry of the icon drop-down of the category forms: a label and a Material Icons glyph.
struct CategoryIconOption {
    QString label;
    CategoryIcon icon;

    // The fixed table of the forms, in menu order.
    static const QList<CategoryIconOption>& all();
    // The position of the first option whose icon equals `icon` (code point and family), or -1.
    static int indexOf(const std::optional<CategoryIcon>& icon);
};
