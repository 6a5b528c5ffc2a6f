/*
 * Sends the inventory's product calls and turns each answer into a product, a confirmation or an
 * exception. A write takes the session token first, sends one request, then reads the response in
 * a set order: whether an HTTP answer came, whether its status is a success, whether the body says
 * it failed, and whether it is an object that can be used. That order keeps a refusal, worded with
 * the server's message where it has one, apart from a write whose outcome is unknown. Creation
 * gets its own wording through AddProductAnswers, while the updates share updateFailure. The list
 * calls are passed on to ProductRepo.
 */
#include "repo/product/add_product_repository.h"

#include "models/model_json.h"
#include "platform/api_config.h"
#include "platform/http_client.h"
#include "repo/api_call.h"
#include "repo/malformed_response.h"
#include "repo/network_failure.h"
#include "repo/product/product_repo.h"
#include "repo/record_gone.h"
#include "repo/unread_write_answer.h"
#include "utils/json_read.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QUrl>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace {
// The text for creation failures that have no better words, such as a field error with blank
// messages or an exception of another type.
const QString kSomethingWrong = u"Something went wrong. Please try again."_s;

// The slash is added here, so `base` must not end in one: "/api/product" and 42 give
// "/api/product/42".
QString productPath(const QString& base, qint64 productId) {
    return base + u'/' + ApiRequest::segment(QString::number(productId));
}

// Only files picked on this machine are uploaded: server addresses are never read as paths.
std::optional<QString> localImageFile(const QString& path) {
    QString p = path.trimmed();
    if (p.startsWith("http://"_L1, Qt::CaseInsensitive) || p.startsWith("https://"_L1, Qt::CaseInsensitive))
        return std::nullopt;
    if (p.startsWith("file:"_L1, Qt::CaseInsensitive)) p = QUrl(p).toLocalFile();
    // A folder or a path where nothing exists is no file either, so it gives none just as a server
    // address does.
    if (p.isEmpty() || !QFileInfo(p).isFile()) return std::nullopt;
    return p;
}

// Paths that are not local files are passed over without an error: two picked files and one server
// address give two parts. The parts share one name, which is how a form carries a list.
void appendImageParts(QList<MultipartField>& parts, const QStringList& paths) {
    for (const QString& path : paths) {
        if (const auto file = localImageFile(path)) parts.append({u"images[]"_s, {}, *file, u"application/octet-stream"_s});
    }
}

// The test is whether a value is there, not whether it is zero: a stored quantity of 0 is sent as
// "0", and the fallback is used only when there is none.
QString optionalNumberText(const auto& value, const QString& fallback) {
    return value ? QString::number(*value) : fallback;
}

// The whole product as form parts, for a creation with image paths. Absent values are not left
// out: they go as an empty text or as a default, which is "In Stock" for the status, 1 for the
// minimum level, 0 for the quantity and true for the active flag. The image parts follow the text
// parts.
QList<MultipartField> productParts(const Product& p) {
    const auto text = [](const std::optional<QString>& v, const QString& fallback = {}) {
        return v.value_or(fallback);
    };
    const auto date = [](const std::optional<QDateTime>& v) { return v ? ModelJson::isoText(*v) : QString(); };
    const auto flag = [](bool b) { return b ? u"true"_s : u"false"_s; };
    QList<MultipartField> parts{
        {u"id"_s, p.id, {}},
        {u"itemName"_s, p.itemName, {}},
        {u"category"_s, p.category, {}},
        {u"unitPrice"_s, ModelJson::decimalText(p.unitPrice), {}},
        {u"purchasePrice"_s, ModelJson::decimalText(p.purchasePrice), {}},
        {u"barcode"_s, text(p.barcode), {}},
        {u"vendor"_s, text(p.vendor), {}},
        {u"description"_s, text(p.description), {}},
        {u"productStatus"_s, text(p.productStatus, u"In Stock"_s), {}},
        {u"company_id"_s, optionalNumberText(p.companyId, {}), {}},
        {u"barcodeImageUrl"_s, text(p.barcodeImageUrl), {}},
        {u"minLevel"_s, optionalNumberText(p.minLevel, u"1"_s), {}},
        {u"quantity"_s, optionalNumberText(p.quantity, u"0"_s), {}},
        {u"created_at"_s, date(p.createdAt), {}},
        {u"updated_at"_s, date(p.updatedAt), {}},
        {u"isActive"_s, flag(p.isActive.value_or(true)), {}},
        {u"isDeactivated"_s, flag(p.isDeactivated), {}},
    };
    appendImageParts(parts, p.images);
    return parts;
}

