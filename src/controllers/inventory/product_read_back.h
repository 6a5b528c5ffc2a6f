#pragma once

#include "controllers/read_back_step.h"
#include "models/product.h"

#include <QPointer>
#include <QString>

#include <functional>

class AddProductRepository;
class InventoryController;

// How the product pages read one product back from the server before they write it again (a
// status change, a deletion, an edit or a stock update after one whose answer was lost): the copy
// read goes into the inventory's list unless a newer one shows there, a product gone leaves it.
class ProductReadBack {
public:
    // Reads product `productId` through `repo`; `isDone` tells whether the earlier write is in the
    // copy read, and with `goneIsDone` (a deletion) a product gone counts as done. An id that is
    // no number, or a repository gone, is a read that failed.
    static ReadBackStep::Reading<Product> of(QPointer<AddProductRepository> repo,
                                             QPointer<InventoryController> inventory,
                                             const QString& productId,
                                             std::function<bool(const Product&)> isDone = {},
                                             bool goneIsDone = false);
};
