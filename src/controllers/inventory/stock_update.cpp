#include "controllers/inventory/stock_update.h"

#include "controllers/inventory/inventory_controller.h"
#include "controllers/inventory/product_failure_text.h"
#include "controllers/inventory/product_read_back.h"
#include "controllers/write_step.h"
#include "platform/session_epoch.h"
#include "repo/api_failure.h"
#include "repo/product/add_product_repository.h"
#include "utils/app_error.h"
#include "utils/error_text.h"

#include <QObject>
#include <QtGlobal>

#include <algorithm>
#include <exception>

using namespace Qt::Literals::StringLiterals;

QString StockUpdate::record(const QString& productId) {
    return u"stock/"_s + productId;
}

QString StockUpdate::changedText(int before, int now) {
    return u"The stock changed meanwhile from %1 to %2."_s.arg(before).arg(now);
}

QString StockUpdate::nowShownText(int now, int stepped) {
    if (stepped == 0) return u"The quantity now reads %1."_s.arg(now);
    const QString change = (stepped > 0 ? u"+"_s : QString()) + QString::number(stepped);
    const int shown = std::max(0, now + stepped);
    return u"Your change of %1 is applied to the new figure%2: the quantity now reads %3. Press "
           "Update stock to save it."_s
               .arg(change, now + stepped < 0 ? u", stopping at 0"_s : QString())
               .arg(shown);
}

QCoro::Task<void> StockUpdate::submit(Form* form, QPointer<AddProductRepository> repo,
                                      QPointer<InventoryController> inventory) {
    if (!form || form->isSubmitting()) co_return;  // one update per press
    const QPointer<QObject> alive = form->formObject();
    form->note(QString());
    const std::optional<Form::Figures> figures = form->stockFigures();
    if (!figures || figures->productId.trimmed().isEmpty()) {
        form->fail(u"No product selected"_s);
        co_return;
    }
    const auto id = InventoryController::productNumber(figures->productId);
    if (!id) {
        form->fail(u"Invalid product id"_s);
        co_return;
    }
    if (figures->quantity < 0) {
        form->fail(u"Quantity cannot be less than 0"_s);
        co_return;
    }
    // Every save ends in the inventory's list: without one open, nothing is sent.
    if (!inventory || !repo) {
        form->fail(inventory ? ProductFailureText::kSomethingWrong : InventoryController::kNotOpen);
        co_return;
    }

    const QString productId = figures->productId;
    const quint64 session = SessionEpoch::current();
    form->setSubmitting(true);
    RereadBeforeWrite::Result<Product> found;
    try {
        found = co_await reread(repo, inventory, productId, figures->start, figures->quantity);
    } catch (const std::exception& e) {
        // Nothing was sent. After an update whose answer was lost, the words say that it may
        // have been stored: the next press checks it before anything is sent.
        if (alive) {
            const QString words = ProductFailureText::of(e);
            form->fail(RereadBeforeWrite::awaitsOutcome(record(productId))
                           ? ReadBackStep::notReadText(words, u"stock update"_s)
                           : words);
            form->setSubmitting(false);
        }
        co_return;
    }
    // Left meanwhile, or moved on to another product: nothing was sent, nothing to tell.
    if (!alive) co_return;
    const std::optional<Form::Figures> now = form->stockFigures();
    if (!now || now->productId != productId || SessionEpoch::current() != session) {
        form->setSubmitting(false);
        co_return;
    }
    if (found.finding != RereadBeforeWrite::Finding::Unchanged) {
        showFound(*form, *now, found);
        form->setSubmitting(false);
        co_return;
    }
    co_await send(form, repo, inventory, *id);
}

QCoro::Task<RereadBeforeWrite::Result<Product>> StockUpdate::reread(
    QPointer<AddProductRepository> repo, QPointer<InventoryController> inventory, QString productId,
    int start, int quantity) {
    const ReadBackStep::Reading<Product> back = ProductReadBack::of(repo, inventory, productId);
    RereadBeforeWrite::Read<Product> how{
        .read = back.read,
        .figureOf = [](const Product& p) { return double(p.quantity.value_or(0)); },
        .showInList = back.show,
        .dropFromList = back.drop};
    // Named, not a temporary inside the co_await: the compiler we build with destroys such
    // temporaries twice.
    const RereadBeforeWrite::Figure figure{record(productId), double(start), double(quantity), 0.5};
    RereadBeforeWrite::Result<Product> found;
    try {
        found = co_await RereadBeforeWrite::check<Product>(figure, how);
    } catch (const std::exception& e) {
        qDebug("stock of product %s not read again: %s", qPrintable(productId),
               qPrintable(ErrorText::of(e)));
        // Without a connection the form says so, in its sentence for the kind, as the update
        // itself would have.
        if (ApiFailure::of(e).isTransport()) throw;
        throw AppError(kNotRead);
    }
    co_return found;
}

