/*
 * Holds a table of client calls and checks each one as the demo server logged it. calls() maps a
 * name to a Call, which pairs the expected method, path, headers and body keys with a coroutine
 * that runs the real repository. The data function makes a row from each name; the test looks the
 * entry up, runs its coroutine in a fresh signed-in TestEnv and searches the request log. Answers
 * are ignored, so the table fixes what is sent and not how replies are read. jsonKeys and
 * formNames bring bodies and expectations into one comparable form.
 */
#include "dev_server.h"
#include "models/category_status.h"
#include "models/invoice/invoicemodel.h"
#include "models/login_model.h"
#include "models/product.h"
#include "models/signup_info.h"
#include "repo/auth/forgot_password_repository.h"
#include "repo/auth/login_repository.h"
#include "repo/auth/signup_repository.h"
#include "repo/customers/customer_repository.h"
#include "repo/invoice/add_invoice_repository.h"
#include "repo/invoice/invoice_repository.h"
#include "repo/metrics/revenue_metrics_repo.h"
#include "repo/metrics/sales_metrics_repo.h"
#include "repo/product/add_product_repository.h"
#include "repo/product/product_repo.h"
#include "repo/product_category/category_repository.h"
#include "repo/product_category/create_category_repository.h"
#include "repo/product_category/delete_category_repository.h"
#include "repo/product_category/edit_product_category_repository.h"
#include "repo/product_category/product_category_detail_repository.h"
#include "repo/product_category/product_category_repository.h"
#include "repo/product_category/toggle_category_status_repository.h"
#include "repo/reports/reports_repository.h"
#include "repo/roles/roles_repository.h"
#include "repo/settings/business_profile_edit_repository.h"
#include "repo/settings/business_profile_repository.h"
#include "repo/settings/change_password_repository.h"
#include "repo/settings/currency_settings_repository.h"
#include "repo/settings/inventory_threshold_repository.h"
#include "repo/settings/timezone_settings_repository.h"
#include "repo/settings/update_currency_settings_repository.h"
#include "repo/settings/update_inventory_threshold_repository.h"
#include "repo/settings/update_timezone_settings_repository.h"
#include "repo/statistics/statistics_repo.h"
#include "repo/statistics/top_selling_category_repo.h"
#include "repo/support/support_repository.h"
#include "repo/systemsettings/systems_setting_repo.h"
#include "repo/transaction/create_transaction_request.h"
#include "repo/transaction/transaction_repo.h"
#include "repo/users/add_user_repository.h"
#include "repo/users/delete_user_repository.h"
#include "repo/users/update_user_status_repository.h"
#include "repo/users/user_profile_repository.h"
#include "repo/users/users_repository.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/ordered_json.h"

#include <QFile>
#include <QtTest>

#include <exception>
#include <functional>

