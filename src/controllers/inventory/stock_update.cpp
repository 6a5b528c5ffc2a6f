#include "controllers/inventory/stock_update.h"

#include "controllers/inventory/add_product_controller.h"
#include "controllers/inventory/inventory_controller.h"
#include "controllers/write_step.h"
#include "platform/session_epoch.h"
#include "repo/product/add_product_repository.h"
#include "utils/app_error.h"
#include "utils/error_text.h"

#include <QtGlobal>

#include <algorithm>
#include <exception>
#include <memory>

using namespace Qt::Literals::StringLiterals;

QString StockUpdate::record(const QString& productId) {
    return u"stock/"_s + productId;
}

QCoro::Task<void> StockUpdate::submit(QPointer<AddProductController> form) {
    if (!form || form->m_isSubmitting) co_return;  // one update per press
    form->setError(QString());
    if (!form->m_stockProductId || form->m_stockProductId->trimmed().isEmpty()) {
        form->fail(u"No product selected"_s);
        co_return;
    }
    const auto id = AddProductController::productNumber(*form->m_stockProductId);
    if (!id) {
        form->fail(u"Invalid product id"_s);
        co_return;
    }
    if (form->m_qty < 0) {
        form->fail(u"Quantity cannot be less than 0"_s);
        co_return;
    }

    const QString productId = *form->m_stockProductId;
    const quint64 session = SessionEpoch::current();
    form->setSubmitting(true);
    QPointer<InventoryController> inventory;
    QPointer<AddProductRepository> repo = form->_repo;
    RereadBeforeWrite::Result<Product> found;
    try {
        inventory = AddProductController::requireInventory();
        if (!repo) throw AppError(AddProductController::kSomethingWrong);
        found =
            co_await reread(repo, inventory, productId, *id, form->m_stockStartQty, form->m_qty);
    } catch (const std::exception& e) {
        // Nothing was sent.
        if (form) {
            form->fail(AddProductController::_friendlyError(e));
            form->setSubmitting(false);
        }
        co_return;
    }
    // Left meanwhile, or moved on to another product: nothing was sent, nothing to tell.
    if (!form) co_return;
    if (form->m_stockProductId != productId || SessionEpoch::current() != session) {
        form->setSubmitting(false);
        co_return;
    }
    if (found.finding != RereadBeforeWrite::Finding::Unchanged) {
        showFound(*form, found);
        form->setSubmitting(false);
        co_return;
    }
    co_await send(form, repo, inventory, *id);
}

QCoro::Task<RereadBeforeWrite::Result<Product>> StockUpdate::reread(
    QPointer<AddProductRepository> repo, QPointer<InventoryController> inventory, QString productId,
    qint64 id, int start, int quantity) {
    RereadBeforeWrite::Read<Product> how;
    // The read's number in the inventory's reads: a list read sent before it never brings back
    // an older figure.
    const auto read = std::make_shared<quint64>(0);
    how.read = [repo, inventory, id, read]() -> QCoro::Task<Product> {
        if (!repo) throw AppError(AddProductController::kStockNotRead);
        if (inventory) *read = inventory->numberProductRead();
        co_return co_await repo->readProduct(id);
    };
    how.figureOf = [](const Product& p) { return double(p.quantity.value_or(0)); };
    how.showInList = [inventory, read](const Product& p) {
        if (inventory) inventory->upsertProduct(p, *read);
    };
    how.dropFromList = [inventory, productId] {
        if (inventory) inventory->removeProduct(productId);
    };
    // Named, not a temporary inside the co_await: the compiler we build with destroys such
    // temporaries twice.
    const RereadBeforeWrite::Figure figure{record(productId), double(start), double(quantity), 0.5};
    RereadBeforeWrite::Result<Product> found;
    try {
        found = co_await RereadBeforeWrite::check<Product>(figure, how);
    } catch (const std::exception& e) {
        qDebug("stock of product %s not read again: %s", qPrintable(productId),
               qPrintable(ErrorText::of(e)));
        throw AppError(AddProductController::kStockNotRead);
    }
    co_return found;
}