void StockUpdate::showFound(Form& form, const Form::Figures& figures,
                            const RereadBeforeWrite::Result<Product>& found) {
    if (found.finding == RereadBeforeWrite::Finding::Gone) {
        form.fail(RereadBeforeWrite::goneText(u"product"_s));
        return;
    }
    // The steps the user made since the form's starting point are kept, on the new figure: after
    // their own stored change, on what that change sent. The words say what the form now holds.
    const int now = int(found.now);
    const int base = found.ownSent ? int(*found.ownSent) : figures.start;
    const int stepped = figures.quantity - base;
    // After a save whose outcome was not learnt, the figure from before it is the last one
    // known.
    const int before = found.ownUnknownFrom ? int(*found.ownUnknownFrom) : figures.start;
    form.startFrom(now);
    form.showQuantity(std::max(0, now + stepped));
    if (found.finding == RereadBeforeWrite::Finding::OwnChangeStored) {
        const QString stored = RereadBeforeWrite::ownChangeText(u"stock update"_s, u"the stock"_s,
                                                                QString::number(now));
        form.note(stepped == 0 ? stored : stored + u" "_s + nowShownText(now, stepped));
        return;
    }
    QString text = changedText(before, now);
    if (found.ownUnknownFrom)
        text += u" "_s + RereadBeforeWrite::ownChangeUnknownText(u"stock update"_s);
    form.note(text + u" "_s + nowShownText(now, stepped));
}

QCoro::Task<void> StockUpdate::send(Form* form, QPointer<AddProductRepository> repo,
                                    QPointer<InventoryController> inventory, qint64 id) {
    const QPointer<QObject> alive = form->formObject();
    const Form::Figures figures = *form->stockFigures();
    const QString productId = figures.productId;
    const QString name = figures.productName.trimmed();
    const QString stock = record(productId);
    const quint64 session = SessionEpoch::current();
    const AddProductRepository::FieldMap fields{
        {u"quantity"_s, figures.quantity},
        {u"productStatus"_s, figures.status},
    };
    const auto stillOnProduct = [&] {
        if (!alive) return false;
        const std::optional<Form::Figures> shown = form->stockFigures();
        return shown && shown->productId == productId;
    };
    // Until its outcome is told: leaving the page meanwhile asks first; a failure learnt after
    // the page was left is told over whatever page shows.
    WriteStep step(
        {.kind = WritesOnTheirWay::Kind::Stock,
         .owner = form->formObject(),
         .told = {name.isEmpty() ? u"the stock update"_s : u"the stock update of %1"_s.arg(name),
                  u"saved"_s, [](const WriteOutcome& o) { return ProductFailureText::of(o); }},
         .fromPage = true});
    WriteResult<std::optional<Product>> written{
        WriteOutcome::notSent(ProductFailureText::kSomethingWrong), {}};
    if (repo) written = co_await step.run(repo->updateProductOnServerPartial(id, fields));
    if (written.outcome.isUnknown()) {
        // Whatever the form shows next starts from what was sent; the next read tells whether
        // it was stored.
        RereadBeforeWrite::rememberSent(stock, figures.start, figures.quantity);
        if (stillOnProduct()) form->startFrom(figures.quantity);
    }
    if (SessionEpoch::current() != session) co_return;
    if (!written.outcome.isStored()) {
        if (!alive) co_return;  // told by the step over whatever page shows
        form->fail(written.outcome.isUnknown() ? kOutcomeUnknown
                                               : ProductFailureText::of(written.outcome));
        form->setSubmitting(false);
        co_return;
    }
    RereadBeforeWrite::forget(stock);
    if (inventory) co_await inventory->putSaved(*written.value);
    if (stillOnProduct()) form->stockSaved();
    if (alive) form->setSubmitting(false);
}
