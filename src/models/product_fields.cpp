/*
 * Takes the members of products and history entries out of their JSON, and remembers the last date
 * read. ProductFields::of only sorts members into slots by name; Product::fromFields later decides
 * what a wrong type means, so nothing here throws over one. Lists of images and history go to
 * their own fields, each with a flag.
 */
#include "models/product_fields.h"

#include "models/model_json.h"
#include "utils/json_read.h"

using namespace Qt::Literals::StringLiterals;

HistoryFields HistoryFields::of(const QJsonValue& element) {
    HistoryFields f;
    // The flag carries a non-object entry on to the reader, with its members left at their
    // defaults.
    f.isObject = element.isObject();
    if (!f.isObject) return f;
    const QJsonObject json = element.toObject();
    f.action = JsonMember::of(json.value("action"_L1));
    f.quantityChanged = JsonMember::of(json.value("quantityChanged"_L1));
    f.finalQuantity = JsonMember::of(json.value("finalQuantity"_L1));
    f.timestamp = JsonMember::of(json.value("timestamp"_L1));
    return f;
}

// A name's position is its Member value, so both must change together; a swapped pair would
// silently fill the wrong fields.
const QLatin1StringView ProductFields::kNames[kMemberCount] = {
    "id"_L1, "itemName"_L1, "category"_L1, "images"_L1, "barcode"_L1, "unitPrice"_L1, "purchasePrice"_L1,
    "vendor"_L1, "description"_L1, "productStatus"_L1, "company_id"_L1, "barcodeImageUrl"_L1,
    "barcodeImage"_L1, "minLevel"_L1, "quantity"_L1, "created_at"_L1, "updated_at"_L1, "isActive"_L1,
    "history"_L1,
};

ProductFields ProductFields::of(const QJsonObject& json) {
    ProductFields f;
    // One pass over the object's members: for long lists this is about twice as fast as looking
    // each member up by name.
    for (auto it = json.constBegin(); it != json.constEnd(); ++it) {
        const QString key = it.key();
        for (int member = 0; member < kMemberCount; ++member) {
            // Comparing lengths first rules out most names cheaply.
            if (key.size() != kNames[member].size() || key != kNames[member]) continue;
            const QJsonValue value = it.value();
            if (member == kImages && value.isArray()) {
                f.imagesIsList = true;
                const QJsonArray list = value.toArray();
                f.images.reserve(list.size());
                for (const QJsonValue& image : list) f.images.append(JsonMember::of(image));
            } else if (member == kHistory && value.isArray()) {
                f.historyIsList = true;
                const QJsonArray list = value.toArray();
                f.history.reserve(list.size());
                for (const QJsonValue& entry : list) f.history.append(HistoryFields::of(entry));
            } else {
                // Also takes "images" or "history" of another type, which lets fromFields tell a
                // wrong "images" from an absent one.
                f.member[member] = JsonMember::of(value);
            }
            break;
        }
    }
    return f;
}

void ProductFields::clear() {
    for (JsonMember& m : member) m = JsonMember();
    imagesIsList = false;
    images.clear();
    historyIsList = false;
    history.clear();
}

std::optional<QDateTime> ProductReadContext::isoDateTime(const QString& text) {
    // Compares the address and length, not the characters: an equal text stored elsewhere is
    // simply read again. Texts that are not dates are remembered too, as none.
    if (!m_lastDateText.isNull() && text.constData() == m_lastDateText.constData() &&
        text.size() == m_lastDateText.size())
        return m_lastDate;
    m_lastDate = ModelJson::isoDateTime(text);
    m_lastDateText = text;  // keeps the data alive, so that its address is not reused meanwhile
    return m_lastDate;
}
