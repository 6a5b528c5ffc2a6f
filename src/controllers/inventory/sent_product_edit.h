#pragma once

#include "controllers/write_doubt.h"
#include "models/product.h"
#include "repo/product/add_product_repository.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

class InventoryController;

// A product edit as it was sent: the product, its fields and the pictures uploaded with it. Kept
// while the edit's outcome is unknown (WriteDoubt), so that the product read again tells whether
// it was stored.
struct SentProductEdit {
    QString productId;
    AddProductRepository::FieldMap fields;
    QStringList images;

    bool operator==(const SentProductEdit& other) const = default;
    // Whether `product`, read since, holds every field the edit sent.
    bool isIn(const Product& product) const;

    // Reads product `id` again for a check of WriteDoubt and puts it in the inventory's list (one
    // found gone leaves it): Done when it holds the edit.
    static QCoro::Task<WriteDoubt::Found> readAgain(SentProductEdit edit,
                                                    QPointer<AddProductRepository> repo,
                                                    QPointer<InventoryController> inventory,
                                                    qint64 id);
};
