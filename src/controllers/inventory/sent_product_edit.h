#pragma once

#include "models/product.h"
#include "repo/product/add_product_repository.h"

#include <QString>
#include <QStringList>

// A product edit as it was sent: the product, its fields and the pictures uploaded with it. Kept
// while the edit's outcome is unknown (WriteDoubt), so that the product read back tells whether it
// was stored.
struct SentProductEdit {
    QString productId;
    AddProductRepository::FieldMap fields;
    QStringList images;

    bool operator==(const SentProductEdit& other) const = default;
    // Whether `product`, read since, holds every field the edit sent.
    bool isIn(const Product& product) const;
};
