/*
 * Compares a product read from the server with the fields of an edit sent earlier, and stops at
 * the first difference. Stored texts are trimmed and missing ones read as empty before the
 * comparison; the sent texts are compared as they are, so they must have been trimmed already.
 */
#include "controllers/inventory/sent_product_edit.h"

#include <QtGlobal>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace {

QString trimmedOrEmpty(const std::optional<QString>& value) {
    return value.value_or(QString()).trimmed();
}

// Prices are sent in naira with at most kobo: closer than half a kobo is the same.
bool samePrice(double stored, const QVariant& sent) {
    // The margin absorbs rounding: 19.99 against 19.991 is the same price, 19.99 against 20.00 is
    // not.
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
        // A field name that none of the branches knows leaves `same` false, so the edit counts as
        // not stored. A new field in the edit needs its own branch.
        if (!same) return false;
    }
    return true;
}
