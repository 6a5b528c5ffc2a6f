/*
 * Turns the answer of a product list call into products, by one scan over the bytes when the body
 * has the usual shape and through a full JSON document when it has not. The scan fills one reused
 * set of fields per product and passes it to Product::fromFields. Whatever it does not expect
 * makes it give up without an error, and the general reading then starts again from the same body
 * and decides between a list and an exception.
 */
#include "repo/product/product_list_answer.h"

#include "repo/api_call.h"
#include "repo/json_scanner.h"
#include "utils/app_error.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cstring>
#include <string_view>
#include <unordered_map>

using namespace Qt::Literals::StringLiterals;

namespace ProductListAnswer {

QList<Product> read(int httpStatus, const QByteArray& body, ProductReadContext& context) {
    const bool ok = httpStatus == 200 || httpStatus == 201;
    if (ok) {
        if (auto products = readUsual(body, context)) return std::move(*products);
    }
    ApiResponse response;
    response.status = httpStatus;
    response.body = body;
    const QJsonDocument doc = ApiCall::decode(response);
    const QJsonValue data = doc.object().value("data"_L1);
    // A success without "data", or with a null one, falls through to the last line and fails with
    // the answer's message; a "data" of another type is refused as a wrong format.
    if (ok && ApiCall::statusIsSuccess(doc) && !data.isNull() && !data.isUndefined()) {
        if (!data.isArray()) throw AppError(u"Unexpected response format: \"data\" is not a list"_s);
        const QJsonArray list = data.toArray();
        QList<Product> products;
        products.reserve(list.size());
        for (const QJsonValue& element : list) {
            if (!element.isObject()) throw AppError(u"Unexpected response format: a product is not an object"_s);
            products.append(Product::fromFields(ProductFields::of(element.toObject()), context));
        }
        return products;
    }
    throw AppError(ApiCall::message(doc).value_or(u"Failed to fetch products"_s));
}

namespace {

// The index returned also serves as the bit number and the array position in readProduct; -1 marks
// a name that is not known.
int memberOf(std::string_view name) {
    for (int i = 0; i < ProductFields::kMemberCount; ++i) {
        const QLatin1StringView known = ProductFields::kNames[i];
        // Sizes are compared first, so memcmp never reads past the shorter name.
        if (size_t(known.size()) == name.size() && std::memcmp(known.data(), name.data(), name.size()) == 0)
            return i;
    }
    return -1;
}

// The members whose texts usually repeat from product to product.
bool pooled(int member) {
    switch (member) {
        case ProductFields::kCategory:
        case ProductFields::kVendor:
        case ProductFields::kDescription:
        case ProductFields::kProductStatus:
        case ProductFields::kBarcodeImageUrl:
        case ProductFields::kBarcodeImage:
        case ProductFields::kCreatedAt:
        case ProductFields::kUpdatedAt:
            return true;
        default:
            return false;
    }
}

bool readHistoryEntry(JsonScanner& in, HistoryFields& entry, JsonTextPool& pool) {
    entry = HistoryFields();
    unsigned seen = 0;
    // Not an object: the general reading refuses it.
    return in.object([&](std::string_view name) {
        static constexpr std::string_view kKeys[] = {"action", "quantityChanged", "finalQuantity", "timestamp"};
        JsonMember* const targets[] = {&entry.action, &entry.quantityChanged, &entry.finalQuantity, &entry.timestamp};
        for (unsigned i = 0; i < 4; ++i) {
            if (name != kKeys[i]) continue;
            // Each key owns one bit: "quantityChanged" is number 1 and sets the value 2. A
            // repeated key finds its bit set and ends the scan, leaving duplicates to the general
            // reading.
            if (seen & (1u << i)) return false;
            seen |= 1u << i;
            return in.scalar(*targets[i], &pool);
        }
        return in.skipValue();
    });
}

bool readProduct(JsonScanner& in, ProductFields& fields, JsonTextPool& pool) {
    // The caller reuses one object for the whole list; without this, a product lacking a vendor
    // would keep the one before it.
    fields.clear();
    quint32 seen = 0;
    return in.object([&](std::string_view name) {
        const int member = memberOf(name);
        if (member < 0) return in.skipValue();
        // One bit per member in 32 bits, so kMemberCount must not exceed 32.
        if (seen & (1u << member)) return false;
        seen |= 1u << member;
        if (member == ProductFields::kImages && in.peek() == '[') {
            // Set before the elements are read, so an empty list still counts as a list.
            fields.imagesIsList = true;
            return in.array([&] {
                fields.images.append(JsonMember());
                return in.scalar(fields.images.last(), &pool);
            });
        }
        if (member == ProductFields::kHistory && in.peek() == '[') {
            fields.historyIsList = true;
            return in.array([&] {
                fields.history.append(HistoryFields());
                return readHistoryEntry(in, fields.history.last(), pool);
            });
        }
        // Anything but a list is no history; read only to be sure it is well formed.
        if (member == ProductFields::kHistory) return in.skipValue();
        return in.scalar(fields.member[member], pooled(member) ? &pool : nullptr);
    });
}

}  // namespace

std::optional<QList<Product>> readUsual(QByteArrayView body, ProductReadContext& context) {
    try {
        JsonScanner in(body);
        JsonTextPool pool;
        QList<Product> products;
        bool sawData = false;
        bool sawStatus = false;
        bool success = false;
        ProductFields fields;
        const bool read = in.object([&](std::string_view name) {
            if (name == "data") {
                if (sawData) return false;
                sawData = true;
                return in.array([&] {
                    if (!readProduct(in, fields, pool)) return false;
                    products.append(Product::fromFields(fields, context));
                    return true;
                });
            }
            if (name == "status") {
                QString status;
                if (sawStatus || in.peek() != '"' || !in.string(status, nullptr)) return false;
                sawStatus = true;
                // Only noted here, because "status" may come after "data"; it is judged once the
                // whole object is read.
                success = status == "success"_L1;
                return true;
            }
            return in.skipValue();
        });
        in.skipSpace();
        // Spaces may follow the object, but nothing else. An empty "data" list with "status"
        // "success" is a valid answer and gives an empty list, not none.
        if (!read || !in.atEnd() || !sawData || !success) return std::nullopt;
        return products;
    } catch (const AppError&) {
        // A product that does not read: the general reading decides what the answer says.
        return std::nullopt;
    }
}

}  // namespace ProductListAnswer
