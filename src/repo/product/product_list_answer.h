#pragma once

#include "models/product.h"
#include "models/product_fields.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>

// Reading the answer of GET "/api/products". Free of any network or thread: the product
// repository runs it on a worker thread, and it can be fed any bytes.
namespace ProductListAnswer {

// The products of an answer 200 or 201 whose "status" reads "success" and whose "data" is a list
// of products, in the server's order. Otherwise fails (AppError, or MalformedResponse for a body
// that is not JSON) with the answer's "message", else "Failed to fetch products"; a "data" that is
// not a list, an element that is not an object or a product that cannot be read fails the whole
// answer.
QList<Product> read(int httpStatus, const QByteArray& body, ProductReadContext& context);

// The same reading, straight from the bytes, for an answer of the usual shape: an object whose
// "status" is the text "success" and whose "data" is a list of product objects, written without
// anything unusual (no exponents, no escaped member names, no repeated members, no nesting in
// the members the products read as texts). Gives none for anything else, also for answers that
// fail to read: `read` then reads it through QJsonDocument, with the same result as if this had
// not been tried. Never throws.
std::optional<QList<Product>> readUsual(QByteArrayView body, ProductReadContext& context);

}  // namespace ProductListAnswer