void StockUpdate::showFound(AddProductController& form,
                            const RereadBeforeWrite::Result<Product>& found) {
    if (found.finding == RereadBeforeWrite::Finding::Gone) {
        form.fail(RereadBeforeWrite::goneText(u"product"_s));
        return;
    }
    // The steps the user made since the form's starting point are kept, on the new figure: after
    // their own stored change, on what that change sent.
    const int now = int(found.now);
    const int base = found.ownSent ? int(*found.ownSent) : form.m_stockStartQty;
    const int stepped = form.m_qty - base;
    // After a save whose outcome was not learnt, the figure from before it is the last one
    // known.
    const int before = found.ownUnknownFrom ? int(*found.ownUnknownFrom) : form.m_stockStartQty;
    form.m_stockStartQty = now;
    form.setQty(std::max(0, now + stepped));
    form.setError(
        found.finding == RereadBeforeWrite::Finding::OwnChangeStored
            ? RereadBeforeWrite::ownChangeText(u"stock update"_s, u"the stock"_s,
                                               QString::number(now))
            : AddProductController::stockChangedText(before, now) +
                  (found.ownUnknownFrom
                       ? u" "_s + RereadBeforeWrite::ownChangeUnknownText(u"stock update"_s)
                       : QString()));
}

QCoro::Task<void> StockUpdate::send(QPointer<AddProductController> form,
                                    QPointer<AddProductRepository> repo,
                                    QPointer<InventoryController> inventory, qint64 id) {
    const QString productId = *form->m_stockProductId;
    const QString name = form->m_stockProductName.trimmed();
    const QString stock = record(productId);
    const quint64 session = SessionEpoch::current();
    const int quantity = form->m_qty;
    const int start = form->m_stockStartQty;
    const AddProductRepository::FieldMap fields{
        {u"quantity"_s, quantity},
        {u"productStatus"_s, AddProductController::_stockFromQty(quantity, form->m_stockMinLevel)},
    };
    // Until its outcome is told: leaving the page meanwhile asks first; a failure learnt after
    // the page was left is told over whatever page shows.
    WriteStep step(
        {.kind = MoneyWrites::Kind::Stock,
         .owner = form,
         .what = name.isEmpty() ? u"the stock update"_s : u"the stock update of %1"_s.arg(name),
         .words = [](const WriteOutcome& o) { return ProductFailureText::of(o); },
         .fromPage = true});
    WriteResult<std::optional<Product>> written{
        WriteOutcome::notStored(AddProductController::kSomethingWrong), {}};
    if (repo) written = co_await step.run(repo->updateProductOnServerPartial(id, fields));
    if (written.outcome.isUnknown()) {
        // Whatever the form shows next starts from what was sent; the next read tells whether
        // it was stored.
        RereadBeforeWrite::rememberSent(stock, start, quantity);
        if (form && form->m_stockProductId == productId) form->m_stockStartQty = quantity;
    }
    if (SessionEpoch::current() != session) co_return;
    if (!written.outcome.isStored()) {
        if (!form) co_return;  // told by the step over whatever page shows
        form->fail(written.outcome.isUnknown()
                       ? AddProductController::kStockOutcomeUnknown
                       : AddProductController::_friendlyError(written.outcome));
        form->setSubmitting(false);
        co_return;
    }
    RereadBeforeWrite::forget(stock);
    co_await AddProductController::putInList(inventory, *written.value);
    if (form && form->m_stockProductId == productId) {
        form->clearUpdateStockMode();
        form->setQty(0);
        form->showAfterTurn(u"Stock Updated Successfully"_s,
                            u"Your inventory level has been updated"_s, u"Back to Inventory"_s,
                            /*discardController=*/false);
    }
    if (form) form->setSubmitting(false);
}
