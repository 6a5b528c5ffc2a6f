// Products: the list, the details, the form's writes and the stock history.

#include "fuzz_reader.h"

#include "helpers/date_format.h"
#include "helpers/money_format.h"
#include "helpers/number_format_helper.h"
#include "models/history_record.h"
#include "models/product.h"
#include "platform/api_config.h"
#include "repo/product/add_product_repository.h"
#include "repo/product/product_repo.h"

namespace {

// What the inventory, the product details and the point of sale show of a product.
void showProduct(const Product& p) {
    (void)MoneyFormat::grouped(p.unitPrice);
    (void)MoneyFormat::wholeGrouped(p.purchasePrice);
    (void)MoneyFormat::plain(p.unitPrice * p.quantity.value_or(0));
    (void)NumberFormatHelper::formatCompactMoney(p.unitPrice);
    (void)DateFormat::dayMonthYearTime(p.createdAt);
    (void)DateFormat::monthDayYear(p.updatedAt);
    // Each image text is resolved against the configured base address, as it may be any text the
    // input held.
    for (const QString& image : p.images) (void)Product::imageAddress(image, ApiConfig::baseUrl());
    for (const HistoryRecord& record : p.history) (void)DateFormat::dayMonthYear(record.timestamp);
}

// An empty list is fine and shows nothing; otherwise each product goes through the same formatting
// as a single one.
void showProducts(const QList<Product>& list) {
    for (const Product& p : list) showProduct(p);
}

// The details, add and update calls return an optional product. An empty one is a valid outcome
// here, so it is passed over and not reported.
void showOptional(const std::optional<Product>& p) {
    if (p) showProduct(*p);
}

// The product that repo.products.add sends. It is fixed, so a difference between two runs comes
// from the fuzzed answer.
Product someProduct() {
    Product p;
    p.itemName = QStringLiteral("Rice 5kg");
    p.category = QStringLiteral("Food");
    p.unitPrice = 5000;
    p.purchasePrice = 4200;
    p.quantity = 12;
    p.minLevel = 2;
    return p;
}

// Shared by both update readers, so they send the same fields with and without the image call. The
// values mix a text, a whole number and an amount with a fraction.
const AddProductRepository::FieldMap kFields{
    {QStringLiteral("item_name"), QStringLiteral("Rice 5kg")},
    {QStringLiteral("quantity"), 12},
    {QStringLiteral("unit_price"), 5000.5}};

// The write entries list a refusal status beside the successful ones, so the same fuzzed body is
// meant to be read both as a result and as an error.
const Fuzz::Readers kReaders{
    {"models.product", "products",
     Fuzz::objects([](const QJsonObject& o) { showProduct(Product::fromJson(o, ApiConfig::baseUrl())); })},
    {"models.product_list", "products", Fuzz::json([](const QJsonValue& v) {
         // Takes a bare array or the "data" member of an object. Any other shape, such as a number
         // or an object without "data", ends here with nothing read.
         const QJsonValue data = v.isObject() ? v.toObject().value(QLatin1StringView("data")) : v;
         if (data.isArray()) showProducts(Product::listFromJson(data.toArray(), ApiConfig::baseUrl()));
     })},
    {"models.history_record", "products", Fuzz::json([](const QJsonValue& v) {
         // One record is read and its time formatted; the lambda serves both the whole input and
         // the elements of a history list.
         const auto read = [](const QJsonValue& element) {
             const HistoryRecord record = HistoryRecord::fromJson(element);
             (void)DateFormat::dayMonthYearTime(record.timestamp);
         };
         // The input itself is tried as one record first, whatever kind of JSON value it is.
         read(v);
         // An object supplies its "history" member and anything else stands for itself, so a bare
         // array is also read as a history.
         const QJsonValue history =
             v.isObject() ? v.toObject().value(QLatin1StringView("history")) : v;
         // Each element is read in a guarded call of its own, which keeps the reading of one
         // record separate from that of the next.
         if (history.isArray())
             for (const QJsonValue& element : history.toArray())
                 Fuzz::guarded([&] { read(element); });
     })},
    {"repo.products.list", "products",
     Fuzz::answers([] { return ProductRepo::getAllProducts(); }, {200, 401}, showProducts)},
    {"repo.products.details", "products.details",
     Fuzz::answers([] { return AddProductRepository().fetchProductDetails(7); }, {200, 404},
                   showOptional)},
    {"repo.products.toggle", "products.write",
     Fuzz::answers([] { return AddProductRepository().toggleProductStatus(7); }, {200, 422})},
    {"repo.products.delete", "products.write",
     Fuzz::answers([] { return AddProductRepository().deleteItemOnServer(7); }, {200, 204, 422})},
    {"repo.products.add", "products.write",
     Fuzz::answers([] { return AddProductRepository().addProduct(someProduct()); }, {201, 422},
                   showOptional)},
    {"repo.products.update", "products.write",
     Fuzz::answers([] { return AddProductRepository().updateItemOnServer(7, kFields); }, {200, 422},
                   showOptional)},
    {"repo.products.update_with_images", "products.write",
     Fuzz::answers([] { return AddProductRepository().updateItemWithImages(7, kFields, {}); },
                   {200, 422}, showOptional)},
};

}  // namespace
