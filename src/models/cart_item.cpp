/*
 * Writes a cart line as its product's own JSON plus the quantity.
 */
#include "models/cart_item.h"

OrderedJson::Object CartItem::toJson() const {
    OrderedJson::Object out;
    out.insert(QStringLiteral("product"), product.toJson());
    out.insert(QStringLiteral("quantity"), quantity);
    return out;
}
