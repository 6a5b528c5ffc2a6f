#pragma once

#include "models/product.h"
#include "models/product_catalogue.h"
#include "platform/http_client.h"
#include "repo/product/product_repo.h"
#include "utils/api_exception.h"

#include <QJsonDocument>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <QCoroTask>
#include <QObject>

#include <optional>

// The inventory's product repository: the list, details, status and deletion of products and
// the writes of the product form. One REST call per operation; nothing is retried.
class AddProductRepository : public QObject {
    Q_OBJECT
public:
    // The failure of a product creation: the message for the user and the server's field
    // errors. A type of this repository's own, so that callers can tell a refused creation from
    // the shell's ApiException (which the sign-in and sign-up repositories throw). A creation
    // sent without a usable answer fails with the NetworkFailure that says so.
    class ApiException : public ::ApiException {
    public:
        using ::ApiException::ApiException;
    };

    // Fields of an update, in the order they are sent. A value is a text, a whole number, a real
    // or null (QVariant()): null is sent as JSON null, and left out of multipart updates.
    using FieldMap = QList<QPair<QString, QVariant>>;

    explicit AddProductRepository(QObject* parent = nullptr) : QObject(parent) {}

    // GET "/api/products"; the same call and messages as ProductRepo::fetchProducts.
    QCoro::Task<QList<Product>> getAllProducts() const;
    // The same list with the index that searches it, loaded as ProductRepo::loadCatalogue does.
    QCoro::Task<ProductCatalogue::Ref> loadCatalogue(
        ProductRepo::Sharing sharing = ProductRepo::Sharing::JoinRunning) const;
    // GET "/api/product/<id>". Never fails: no token, any answer but 200 with "status"
    // "success" and a product under "data", or any failure on the way give none.
    QCoro::Task<std::optional<Product>> fetchProductDetails(qint64 productId) const;
    // The same read for a caller that must tell why it failed: RecordGone on 404 (the product
    // was deleted), AppError (NetworkFailure without an answer) on any other failure.
    QCoro::Task<Product> readProduct(qint64 productId) const;
    // PUT "/api/toggleProductStatus/<id>": the server flips the active flag. A success status
    // whose body is no JSON object leaves the outcome unknown (UnreadWriteAnswer).
    QCoro::Task<void> toggleProductStatus(qint64 productId) const;
    // DELETE "/api/deleteProduct/<id>"; true once the server confirms (200/201 with "status"
    // "success", or 204). Another status fails with "Server error: <code>"; a success status
    // whose body is no JSON object leaves the outcome unknown (UnreadWriteAnswer).
    QCoro::Task<bool> deleteItemOnServer(qint64 productId) const;

    // POST "/api/uploadProduct": multipart with one "images[]" part per local image file when the
    // product has image paths, JSON otherwise. Every refusal is an ApiException. An answer of
    // 200/201 is a created product, unless it says "status" "error" (or "success" false): the
    // result is the product it describes. One whose body describes none that can be read (not
    // JSON, empty, not an object) is no answer: the creation's outcome is unknown
    // (UnreadWriteAnswer, passed on as it is).
    QCoro::Task<std::optional<Product>> addProduct(Product product) const;
    // POST "/api/updateProduct/<id>" with the fields as JSON. Fails with "User not
    // authenticated" without a token, else with the answer's "message" or "Failed to update
    // product" for any other status than 200/201 and for a JSON object that does not say
    // "status" "success". Otherwise the product is saved: the result is the one under "product".
    // A success answer that is no JSON object, or holds no product that can be read, leaves the
    // outcome unknown (UnreadWriteAnswer).
    QCoro::Task<std::optional<Product>> updateItemOnServer(qint64 productId, FieldMap fields) const;
    // The stock update: the same request and reading as updateItemOnServer.
    QCoro::Task<std::optional<Product>> updateProductOnServerPartial(qint64 productId, FieldMap fields) const;
    // POST "/api/updateProduct/<id>" as multipart: the non-null fields as texts and one
    // "images[]" part per local image file. An answer of 200/201 that does not say it failed is
    // a saved product, read from "data", else "product", else the whole answer; when none of
    // them can be read, the outcome is unknown (UnreadWriteAnswer).
    QCoro::Task<std::optional<Product>> updateItemWithImages(qint64 productId, FieldMap fields,
                                                             QStringList imagePaths) const;

private:
    friend struct AddProductAnswers;
    // The failure a refused creation answer describes: the first field error, else "message",
    // else "Failed to add product"; with all the field errors.
    static ApiException _parseApiException(const ApiResponse& response, const std::optional<QJsonDocument>& body);
};