// Covers both the invalid QVariant() that FieldMap uses for null and a valid variant that holds a
// null.
bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// Form parts carry only text, so reals and flags are written in the same forms that productParts
// uses. A whole number takes the default branch: 12 becomes "12".
QString fieldText(const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::Double:
        case QMetaType::Float:
            return ModelJson::decimalText(v.toDouble());
        case QMetaType::Bool:
            return v.toBool() ? u"true"_s : u"false"_s;
        default:
            return v.toString();
    }
}

// The fields in the map's own order.
OrderedJson::Object fieldsJson(const AddProductRepository::FieldMap& fields) {
    OrderedJson::Object body;
    // A default QJsonValue is JSON null, so a null field keeps its name in the body and the server
    // can see that it was named.
    for (const auto& [name, value] : fields) body.insert(name, isNull(value) ? QJsonValue() : QJsonValue::fromVariant(value));
    return body;
}

// A text part cannot express null, so a null field is skipped here, where fieldsJson would send
// it. With quantity 5, a null vendor and one local image the form has two parts.
QList<MultipartField> fieldParts(const AddProductRepository::FieldMap& fields, const QStringList& imagePaths) {
    QList<MultipartField> parts;
    for (const auto& [name, value] : fields) {
        if (!isNull(value)) parts.append({name, fieldText(value), {}});
    }
    appendImageParts(parts, imagePaths);
    return parts;
}

// A missing key reads as undefined and an explicit null as null; both count as absent, which lets
// updateItemWithImages move on to the next place a product may be.
bool present(const QJsonObject& o, QLatin1StringView key) {
    const QJsonValue v = o.value(key);
    return !v.isNull() && !v.isUndefined();
}

// The product a success answer (200/201) describes. A value that is not a product that can be
// read is no answer of the write: its outcome is unknown (UnreadWriteAnswer), never a saved
// product described as nothing, nor a refusal that would ask for a second press.
Product savedProductIn(const QJsonValue& value) {
    // Product::fromJson runs inside the wrapper as well, so an object with a member that cannot be
    // read ends the same way as a value that is no object.
    return ApiCall::readWriteAnswer([&value] {
        if (!value.isObject()) throw MalformedResponse(u"the answer holds no product"_s);
        return Product::fromJson(value.toObject(), ApiConfig::baseUrl());
    });
}

// The body of a success answer as an object; UnreadWriteAnswer when it is none (an HTML page,
// JSON cut short, another shape).
QJsonObject answerObject(const std::optional<QJsonDocument>& body) {
    return ApiCall::readWriteAnswer([&body] {
        if (!body || !body->isObject()) throw MalformedResponse(u"not a JSON object"_s);
        return body->object();
    });
}

QString updateFailure(const QJsonDocument& body) {
    return ApiCall::message(body).value_or(u"Failed to update product"_s);
}

// The common reading of the JSON updates. A refused answer (any status but 200/201, or one that
// says it failed or does not say "status" "success") fails with its "message". A success answer
// that is no JSON object, or holds no product that can be read under "product", leaves the
// update's outcome unknown.
Product readJsonUpdate(const ApiResponse& response) {
    ApiCall::requireAnswer(response);
    if (!response.isOk()) throw AppError(updateFailure(ApiCall::decode(response)));
    const auto body = response.json();
    // An explicit failure wins over the status code: a 200 with "status" "error" is a refusal and
    // shows its "message". This comes before answerObject so that it is not taken for an unknown
    // outcome.
    if (ApiCall::saysFailed(body)) throw AppError(updateFailure(*body));
    // Throws unless the body holds an object, so `*body` has a value in the lines below.
    const QJsonObject o = answerObject(body);
    if (!ApiCall::memberReads(*body, "status"_L1, "success"_L1))
        throw AppError(updateFailure(*body));
    return savedProductIn(o.value("product"_L1));
}
}  // namespace

