/*
 * Builds the set of callbacks with which a read-back step reads one product and passes the result
 * to the inventory. The callbacks share one read number: the read sets it and the showing uses it.
 * They hold the repository and the inventory weakly and check them at each use, since either may
 * be destroyed while the answer is awaited.
 */
#include "controllers/inventory/product_read_back.h"

#include "controllers/inventory/inventory_controller.h"
#include "repo/product/add_product_repository.h"
#include "utils/app_error.h"

#include <memory>

using namespace Qt::Literals::StringLiterals;

ReadBackStep::Reading<Product> ProductReadBack::of(QPointer<AddProductRepository> repo,
                                                   QPointer<InventoryController> inventory,
                                                   const QString& productId,
                                                   std::function<bool(const Product&)> isDone,
                                                   bool goneIsDone) {
    // The read's number in the inventory's reads: a list read sent before it never brings back
    // an older copy.
    const auto read = std::make_shared<quint64>(0);
    return {.read = [repo, inventory, productId, read]() -> QCoro::Task<Product> {
                const auto number = InventoryController::productNumber(productId);
                if (!repo || !number) throw AppError(u"The product could not be read again."_s);
                // The number is taken before the request goes out, so it marks when the read was
                // sent and not when it was answered. Without an inventory it stays 0 and is not
                // used.
                if (inventory) *read = inventory->numberProductRead();
                co_return co_await repo->readProduct(*number);
            },
            .isDone = std::move(isDone),
            .show =
                [inventory, read](const Product& fresh) {
                    if (inventory) inventory->upsertProduct(fresh, *read);
                },
            .drop =
                [inventory, productId] {
                    if (inventory) inventory->removeProduct(productId);
                },
            .goneIsDone = goneIsDone};
}