// Every call the client makes to the server, as the server receives it: method, path, which of
// the JSON headers and the bearer go out, and the keys of the body in the order they are written.
namespace tst_repository_requests {

using namespace Qt::StringLiterals;

namespace {
// Decides which body check the test makes: None must be empty, Json is compared by its keys in
// order, and Multipart by its field names. For the last two the Content-Type follows from the kind
// itself, so Call::contentType is read only for None.
enum class Body { None, Json, Multipart };

// An aggregate filled by position in calls(), so the order of its members is part of the table's
// format. Reordering them means changing the entries too.
struct Call {
    QString method;
    QString path;
    Body body = Body::None;
    bool contentType = false;  // "Content-Type: application/json" without a body too
    bool accept = false;
    bool bearer = false;
    QStringList keys;  // the body's keys (the form's field names) in order
    // Makes the call in the test's environment (its folder holds the files it uploads).
    std::function<QCoro::Task<void>(TestEnv&)> run;
};

// Names for Call's three flags in the order they are declared. They are plain bools, so the
// compiler does not notice one standing in another's place.
constexpr bool kCT = true, kNoCT = false, kAccept = true, kNoAccept = false, kBearer = true,
               kNoBearer = false;

// A file to upload, in the test's folder.
QString picture(TestEnv& env) {
    // Only the eight-byte PNG signature is written, as the content of an upload is not compared
    // here. The QFile closes when the function returns, so the bytes are written out before a
    // repository opens the path. If the file cannot be opened, the path is returned all the same.
    const QString path = env.dir() + u"/photo.png"_s;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write("\x89PNG\r\n\x1a\n");
    return path;
}

// The images list decides the form of the request: with an empty list the create call is expected
// to go out as JSON, with a path in it as a multipart form. The remaining members keep their
// defaults, yet their keys are still expected.
Product productWithImages(const QStringList& images) {
    Product p;
    p.id = u"0"_s;
    p.itemName = u"Rice"_s;
    p.category = u"Food"_s;
    p.images = images;
    return p;
}

// Only the customer and the two dates are set. The invoice create entry still expects nine keys,
// so unset values must be written, not left out.
Invoicemodel invoice() {
    Invoicemodel i;
    i.customerName = u"Ada"_s;
    i.issueDate = u"2026-01-02"_s;
    i.dueDate = u"2026-02-02"_s;
    return i;
}

// The text fields of the product form. The JSON create body has these 17 keys plus images and
// history; in the form, pictures go as images[] parts and history is not expected. The order here
// has no effect, since formNames sorts text fields before comparing.
const QStringList kProductFields{u"id"_s,         u"itemName"_s,        u"category"_s,
                                 u"unitPrice"_s,  u"purchasePrice"_s,   u"barcode"_s,
                                 u"vendor"_s,     u"description"_s,     u"productStatus"_s,
                                 u"company_id"_s, u"barcodeImageUrl"_s, u"minLevel"_s,
                                 u"quantity"_s,   u"created_at"_s,      u"updated_at"_s,
                                 u"isActive"_s,   u"isDeactivated"_s};

// Builds the whole table anew on each call without sending anything: a coroutine starts only when
// the test invokes run. The names are map keys, so a repeated name would silently replace the
// earlier entry and its call would no longer be tested. QMap orders by key, so the rows run in
// name order and not as written.
QMap<QString, Call> calls() {
    using R = QCoro::Task<void>;
    QMap<QString, Call> c;
    // Sign-in, reset and sign-up: the JSON headers, no token.
    c[u"login"_s] = {u"POST"_s,
                     u"/api/login"_s,
                     Body::Json,
                     kCT,
                     kAccept,
                     kNoBearer,
                     {u"email"_s, u"password"_s, u"rememberMe"_s},
                     [](TestEnv&) -> R {
                         // The model is a local of the coroutine and the repository a temporary of
                         // the co_await expression. Both live until the awaited call has finished,
                         // so references to them stay valid while it is suspended. The other
                         // entries depend on the same rule.
                         const LoginModel model{u"a@b.test"_s, u"pw"_s, true};
                         co_await LoginRepository().login(model);
                     }};
    c[u"reset email"_s] = {
        u"POST"_s,
        u"/api/forgot-password"_s,
        Body::Json,
        kCT,
        kAccept,
        kNoBearer,
        {u"email"_s},
        [](TestEnv&) -> R { co_await ForgotPasswordRepository().sendResetEmail(u"a@b.test"_s); }};
    c[u"verify code"_s] = {u"POST"_s,
                           u"/api/verify-reset-code"_s,
                           Body::Json,
                           kCT,
                           kAccept,
                           kNoBearer,
                           {u"email"_s, u"code"_s},
                           [](TestEnv&) -> R {
                               // The code is passed before the address, while the body must carry
                               // email before code. The expected keys follow the body, not the
                               // parameter order.
                               co_await ForgotPasswordRepository().verifyResetCode(u"1234"_s,
                                                                                   u"a@b.test"_s);
                           }};
    c[u"reset password"_s] = {u"POST"_s,
                              u"/api/reset-password"_s,
                              Body::Json,
                              kCT,
                              kAccept,
                              kNoBearer,
                              {u"email"_s, u"code"_s, u"password"_s, u"password_confirmation"_s},
                              [](TestEnv&) -> R {
                                  co_await ForgotPasswordRepository().resetPassword(
                                      u"1234"_s, u"a@b.test"_s, u"Pw1!aaaa"_s, u"Pw1!aaaa"_s);
                              }};
    c[u"sign-up"_s] = {
        u"POST"_s,
        u"/api/register"_s,
        Body::Json,
        kCT,
        kAccept,
        kNoBearer,
        {u"fullName"_s, u"email"_s, u"phoneNumber"_s, u"password"_s, u"password_confirmation"_s,
         u"businessName"_s, u"businessEmail"_s, u"businessPhoneNumber"_s, u"businessCategory"_s},
        [](TestEnv&) -> R {
            // Only two of the members are filled. All nine keys are expected, so the sign-up body
            // must carry the unset ones too.
            SignupInfo info;
            info.fullName = u"Ada"_s;
            info.email = u"ada@new.test"_s;
            co_await SignupRepository().createSignup(info);
        }};

    // Categories: "Accept" and the bearer; "Content-Type" only with a body.
    const QStringList nameBody{u"name"_s, u"description"_s, u"iconCodePoint"_s,
                               u"iconFontFamily"_s};
    c[u"category list"_s] = {
        u"GET"_s,   u"/api/category"_s,
        Body::None, kNoCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await ProductCategoryRepository().fetchCategories(); }};
    // The id is given as text and must appear as the last path segment, here 7.
    c[u"category detail"_s] = {
        u"GET"_s, u"/api/category/7"_s, Body::None, kNoCT, kAccept, kBearer, {}, [](TestEnv&) -> R {
            co_await ProductCategoryDetailRepository().fetchCategoryDetail(u"7"_s);
        }};
    c[u"category create"_s] = {u"POST"_s,
                               u"/api/createCategory"_s,
                               Body::Json,
                               kCT,
                               kAccept,
                               kBearer,
                               nameBody,
                               [](TestEnv&) -> R {
                                   // Only a name and a description are given. The two icon keys
                                   // are expected nonetheless, so the repository must supply them
                                   // itself.
                                   co_await CreateCategoryRepository().createCategory(u"Drinks"_s,
                                                                                      u"Cold"_s);
                               }};
    c[u"category edit"_s] = {u"PUT"_s,
                             u"/api/updateCategory/7"_s,
                             Body::Json,
                             kCT,
                             kAccept,
                             kBearer,
                             nameBody,
                             [](TestEnv&) -> R {
                                 co_await EditProductCategoryRepository().updateCategory(
                                     u"7"_s, u"Drinks"_s, {});
                             }};
    c[u"category status"_s] = {u"PUT"_s,
                               u"/api/toggleCategoryStatus/7"_s,
                               Body::Json,
                               kCT,
                               kAccept,
                               kBearer,
                               {u"status"_s},
                               [](TestEnv&) -> R {
                                   co_await ToggleCategoryStatusRepository().setStatus(
                                       u"7"_s, CategoryStatus::inactive);
                               }};
    c[u"category delete"_s] = {u"DELETE"_s,
                               u"/api/deleteCategory/7"_s,
                               Body::None,
                               kNoCT,
                               kAccept,
                               kBearer,
                               {},
                               [](TestEnv&) -> R { co_await DeleteCategoryRepository().deleteCategory(u"7"_s); }};