// Reading a creation answer, then wording every failure as an ApiException.
struct AddProductAnswers {
    // Handlers are tried from top to bottom, so the specific types must stay above std::exception,
    // which would otherwise replace their texts with the general one.
    static std::optional<Product> readCreated(const ApiResponse& response) {
        try {
            ApiCall::requireAnswer(response);
            if (response.isOk()) {
                const auto body = response.json();
                if (ApiCall::saysFailed(body))
                    throw AddProductRepository::_parseApiException(response, body);
                const QJsonObject o = answerObject(body);
                // The product is either under "data" or the whole answer. Only the key is tested:
                // with "data" null the null itself is read, and the outcome counts as unknown.
                return savedProductIn(o.contains("data"_L1) ? o.value("data"_L1) : QJsonValue(o));
            }
            std::optional<QJsonDocument> body;
            // A refusal may come without a body. Skipping the decoding then leaves `body` empty,
            // and the failure reads "Failed to add product" instead of complaining about the
            // response's format.
            if (!response.body.trimmed().isEmpty()) body = ApiCall::decode(response);
            throw AddProductRepository::_parseApiException(response, body);
        } catch (const AddProductRepository::ApiException&) {
            // Already worded for the user, with its field errors; without this handler the last
            // one would swallow both.
            throw;
        } catch (const UnreadWriteAnswer&) {
            throw;  // it may have been added
        } catch (const NetworkFailure& e) {
            if (e.isNoConnection()) throw AddProductRepository::ApiException(u"No internet connection. Please try again."_s);
            if (e.isOutcomeUnknown()) throw;  // it may have been added
            // What is left is a transport failure other than a missing connection or an unknown
            // outcome, for instance a time-out.
            throw AddProductRepository::ApiException(kSomethingWrong);
        } catch (const MalformedResponse&) {
            throw AddProductRepository::ApiException(u"Unexpected server response. Please try again."_s);
        } catch (const std::exception&) {
            throw AddProductRepository::ApiException(kSomethingWrong);
        }
    }
};

AddProductRepository::ApiException AddProductRepository::_parseApiException(const ApiResponse& response,
                                                                           const std::optional<QJsonDocument>& body) {
    const QString fallback = u"Failed to add product"_s;
    if (!body || !body->isObject()) return ApiException(fallback);
    QString message = ApiCall::message(*body).value_or(fallback);
    const FieldErrors fieldErrors = ApiCall::fieldErrors(response);
    if (!fieldErrors.isEmpty()) {
        // Only the first listed field can supply the message, but the exception carries the errors
        // of all fields. If its messages are "" and "Barcode is taken", the second one is shown,
        // in place of the body's own "message".
        const QStringList& first = fieldErrors.first();
        const auto said = std::find_if(first.begin(), first.end(), [](const QString& m) { return !m.trimmed().isEmpty(); });
        // A field listed without any message (or with blank ones) says nothing the user can act on.
        if (said == first.end()) return ApiException(kSomethingWrong);
        message = *said;
    }
    return ApiException(message, fieldErrors);
}

QCoro::Task<QList<Product>> AddProductRepository::getAllProducts() const { return ProductRepo::getAllProducts(); }

QCoro::Task<ProductCatalogue::Ref> AddProductRepository::loadCatalogue(
    ProductRepo::Sharing sharing) const {
    return ProductRepo::loadCatalogue(sharing);
}

QCoro::Task<std::optional<Product>> AddProductRepository::fetchProductDetails(qint64 productId) const {
    if (!ApiCall::sessionToken()) co_return std::nullopt;
    try {
        // The await has to happen inside the try: handing back the unawaited task would let its
        // exception reach the caller after this handler is gone.
        co_return co_await readProduct(productId);
    } catch (const std::exception&) {
        co_return std::nullopt;
    }
}

QCoro::Task<Product> AddProductRepository::readProduct(qint64 productId) const {
    const QString token = ApiCall::requireToken();
    ApiRequest request =
        ApiRequest::get(productPath(u"/api/product"_s, productId)).sending(ApiHeaders::json());
    request.token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    ApiCall::requireAnswer(response);
    // Must come before the general status check, which would turn a deleted product into a plain
    // "Failed to fetch product: 404".
    if (response.status == 404) throw RecordGone(u"Product not found"_s);
    if (response.status != 200)
        throw AppError(u"Failed to fetch product: "_s + QString::number(response.status));
    const QJsonDocument body = ApiCall::decode(response);
    // object() of a document that holds an array is an empty object, so "data" is then undefined
    // and the check below refuses the answer.
    const QJsonValue data = body.object().value("data"_L1);
    if (!ApiCall::memberReads(body, "status"_L1, "success"_L1) || !data.isObject())
        throw MalformedResponse(u"\"data\" is not a product"_s);
    co_return Product::fromJson(data.toObject(), ApiConfig::baseUrl());
}

// The request does not say which state is wanted, so sending it twice flips the flag twice.
// Nothing is returned either: a caller that needs the new state, or that got an unknown outcome,
// has to read the product again.
QCoro::Task<void> AddProductRepository::toggleProductStatus(qint64 productId) const {
    const QString token = ApiCall::requireToken();
    ApiRequest request = ApiRequest::put(productPath(u"/api/toggleProductStatus"_s, productId));
    // The JSON headers with an empty body (Content-Length: 0): the server flips the flag itself.
    request.jsonBody = QByteArray();
    request.sending(ApiHeaders::json()).token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    ApiCall::requireAnswer(response);
    const QString fallback = u"Failed to toggle product status"_s;
    if (!response.isOk())
        throw AppError(ApiCall::message(ApiCall::decode(response)).value_or(fallback));
    const auto body = response.json();
    if (ApiCall::saysFailed(body)) throw AppError(ApiCall::message(*body).value_or(fallback));
    answerObject(body);  // a page that is no answer: the flag may have been flipped
    if (ApiCall::memberReads(*body, "status"_L1, "success"_L1)) co_return;
    // Reached by an object that says neither that it failed nor that it succeeded, such as one
    // with "status" "pending"; it counts as a refusal.
    throw AppError(ApiCall::message(*body).value_or(fallback));
}

