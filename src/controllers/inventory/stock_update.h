#pragma once

#include "controllers/reread_before_write.h"
#include "models/product.h"

#include <QPointer>
#include <QString>

#include <QCoroTask>

class AddProductController;
class AddProductRepository;
class InventoryController;

// The stock form's update of one product's quantity. Sales and other people change the stock
// while the page is open, and the quantity would overwrite their change: the product is read
// again just before sending (RereadBeforeWrite), and when its quantity changed since the form was
// filled, nothing is sent; the form shows the new figure with the user's steps on it and says
// so, in other words when the change is the user's own earlier update, stored though its answer
// was lost. What the read finds goes into the inventory's list.
class StockUpdate {
public:
    // The record RereadBeforeWrite keeps a product's stock under.
    static QString record(const QString& productId);

    // Reads, then sends the form's quantity and tells the outcome on the form.
    static QCoro::Task<void> submit(QPointer<AddProductController> form);

private:
    // Reads product `id` again against the quantity the form started from and the one it would
    // send. A read that fails throws AppError(AddProductController::kStockNotRead).
    static QCoro::Task<RereadBeforeWrite::Result<Product>> reread(
        QPointer<AddProductRepository> repo, QPointer<InventoryController> inventory,
        QString productId, qint64 id, int start, int quantity);
    // What the read found, when not the figure the form started from.
    static void showFound(AddProductController& form,
                          const RereadBeforeWrite::Result<Product>& found);
    static QCoro::Task<void> send(QPointer<AddProductController> form,
                                  QPointer<AddProductRepository> repo,
                                  QPointer<InventoryController> inventory, qint64 id);
};