    // Products: the JSON calls send all three headers, the deletion no "Content-Type".
    c[u"products"_s] = {
        u"GET"_s,   u"/api/products"_s,
        Body::None, kCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await AddProductRepository().getAllProducts(); }};
    // Two repository classes issue this request and each has its own entry, so a change of headers
    // in one is caught even when the other stays as it was.
    c[u"products, point of sale"_s] = {
        u"GET"_s,   u"/api/products"_s,
        Body::None, kCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await ProductRepo().fetchProducts(); }};
    c[u"product detail"_s] = {
        u"GET"_s,   u"/api/product/5"_s,
        Body::None, kCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await AddProductRepository().fetchProductDetails(5); }};
    // Unlike the category status call, this one has no body to name the wanted status, yet the
    // JSON Content-Type is still expected.
    c[u"product status"_s] = {
        u"PUT"_s,   u"/api/toggleProductStatus/5"_s,
        Body::None, kCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await AddProductRepository().toggleProductStatus(5); }};
    c[u"product delete"_s] = {
        u"DELETE"_s, u"/api/deleteProduct/5"_s,
        Body::None,  kNoCT,
        kAccept,     kBearer,
        {},          [](TestEnv&) -> R { co_await AddProductRepository().deleteItemOnServer(5); }};
    // The path is that of "category list", but this repository also sends Content-Type on the
    // read, hence kCT where the other entry has kNoCT.
    c[u"category filter list"_s] = {
        u"GET"_s,   u"/api/category"_s,
        Body::None, kCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await CategoryRepository().loadCategories(); }};
    c[u"product create"_s] = {
        u"POST"_s,
        u"/api/uploadProduct"_s,
        Body::Json,
        kCT,
        kAccept,
        kBearer,
        {u"id"_s, u"itemName"_s, u"category"_s, u"images"_s, u"unitPrice"_s, u"purchasePrice"_s,
         u"barcode"_s, u"vendor"_s, u"description"_s, u"productStatus"_s, u"company_id"_s,
         u"barcodeImageUrl"_s, u"minLevel"_s, u"quantity"_s, u"created_at"_s, u"updated_at"_s,
         u"history"_s, u"isActive"_s, u"isDeactivated"_s},
        [](TestEnv&) -> R {
            // With no images the product goes out as JSON, where images is an ordinary key between
            // category and unitPrice.
            const Product product = productWithImages({});
            co_await AddProductRepository().addProduct(product);
        }};
    // kNoCT does not mean that the header is missing: a multipart request carries its own
    // Content-Type with a boundary, which the test checks in the Multipart case.
    c[u"product create with pictures"_s] = {
        u"POST"_s,
        u"/api/uploadProduct"_s,
        Body::Multipart,
        kNoCT,
        kAccept,
        kBearer,
        kProductFields + QStringList{u"images[]"_s},
        [](TestEnv& env) -> R {
            const Product product = productWithImages({picture(env)});
            co_await AddProductRepository().addProduct(product);
        }};
    // The edit map and the stock update keep the order their callers give.
    c[u"product edit"_s] = {
        u"POST"_s,
        u"/api/updateProduct/5"_s,
        Body::Json,
        kCT,
        kAccept,
        kBearer,
        {u"itemName"_s, u"vendor"_s, u"unitPrice"_s},
        [](TestEnv&) -> R {
            // FieldMap keeps the pairs as listed, and the body must follow: itemName, vendor,
            // unitPrice. A map sorted by key would give itemName, unitPrice, vendor and fail the
            // comparison.
            const AddProductRepository::FieldMap fields{
                {u"itemName"_s, u"Rice"_s}, {u"vendor"_s, u"Ade"_s}, {u"unitPrice"_s, 2.5}};
            co_await AddProductRepository().updateItemOnServer(5, fields);
        }};
    c[u"product stock"_s] = {u"POST"_s,
                             u"/api/updateProduct/5"_s,
                             Body::Json,
                             kCT,
                             kAccept,
                             kBearer,
                             {u"quantity"_s, u"productStatus"_s},
                             [](TestEnv&) -> R {
                                 // The full edit uses the same route, so a stock update differs
                                 // only in its keys: nothing beyond the two given here may be
                                 // added.
                                 const AddProductRepository::FieldMap fields{
                                     {u"quantity"_s, 4}, {u"productStatus"_s, u"Low Stock"_s}};
                                 co_await AddProductRepository().updateProductOnServerPartial(5, fields);
                             }};
    c[u"product edit with pictures"_s] = {
        u"POST"_s,
        u"/api/updateProduct/5"_s,
        Body::Multipart,
        kNoCT,
        kAccept,
        kBearer,
        {u"vendor"_s, u"itemName"_s, u"images[]"_s},
        [](TestEnv& env) -> R {
            // For a form the written order of the text fields is not checked, so putting vendor
            // before itemName has no effect on the result.
            const AddProductRepository::FieldMap fields{{u"vendor"_s, u"Ade"_s}, {u"itemName"_s, u"Rice"_s}};
            const QStringList pictures{picture(env)};
            co_await AddProductRepository().updateItemWithImages(5, fields, pictures);
        }};

    // Sales.
    c[u"sale"_s] = {u"POST"_s,
                    u"/api/createTransaction"_s,
                    Body::Json,
                    kCT,
                    kAccept,
                    kBearer,
                    {u"totalAmount"_s, u"paymentMethod"_s, u"items"_s},
                    [](TestEnv&) -> R {
                        // Only the three top-level keys are compared. The keys inside each sold
                        // line are not looked at here, as jsonKeys does not go down into nested
                        // values.
                        CreateTransactionRequest request{10.0, u"cash"_s, {{5, 1, 10.0}}};
                        co_await TransactionRepo().createTransaction(request);
                    }};
    c[u"sales list"_s] = {
        u"GET"_s,
        u"/api/allTransaction"_s,
        Body::None,
        kCT,
        kAccept,
        kBearer,
        {},
        [](TestEnv&) -> R { co_await TransactionRepo().fetchTransactionList(); }};
    c[u"sold lines"_s] = {
        u"GET"_s,
        u"/api/allTransProduct"_s,
        Body::None,
        kCT,
        kAccept,
        kBearer,
        {},
        [](TestEnv&) -> R { co_await TransactionRepo().fetchTransactionItems(); }};

    // Invoices and customers.
    c[u"invoice list"_s] = {u"GET"_s,
                            u"/api/invoice"_s,
                            Body::None,
                            kCT,
                            kAccept,
                            kBearer,
                            {},
                            [](TestEnv&) -> R { co_await InvoiceRepository().fetchAllInvoices(); }};
    c[u"invoice detail"_s] = {u"GET"_s,
                              u"/api/invoiceDetails/3"_s,
                              Body::None,
                              kCT,
                              kAccept,
                              kBearer,
                              {},
                              [](TestEnv&) -> R { co_await InvoiceRepository().fetchInvoiceById(3); }};
    c[u"invoice delete"_s] = {u"DELETE"_s,
                              u"/api/deleteInvoice/3"_s,
                              Body::None,
                              kNoCT,
                              kAccept,
                              kBearer,
                              {},
                              [](TestEnv&) -> R { co_await InvoiceRepository().deleteInvoice(3); }};
    c[u"invoice payment"_s] = {
        u"POST"_s,
        u"/api/createRecord/3"_s,
        Body::Json,
        kCT,
        kAccept,
        kBearer,
        {u"invoiceId"_s, u"amountPaid"_s, u"paymentMethod"_s, u"paymentDate"_s, u"company_id"_s},
        [](TestEnv&) -> R {
            // The record has four values but the body five keys: company_id is added on the way.
            // Using the current time does not make the result vary, because values are not
            // compared.
            const InvoiceRepository::PaymentRecord record{3, 50.0, u"Cash"_s, QDateTime::currentDateTime()};
            co_await InvoiceRepository().recordPayment(record);
        }};
    c[u"invoice create"_s] = {
        u"POST"_s,
        u"/api/createInvoice"_s,
        Body::Json,
        kCT,
        kAccept,
        kBearer,
        {u"company_id"_s, u"customerName"_s, u"customerPhoneNumber"_s, u"customerEmail"_s,
         u"issueDate"_s, u"dueDate"_s, u"amountPaid"_s, u"totalAmount"_s, u"items"_s},
        [](TestEnv&) -> R {
            co_await AddInvoiceRepository().addInvoice(invoice());
        }};
    c[u"customers"_s] = {
        u"GET"_s,   u"/api/customers"_s,
        Body::None, kCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await CustomerRepository().fetchCustomers(); }};
    c[u"customer reminder"_s] = {
        u"POST"_s,
        u"/api/customers/42/send-reminder"_s,
        Body::Json,
        kCT,
        kAccept,
        kBearer,
        {u"message"_s},
        [](TestEnv&) -> R { co_await CustomerRepository().sendReminder(42, u"Please pay"_s); }};

    // The dashboard: the two metrics reads send "Content-Type" and no "Accept".
    c[u"statistics"_s] = {
        u"GET"_s,   u"/api/statistics"_s,
        Body::None, kCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await StatisticsRepo().fetchStatistics(); }};
    // The period, "daily", is an argument of the call but no part of the expected path, and the
    // body must be empty, so this entry does not fix where it goes. The same holds for "monthly"
    // in the sales metrics.
    c[u"revenue metrics"_s] = {u"GET"_s,
                               u"/api/revenue-metrics"_s,
                               Body::None,
                               kCT,
                               kNoAccept,
                               kBearer,
                               {},
                               [](TestEnv&) -> R { co_await RevenueMetricsRepo().fetchRevenueMetrics(u"daily"_s); }};
    c[u"sales metrics"_s] = {u"GET"_s,
                             u"/api/sales-metrics"_s,
                             Body::None,
                             kCT,
                             kNoAccept,
                             kBearer,
                             {},
                             [](TestEnv&) -> R { co_await SalesMetricsRepo().fetchSalesMetrics(u"monthly"_s); }};
    c[u"top categories"_s] = {u"GET"_s,
                              u"/api/statistics/top-categories-by-income"_s,
                              Body::None,
                              kCT,
                              kAccept,
                              kBearer,
                              {},
                              [](TestEnv&) -> R {
                                  co_await TopSellingCategoryRepo().fetchTopSellingCategories(); }};
    c[u"top products"_s] = {
        u"GET"_s,   u"/api/statistics/top-products"_s,
        Body::None, kCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await ProductRepo().fetchTopProducts(); }};
    c[u"report"_s] = {
        u"POST"_s,
        u"/api/reports/generate"_s,
        Body::Json,
        kCT,
        kAccept,
        kBearer,
        {u"email"_s, u"report_type"_s, u"date_from"_s, u"date_to"_s, u"payment_method"_s},
        [](TestEnv&) -> R {
            // The dates come first in the call and the address third, whereas the body starts with
            // email and report_type. All five arguments are text, so swapping two of them would
            // still compile, and the key comparison would not show it.
            co_await ReportRepository().generateReport(u"2026-01-01"_s, u"2026-01-31"_s,
                                                       u"a@b.test"_s, u"all"_s, u"transactions"_s);
        }};

    // Settings.
    c[u"business profile"_s] = {u"GET"_s,
                                u"/api/userdetails"_s,
                                Body::None,
                                kNoCT,
                                kAccept,
                                kBearer,
                                {},
                                [](TestEnv&) -> R { co_await BusinessProfileRepository().fetchBusinessProfile(); }};
    c[u"business profile edit"_s] = {
        u"POST"_s,
        u"/api/updateUser"_s,
        Body::Multipart,
        kNoCT,
        kAccept,
        kBearer,
        {u"businessName"_s, u"businessEmail"_s, u"businessCategory"_s, u"phoneNumber"_s,
         u"profile_pic"_s},
        [](TestEnv& env) -> R {
            // The picture is the fourth argument, before the phone number. Its field, profile_pic,
            // has no brackets, so formNames has to name it separately to treat it as a file.
            co_await BusinessProfileEditRepository().updateBusinessProfile(
                u"Retail"_s, u"shop@x.test"_s, u"Shop"_s, picture(env), u"080"_s);
        }};
    // Three settings repositories read the same route with the same headers, so one loop makes
    // their entries, named "currency read", "threshold read" and "time zone read". Only the
    // repository called differs.
    for (const auto& [name, read] : std::initializer_list<std::pair<QString, std::function<R()>>>{
             {u"currency"_s,
              []() -> R { co_await CurrencySettingsRepository().fetchCurrencySettings(); }},
             {u"threshold"_s,
              []() -> R { co_await InventoryThresholdRepository().fetchInventoryThreshold(); }},
             {u"time zone"_s,
              []() -> R { co_await TimezoneSettingsRepository().fetchTimezoneSettings(); }}}) {
        // read is captured by copy because the list the loop runs over is gone before the test
        // starts the coroutine. A coroutine lambda does not copy its captures into the frame, so
        // the closure itself must outlive the task; the test's local Call keeps it alive.
        c[name + u" read"_s] = {u"GET"_s,   u"/api/settings"_s,
                                Body::None, kCT,
                                kAccept,    kBearer,
                                {},         [read](TestEnv&) -> R { co_await read(); }};
    }
    // This and the next two entries share method and path and are told apart by the body alone.
    // Each may send only its own keys, so changing one setting does not write another.
    c[u"threshold change"_s] = {
        u"PUT"_s,
        u"/api/updateSetting"_s,
        Body::Json,
        kCT,
        kAccept,
        kBearer,
        {u"low_stock_threshold"_s},
        [](TestEnv&) -> R {
            co_await UpdateInventoryThresholdRepository().updateInventoryThreshold(7);
        }};
    c[u"currency change"_s] = {
        u"PUT"_s,
        u"/api/updateSetting"_s,
        Body::Json,
        kCT,
        kAccept,
        kBearer,
        {u"currency_code"_s, u"currency_symbol"_s},
        [](TestEnv&) -> R {
            co_await UpdateCurrencySettingsRepository().updateCurrencySettings(u"NGN"_s, u"₦"_s);
        }};
    c[u"time zone change"_s] = {
        u"PUT"_s,
        u"/api/updateSetting"_s,
        Body::Json,
        kCT,
        kAccept,
        kBearer,
        {u"timezone"_s},
        [](TestEnv&) -> R {
            co_await UpdateTimezoneSettingsRepository().updateTimezoneSettings(u"Africa/Lagos"_s);
        }};
    c[u"password change"_s] = {u"PUT"_s,
                               u"/api/updatePassword"_s,
                               Body::Json,
                               kCT,
                               kAccept,
                               kBearer,
                               {u"current_password"_s, u"password"_s, u"password_confirmation"_s},
                               [](TestEnv&) -> R {
                                   co_await ChangePasswordRepository().updatePassword(
                                       u"old"_s, u"New1!aaa"_s, u"New1!aaa"_s);
                               }};

    // Users and roles, and the own profile.
    c[u"users"_s] = {u"GET"_s,   u"/api/allUsers"_s,
                     Body::None, kNoCT,
                     kAccept,    kBearer,
                     {},         [](TestEnv&) -> R { co_await UsersRepository().fetchUsers(); }};
    // Unlike the category, product and invoice deletions, this one is expected to send
    // Content-Type although it has no body.
    c[u"user delete"_s] = {
        u"DELETE"_s, u"/api/deleteUser/5"_s,
        Body::None,  kCT,
        kAccept,     kBearer,
        {},          [](TestEnv&) -> R { co_await DeleteUserRepository().deleteUser(u"5"_s); }};
    c[u"user status"_s] = {u"PUT"_s,
                           u"/api/toggleUserStatus/5"_s,
                           Body::Json,
                           kCT,
                           kAccept,
                           kBearer,
                           {u"isActive"_s},
                           [](TestEnv&) -> R {
                               // The status is passed as the text "Active" but travels under the
                               // key isActive; its value in the body is not checked here.
                               co_await UpdateUserStatusRepository().updateUserStatus(u"5"_s,
                                                                                      u"Active"_s);
                           }};
    c[u"user create"_s] = {u"POST"_s,
                           u"/api/createUser"_s,
                           Body::Json,
                           kCT,
                           kAccept,
                           kBearer,
                           {u"fullName"_s, u"email"_s, u"phoneNumber"_s, u"role"_s, u"password"_s,
                            u"password_confirmation"_s},
                           [](TestEnv&) -> R {
                               co_await AddUserRepository().createUser(
                                   u"Ada"_s, u"ada@x.test"_s, u"080"_s, u"Manager"_s,
                                   u"Secret123"_s, u"Secret123"_s);
                           }};
    c[u"roles"_s] = {u"GET"_s,   u"/api/roles"_s,
                     Body::None, kNoCT,
                     kAccept,    kBearer,
                     {},         [](TestEnv&) -> R { co_await RolesRepository().fetchRoles(); }};
    c[u"own profile"_s] = {
        u"GET"_s,   u"/api/userdetails"_s,
        Body::None, kCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await UserProfileRepository().fetchUserProfile(); }};
    // The last two arguments are empty and no file part is expected, yet the request is still a
    // multipart form. _method is an ordinary text field of it: the request itself goes out as
    // POST.
    c[u"own profile edit"_s] = {u"POST"_s,
                                u"/api/updateUser"_s,
                                Body::Multipart,
                                kNoCT,
                                kAccept,
                                kBearer,
                                {u"fullName"_s, u"email"_s, u"phoneNumber"_s, u"_method"_s},
                                [](TestEnv&) -> R {
                                    co_await UserProfileRepository().updateUserProfile(
                                        u"Ada"_s, u"ada@x.test"_s, u"080"_s, {}, {});
                                }};

    // Support.
    c[u"tickets"_s] = {
        u"GET"_s,   u"/api/support-tickets"_s,
        Body::None, kNoCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await SupportRepository().fetchTickets(); }};
    c[u"ticket"_s] = {
        u"GET"_s,   u"/api/support-tickets/9"_s,
        Body::None, kNoCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await SupportRepository().fetchTicketDetails(9); }};
    c[u"ticket create"_s] = {u"POST"_s,
                             u"/api/support-tickets"_s,
                             Body::Json,
                             kCT,
                             kAccept,
                             kBearer,
                             {u"subject"_s, u"first_message"_s, u"type_of_issue"_s},
                             [](TestEnv&) -> R {
                                 co_await SupportRepository().createTicket(u"Hello"_s, u"Till"_s,
                                                                           u"Technical"_s);
                             }};
    // is_support is not an argument of the call, so the repository must add it itself.
    c[u"ticket reply"_s] = {
        u"POST"_s,
        u"/api/support-tickets/9/replies"_s,
        Body::Json,
        kCT,
        kAccept,
        kBearer,
        {u"message"_s, u"is_support"_s},
        [](TestEnv&) -> R { co_await SupportRepository().sendReply(u"Thanks"_s, 9); }};
    // Same route as a plain reply, but the file makes it a form. The text fields sort to
    // is_support, message, and attachments[] follows as a file part.
    c[u"ticket attachment"_s] = {u"POST"_s,
                                 u"/api/support-tickets/9/replies"_s,
                                 Body::Multipart,
                                 kNoCT,
                                 kAccept,
                                 kBearer,
                                 {u"message"_s, u"is_support"_s, u"attachments[]"_s},
                                 [](TestEnv& env) -> R {
                                     co_await SupportRepository().sendAttachment(picture(env),
                                                                                 u"See"_s, 9);
                                 }};
    c[u"system settings"_s] = {
        u"GET"_s,   u"/api/system-settings"_s,
        Body::None, kCT,
        kAccept,    kBearer,
        {},         [](TestEnv&) -> R { co_await SystemsSettingRepo().fetchSystemSettings(); }};
    return c;
}

