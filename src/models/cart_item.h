#pragma once

#include "models/product.h"
#include "utils/ordered_json.h"

// One line of the point-of-sale cart: a product and how many units of it. The line keeps the
// product as it was when the line was made, so a later price change does not reach it.
struct CartItem {
    Product product;
    int quantity = 1;

    // {"product": the product's JSON, "quantity": n}. Cart lines are never read back.
    OrderedJson::Object toJson() const;
};
