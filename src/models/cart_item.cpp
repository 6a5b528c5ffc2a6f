#include "models/cart_item.h"

QJsonObject CartItem::toJson() const {
    return QJsonObject{{QStringLiteral("product"), product.toJson()}, {QStringLiteral("quantity"), quantity}};
}