// The keys of a JSON object body in the order they are written.
QStringList jsonKeys(const QByteArray& body) {
    // memberKeys returns the keys of a named member, not of the whole text, so the body is first
    // wrapped in an outer object: {"a":1,"b":2} becomes {"body":{"a":1,"b":2}} and gives a, b. A
    // body that is a list gives no keys and so fails against an entry that expects some.
    return OrderedJson::memberKeys("{\"body\":" + body + '}', u"body");
}

// A form as the server's log keeps it: the text fields by name (their order is not kept), then
// the file parts in order.
QStringList formNames(const LoggedRequest& sent) {
    // The names must come out sorted here, because the overload below sorts its text fields and
    // the two results are compared item by item.
    QStringList names = sent.formFields.keys();
    for (const DevRequest::File& file : sent.files) names << file.field;
    return names;
}

// The same view of a form sent with `fields` in order, where the parts named like files
// ("images[]", "attachments[]", "profile_pic") are files.
QStringList formNames(const QStringList& fields) {
    QStringList texts, files;
    // The condition picks one of the two lists and the name is appended to it. For vendor,
    // itemName, images[] the result is itemName, vendor, images[]: only the texts are sorted, so
    // the order of the file parts still counts.
    for (const QString& f : fields) (f.endsWith("[]"_L1) || f == "profile_pic"_L1 ? files : texts) << f;
    texts.sort();
    return texts + files;
}
}  // namespace