// The result is never false: both returns give true, and a deletion that is not confirmed ends in
// an exception.
QCoro::Task<bool> AddProductRepository::deleteItemOnServer(qint64 productId) const {
    const QString token = ApiCall::requireToken();
    ApiRequest request = ApiRequest::del(productPath(u"/api/deleteProduct"_s, productId));
    request.sending(ApiHeaders::acceptOnly()).token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    ApiCall::requireAnswer(response);
    // 204 No Content is how some servers confirm a deletion.
    if (response.status == 204) co_return true;
    // A 204 has to be taken out before this, because isOk covers 200 and 201 only and there would
    // be no body to read below. The body of a refusal is not looked at: a 500 reads "Server error:
    // 500".
    if (!response.isOk()) throw AppError(u"Server error: "_s + QString::number(response.status));
    const auto body = response.json();
    const QString fallback = u"Failed to delete product"_s;
    if (ApiCall::saysFailed(body)) throw AppError(ApiCall::message(*body).value_or(fallback));
    answerObject(body);  // a page that is no answer: the product may have been deleted
    if (ApiCall::memberReads(*body, "status"_L1, "success"_L1)) co_return true;
    throw AppError(ApiCall::message(*body).value_or(fallback));
}

QCoro::Task<std::optional<Product>> AddProductRepository::addProduct(Product product) const {
    // Not requireToken, whose AppError would miss callers that catch this repository's
    // ApiException. The throw below happens outside readCreated, so nothing rewords it.
    const auto token = ApiCall::sessionToken();
    if (!token) throw ApiException(u"Session expired. Please login again."_s);
    ApiRequest request = ApiRequest::post(u"/api/uploadProduct"_s);
    // The list is tested, not the files behind it: a product whose images are all server addresses
    // still goes as a form, just without image parts. The choice of headers below repeats this
    // test and must stay in step with it.
    if (product.images.isEmpty())
        request.json(product.toJson());
    else
        request.form(productParts(product));
    // A multipart body carries its own type.
    request.sending(product.images.isEmpty() ? ApiHeaders::json() : ApiHeaders::acceptOnly())
        .token(*token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    co_return AddProductAnswers::readCreated(response);
}

QCoro::Task<std::optional<Product>> AddProductRepository::updateItemOnServer(qint64 productId, FieldMap fields) const {
    const QString token = ApiCall::requireToken();
    ApiRequest request = ApiRequest::post(productPath(u"/api/updateProduct"_s, productId));
    request.json(fieldsJson(fields)).sending(ApiHeaders::json()).token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    // The optional always holds a product here, since readJsonUpdate either returns one or throws.
    co_return readJsonUpdate(response);
}

QCoro::Task<std::optional<Product>> AddProductRepository::updateProductOnServerPartial(qint64 productId,
                                                                                       FieldMap fields) const {
    return updateItemOnServer(productId, std::move(fields));
}

QCoro::Task<std::optional<Product>> AddProductRepository::updateItemWithImages(qint64 productId, FieldMap fields,
                                                                               QStringList imagePaths) const {
    const QString token = ApiCall::requireToken();
    ApiRequest request = ApiRequest::post(productPath(u"/api/updateProduct"_s, productId));
    request.form(fieldParts(fields, imagePaths)).sending(ApiHeaders::acceptOnly()).token(token);
    const ApiResponse response = co_await HttpClient::send(std::move(request));
    ApiCall::requireAnswer(response);
    if (!response.isOk()) throw AppError(updateFailure(ApiCall::decode(response)));
    const auto body = response.json();
    if (ApiCall::saysFailed(body)) throw AppError(updateFailure(*body));
    // Unlike readJsonUpdate, no "status" "success" is asked for from here on: an object that does
    // not say it failed counts as saved.
    const QJsonObject o = answerObject(body);
    // A null "data" is passed over in favour of "product". A "data" that is there but is no
    // product ends the search, and the outcome is then unknown.
    if (present(o, "data"_L1)) co_return savedProductIn(o.value("data"_L1));
    if (present(o, "product"_L1)) co_return savedProductIn(o.value("product"_L1));
    co_return savedProductIn(QJsonValue(o));
}
