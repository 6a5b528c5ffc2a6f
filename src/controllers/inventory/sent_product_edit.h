#pragma once

#include "models/product.h"
#include "repo/product/add_product_repository.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

class InventoryController;

// A product edit as it was sent: the product, its fields and the pictures uploaded with it. Kept
// while the edit's outcome is unknown, so that the product read again tells whether it was
// stored.
struct SentProductEdit {
    QString productId;
    AddProductRepository::FieldMap fields;
    QStringList images;

    bool operator==(const SentProductEdit& other) const = default;
    // Whether `product`, read since, holds every field the edit sent.
    bool isIn(const Product& product) const;

    // What a read of the product found of the edit.
    enum class Found { Stored, NotStored, Gone, NotRead };
    // Reads product `id` again and puts it in the inventory's list (one found gone leaves it).
    static QCoro::Task<Found> readAgain(SentProductEdit edit, QPointer<AddProductRepository> repo,
                                        QPointer<InventoryController> inventory, qint64 id);
};
