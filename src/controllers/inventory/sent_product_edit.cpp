#include "controllers/inventory/sent_product_edit.h"

#include "controllers/inventory/inventory_controller.h"
#include "repo/record_gone.h"
#include "utils/error_text.h"

#include <QtGlobal>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

QString trimmedOrEmpty(const std::optional<QString>& value) {
    return value.value_or(QString()).trimmed();
}

// Prices are sent in naira with at most kobo: closer than half a kobo is the same.
bool samePrice(double stored, const QVariant& sent) {
    return std::abs(stored - sent.toDouble()) < 0.005;
}

}  // namespace

bool SentProductEdit::isIn(const Product& product) const {
    for (const auto& [name, value] : fields) {
        bool same = false;
        if (name == "itemName"_L1)
            same = product.itemName.trimmed() == value.toString();
        else if (name == "vendor"_L1)
            same = trimmedOrEmpty(product.vendor) == value.toString();
        else if (name == "barcode"_L1)
            same = trimmedOrEmpty(product.barcode) == value.toString();
        else if (name == "category"_L1)
            same = product.category.trimmed() == value.toString();
        else if (name == "unitPrice"_L1)
            same = samePrice(product.unitPrice, value);
        else if (name == "purchasePrice"_L1)
            same = samePrice(product.purchasePrice, value);
        else if (name == "description"_L1)
            same = trimmedOrEmpty(product.description) == value.toString();
        else if (name == "minLevel"_L1)
            same = product.minLevel.value_or(0) == value.toInt();
        if (!same) return false;
    }
    return true;
}

QCoro::Task<WriteDoubt::Found> SentProductEdit::readAgain(SentProductEdit edit,
                                                          QPointer<AddProductRepository> repo,
                                                          QPointer<InventoryController> inventory,
                                                          qint64 id) {
    // Numbered in the inventory's reads: a list read sent before never brings back an older copy.
    const quint64 read = inventory ? inventory->numberProductRead() : 0;
    std::optional<Product> fresh;
    try {
        if (repo) fresh = co_await repo->readProduct(id);
    } catch (const RecordGone&) {
        if (inventory) inventory->removeProduct(edit.productId);
        co_return WriteDoubt::Found::Gone;
    } catch (const std::exception& e) {
        qDebug("product %s not read again: %s", qPrintable(edit.productId),
               qPrintable(ErrorText::of(e)));
    }
    if (!fresh) co_return WriteDoubt::Found::NotRead;
    if (inventory) inventory->upsertProduct(*fresh, read);
    co_return edit.isIn(*fresh) ? WriteDoubt::Found::Done : WriteDoubt::Found::NotDone;
}