class TestRepositoryRequests : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void callGoesOutAsDeclared_data() {
        QTest::addColumn<QString>("name");
        // keys() returns a list of its own, so it does not matter that the map from calls() is
        // gone when the loop begins. The row carries only the name, and the test looks the entry
        // up again.
        for (const QString& name : calls().keys()) QTest::newRow(qPrintable(name)) << name;
    }

    void callGoesOutAsDeclared() {
        QFETCH(QString, name);
        // Kept in a local for the whole test because it owns the std::function whose closure the
        // running coroutine may still read.
        const Call call = calls().value(name);
        TestEnv env(true);
        // Signing in happens for every row, also for login and sign-up, so those rows show that
        // the bearer is left out although a token is there.
        env.signInAs(DemoState::kAdminEmail);
        try {
            // awaitTask returns only when the call is over, so its request is in the log by the
            // time the log is read below.
            awaitTask(call.run(env));
        } catch (const std::exception&) {
            // Whatever the demo server answered: only the request matters here.
        }

        // Stays empty when no logged request has the expected method and path. The first match is
        // taken and other requests are passed over, so a call that sends extra ones is not
        // reported.
        std::optional<LoggedRequest> sent;
        for (const LoggedRequest& r : env.server()->requests()) {
            if (r.method == call.method && r.path == call.path) {
                sent = r;
                break;
            }
        }
        // Must come before the uses of sent below: QVERIFY2 returns from the test on failure, and
        // reading an empty optional would be undefined.
        QVERIFY2(sent, qPrintable(u"no %1 %2 was sent"_s.arg(call.method, call.path)));
        const QString contentType = sent->headers.value(u"content-type"_s);
        switch (call.body) {
            case Body::Multipart:
                // The boundary is generated for the request, so only the start of the header can
                // be compared.
                QVERIFY2(contentType.startsWith("multipart/form-data; boundary="_L1),
                         qPrintable(contentType));
                QCOMPARE(formNames(*sent), formNames(call.keys));
                break;
            case Body::Json:
                QCOMPARE(contentType, u"application/json"_s);
                QCOMPARE(jsonKeys(sent->body), call.keys);
                break;
            case Body::None:
                // A missing header reads as an empty string, so QString() stands for "not sent".
                QCOMPARE(contentType, call.contentType ? u"application/json"_s : QString());
                QVERIFY(sent->body.isEmpty());
                break;
        }
        QCOMPARE(sent->headers.value(u"accept"_s), call.accept ? u"application/json"_s : QString());
        const QString token = env.auth().token().value_or(QString());
        // Without this check an empty token would make the expected header just "Bearer ", and the
        // comparison below could pass without a real session. The token is read after the call, so
        // a call that ended the session would fail here as well.
        QVERIFY(!token.isEmpty());
        QCOMPARE(sent->headers.value(u"authorization"_s),
                 call.bearer ? u"Bearer "_s + token : QString());
    }
};

}  // namespace tst_repository_requests

OVRA_TEST_MAIN(tst_repository_requests::TestRepositoryRequests)
#include "tst_repository_requests.moc"
