/*
 * Checks how products are added and updated over HTTP: which body goes out, JSON or multipart, and
 * what the repository makes of each answer. Most tests sign in against a development server, call
 * the repository through outcomeOf, and compare the resulting Outcome and the last logged request
 * with what is expected. Canned answers cover refusals, unreadable bodies and lost connections;
 * the other tests let the demo server do its own storing and validating. Throughout, a refusal is
 * kept apart from a write whose outcome is unknown, since only after a refusal is it right to ask
 * for the product again.
 */
#include "dev_server.h"
#include "platform/http_client.h"
#include "repo/network_failure.h"
#include "repo/product/add_product_repository.h"
#include "repo/unread_write_answer.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_images.h"
#include "support/test_main.h"
#include "utils/api_exception.h"
#include "utils/app_error.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QUrl>
#include <QtTest>

namespace tst_add_product_repository {

using FieldErrors = AddProductRepository::ApiException::FieldErrors;

namespace {
const QString kNoFailure = QStringLiteral("<no failure>");

// The content type is JSON for every body, HTML pages included, so the repository has to recognise
// a foreign page by its content and not by its header. The captured copies outlive the call, as
// the handler runs only when a request comes in.
DevServer::Handler answer(int status, const QByteArray& body) {
    return [status, body](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, body, QStringLiteral("application/json"));
    };
}

// The colour makes the bytes differ from file to file, so a mix-up between two uploads shows in a
// byte comparison.
QByteArray pngBytes(const QColor& color) { return filledPng(8, 8, color); }

// Returns the full path of the new file and replaces one of the same name. The file is closed as
// it goes out of scope, so the bytes are on disk before the caller uses the path.
QString writeFile(const QString& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir + u'/' + name;
    QFile f(path);
    // Ends the program, since a test going on without its file would look like the "missing file"
    // case and could pass for the wrong reason.
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
}

// A product as the product form builds it.
Product formProduct(const QString& name, QStringList images = {}) {
    Product p;
    // The id "0" stands for a product not yet stored; the server hands out the real one in its
    // answer.
    p.id = QStringLiteral("0");
    p.itemName = name;
    p.category = QStringLiteral("Groceries");
    p.images = std::move(images);
    p.unitPrice = 12;
    p.purchasePrice = 99.5;
    p.quantity = 10;
    p.minLevel = 3;
    p.productStatus = QStringLiteral("In-Stock");
    // The barcode is derived from the name. Different names rarely collide under the demo server's
    // uniqueness check, and the same name gives the same barcode, so a product built twice writes
    // the same JSON.
    p.barcode = QStringLiteral("#SKU%1").arg(qHash(name) % 1000000);
    return p;
}

// Downloads an address and returns the body. Errors are not reported separately: a failed download
// gives other bytes, and the caller's comparison with the original image then fails.
QByteArray fetch(const QString& url) {
    QNetworkReply* reply = HttpClient::manager().get(QNetworkRequest(QUrl(url)));
    // The reply makes progress only while events are processed, so the wait has to come before
    // readAll(), which would otherwise return an incomplete body.
    waitUntil([reply] { return reply->isFinished(); });
    const QByteArray bytes = reply->readAll();
    // deleteLater() is Qt's way to dispose of a network reply; the object goes once control is
    // back in the event loop.
    reply->deleteLater();
    return bytes;
}

// A success answer that is no answer of the write: its outcome is unknown.
const QString kUnknown = QStringLiteral("<unknown>");

// What came of one call. The message stays at kNoFailure unless something was thrown, so tests
// check it before they read the product.
struct Outcome {
    QString message = kNoFailure;
    FieldErrors fieldErrors;
    // True only for the repository's own exception type. The message alone cannot tell which type
    // was thrown, and callers that show field errors depend on it.
    bool productRepositoryFailure = false;
    std::optional<Product> product;
};

// Turns the result or the exception of an add or an update into an Outcome. Handlers are tried
// from top to bottom, so the specific types stand before AppError, which takes what is left. An
// exception outside these types passes through to the test.
template <class T>
Outcome outcomeOf(QCoro::Task<std::optional<T>> task) {
    Outcome o;
    try {
        o.product = awaitTask(std::move(task));
    } catch (const AddProductRepository::ApiException& e) {
        // Only this exception carries errors per field; after the other handlers fieldErrors stays
        // empty.
        o.message = e.message();
        o.fieldErrors = e.fieldErrors();
        o.productRepositoryFailure = true;
    } catch (const ::ApiException& e) {
        // The marker in front makes a test fail when the shared exception arrives in place of the
        // repository's own, even if both carry the same message.
        o.message = QStringLiteral("<shell ApiException> ") + e.message();
    } catch (const UnreadWriteAnswer&) {
        o.message = kUnknown;
    } catch (const AppError& e) {
        o.message = e.message();
    }
    return o;
}
}  // namespace

class TestAddProductRepository : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addWithoutImagesSendsJson() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const Outcome o = outcomeOf(AddProductRepository().addProduct(formProduct("Garri 1kg")));
        QCOMPARE(o.message, kNoFailure);
        QVERIFY(o.product);
        // The product went out with id "0", so a positive id shows that the server's answer was
        // read and not the product passed in.
        QVERIFY(o.product->id.toLongLong() > 0);
        QCOMPARE(o.product->itemName, QStringLiteral("Garri 1kg"));
        QCOMPARE(o.product->unitPrice, 12.0);
        QCOMPARE(o.product->quantity, std::optional<int>(10));

        // The upload is expected to be the last request in the log, so a further request sent
        // after it would make the checks below fail.
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.path, QStringLiteral("/api/uploadProduct"));
        QCOMPARE(sent.headers.value("content-type"), QStringLiteral("application/json"));
        QVERIFY(sent.files.isEmpty());
        // The body goes out byte for byte as the product writes itself, keys in the server's order.
        QCOMPARE(sent.body, formProduct("Garri 1kg").toJson().toJson());
        // Pins the start of the key order apart from toJson() itself. An object that sorts its
        // keys would begin with "barcode".
        QVERIFY(sent.body.startsWith(R"({"id":"0","itemName":"Garri 1kg","category":)"));
    }

    void addWithImagesSendsMultipart() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QByteArray png = pngBytes(Qt::red);
        // The blank in the name is deliberate: it has to arrive unchanged in the file name of the
        // multipart part.
        const QString picked = writeFile(env.dir(), QStringLiteral("garri photo.png"), png);
        const QString second = writeFile(env.dir(), QStringLiteral("back.jpg"), pngBytes(Qt::blue));
        // Three kinds of entry: a plain path, a "file:" address and a path where no file exists.
        // Only the first two can be uploaded.
        Product p = formProduct("Garri 2kg", {picked, QUrl::fromLocalFile(second).toString(),
                                              env.dir() + QStringLiteral("/gone.png")});
        // With these four unset, the form has to fill in the repository's own defaults: "In Stock"
        // for the status, 1 for the minimum level, 0 for the quantity and an empty barcode.
        p.productStatus.reset();
        p.minLevel.reset();
        p.quantity.reset();
        p.barcode.reset();
        p.companyId = 1;
        // Given in UTC, so the expected text does not depend on the time zone of the machine;
        // 09:15 goes out as 09:15 with milliseconds and a Z.
        p.createdAt = QDateTime(QDate(2026, 1, 3), QTime(9, 15), Qt::UTC);

        const Outcome o = outcomeOf(AddProductRepository().addProduct(p));
        QCOMPARE(o.message, kNoFailure);

        const LoggedRequest sent = env.server()->requests().last();
        QVERIFY(sent.headers.value("content-type").startsWith("multipart/form-data"));
        // Form values are texts, so the format of numbers counts: the price 12 is sent as "12.0".
        // The default status is spelled "In Stock", with a blank, while the form's own value is
        // "In-Stock". Unset texts are sent empty and not left out.
        const QMap<QString, QString> expected{
            {"id", "0"},
            {"itemName", "Garri 2kg"},
            {"category", "Groceries"},
            {"unitPrice", "12.0"},
            {"purchasePrice", "99.5"},
            {"barcode", ""},
            {"vendor", ""},
            {"description", ""},
            {"productStatus", "In Stock"},
            {"company_id", "1"},
            {"barcodeImageUrl", ""},
            {"minLevel", "1"},
            {"quantity", "0"},
            {"created_at", "2026-01-03T09:15:00.000Z"},
            {"updated_at", ""},
            {"isActive", "true"},
            {"isDeactivated", "false"},
        };
        // Comparing the whole map also catches a field too many; the order of the fields is not
        // checked.
        QCOMPARE(sent.formFields, expected);
        // The missing file is skipped; the "file:" address is read as the local file it names.
        QCOMPARE(sent.files.size(), 2);
        // Both parts carry the same field name, and the brackets make the server collect them into
        // a list. Their order is the order in which the images were picked.
        QCOMPARE(sent.files[0].field, QStringLiteral("images[]"));
        QCOMPARE(sent.files[0].filename, QStringLiteral("garri photo.png"));
        QCOMPARE(sent.files[0].content, png);
        QCOMPARE(sent.files[1].field, QStringLiteral("images[]"));
        QCOMPARE(sent.files[1].filename, QStringLiteral("back.jpg"));

        // The stored upload comes back under the server's storage path.
        QVERIFY(o.product);
        QCOMPARE(o.product->images.size(), 2);
        QVERIFY(o.product->images[0].startsWith(env.server()->baseUrl() + "/storage/products/"));
        // Closes the circle: the bytes stored by the server are the bytes of the picked file.
        QCOMPARE(fetch(o.product->images[0]), png);
    }

    void imagePathsThatAreNotLocalFilesUploadNothing() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Addresses given by the server are never read from disk, even when a file of that
        // name happens to exist here.
        writeFile(env.dir(), QStringLiteral("storage.png"), pngBytes(Qt::green));
        // Two web addresses and one missing local path: three entries, none of which yields a
        // file.
        const Product p = formProduct("Beans", {env.server()->baseUrl() + "/storage/products/demo-1.png",
                                                QStringLiteral("https://cdn.test/a.png"), env.dir() + "/absent.png"});
        const Outcome o = outcomeOf(AddProductRepository().addProduct(p));
        QCOMPARE(o.message, kNoFailure);
        const LoggedRequest sent = env.server()->requests().last();
        // The choice of multipart depends on whether the product names images at all, not on
        // whether one can be read. With none named, as in the first test, JSON is sent.
        QVERIFY(sent.headers.value("content-type").startsWith("multipart/form-data"));
        // The same 17 fields as in the multipart test above; skipping every image takes no field
        // away.
        QCOMPARE(sent.formFields.size(), 17);
        QVERIFY(sent.files.isEmpty());
        QVERIFY(o.product && o.product->images.isEmpty());
    }

    void addFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // Holds the errors by field in the server's order. Rows with an empty value say that
        // nothing may be attached to an input of the form.
        QTest::addColumn<FieldErrors>("fieldErrors");
        QTest::newRow("field error wins over message")
            << 422
            << QByteArray(R"({"message": "The given data was invalid.",
                             "errors": {"barcode": ["The barcode has already been taken."]}})")
            << "The barcode has already been taken."
            << FieldErrors{{"barcode", {"The barcode has already been taken."}}};
        // A field may bring a list or a single text; the text becomes a list of one. All entries
        // are kept, while the message is the first one.
        QTest::newRow("all field errors kept")
            << 422 << QByteArray(R"({"errors": {"images.0": ["Too big.", "Wrong type."], "itemName": "Required."}})")
            << "Too big." << FieldErrors{{"images.0", {"Too big.", "Wrong type."}}, {"itemName", {"Required."}}};
        // The message comes from the field the server names first. Sorted keys would put "barcode"
        // ahead of "itemName" and give "Barcode taken."
        QTest::newRow("field errors in the server's order")
            << 422
            << QByteArray(R"({"message": "The given data was invalid.",
                             "errors": {"itemName": ["Name taken."], "barcode": ["Barcode taken."]}})")
            << "Name taken." << FieldErrors{{"itemName", {"Name taken."}}, {"barcode", {"Barcode taken."}}};
        QTest::newRow("message only") << 403 << QByteArray(R"({"message": "Plan limit reached"})")
                                      << "Plan limit reached" << FieldErrors{};
        // An empty body and an HTML page lead to different fixed texts: the first is a refusal
        // without a reason, the second an answer that could not be read.
        QTest::newRow("empty body") << 422 << QByteArray() << "Failed to add product" << FieldErrors{};
        QTest::newRow("html page") << 500 << QByteArray("<html>oops</html>")
                                   << "Unexpected server response. Please try again." << FieldErrors{};
        QTest::newRow("first field lists nothing") << 422 << QByteArray(R"({"errors": {"barcode": []}})")
                                                   << "Something went wrong. Please try again." << FieldErrors{};
        // Null and blank entries are dropped, which leaves the first field with nothing. Neither
        // the later "itemName" error nor the message is used in its place, and no field errors are
        // reported.
        QTest::newRow("first field lists only blanks")
            << 422 << QByteArray(R"({"message": "Invalid", "errors": {"barcode": [null, " "], "itemName": ["Required."]}})")
            << "Something went wrong. Please try again." << FieldErrors{};
        // The status code does not settle it: a body that says "error", or "success": false as in
        // the next row, turns a 200 or 201 into a refusal.
        QTest::newRow("200 saying error") << 200 << QByteArray(R"({"status": "error", "message": "Duplicate item"})")
                                          << "Duplicate item" << FieldErrors{};
        QTest::newRow("201 success false") << 201 << QByteArray(R"({"success": false})") << "Failed to add product"
                                           << FieldErrors{};
    }
    void addFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        QFETCH(FieldErrors, fieldErrors);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("POST", "/api/uploadProduct", answer(status, body));
        const Outcome o = outcomeOf(AddProductRepository().addProduct(formProduct("Rice")));
        QCOMPARE(o.message, message);
        // All these refusals arrive as the repository's own exception, also the rows without field
        // errors, so one handler is enough for the caller.
        QVERIFY(o.productRepositoryFailure);
        QCOMPARE(o.fieldErrors, fieldErrors);
    }

    void addAnswers_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("id");  // "<unknown>": the creation's outcome is unknown
        // The id may be a number, as here, or a text, as in the next row. Both end up as text in
        // the product.
        QTest::newRow("under data") << QByteArray(R"({"status": "success", "data": {"id": 71, "itemName": "Rice"}})")
                                    << "71";
        QTest::newRow("the answer itself") << QByteArray(R"({"id": "72", "itemName": "Rice"})") << "72";
        // A saved product without an id is still the saved product.
        QTest::newRow("no id") << QByteArray(R"({"status": "success", "message": "Saved"})") << "";
        // An answer that describes no product is no answer of the creation (a captive portal's
        // page, a body cut short): the product may or may not have been added. Neither a refusal,
        // which would ask for the product again, nor a creation described as nothing.
        QTest::newRow("html page") << QByteArray("<html>ok</html>") << kUnknown;
        // An add has to describe the product it made, so here an empty success body leaves the
        // outcome unknown.
        QTest::newRow("empty body") << QByteArray() << kUnknown;
        QTest::newRow("cut short")
            << QByteArray(R"({"status": "success", "data": {"id": 7)") << kUnknown;
        QTest::newRow("data not a product")
            << QByteArray(R"({"status": "success", "data": "saved"})") << kUnknown;
        // A null "data" is not the same as none. When the key is missing the answer itself is read
        // as the product, as in the "no id" row; when it is there but null, nothing is read in its
        // place.
        QTest::newRow("data null")
            << QByteArray(R"({"status": "success", "data": null})") << kUnknown;
        QTest::newRow("list answer") << QByteArray("[1, 2]") << kUnknown;
        // The wrapping is right but the name is a list, so the product cannot be read. The server
        // may have stored it all the same, hence unknown and not refused.
        QTest::newRow("unreadable product")
            << QByteArray(R"({"data": {"itemName": []}})") << kUnknown;
    }
    void addAnswers() {
        QFETCH(QByteArray, body);
        QFETCH(QString, id);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("POST", "/api/uploadProduct", answer(201, body));
        const Outcome o = outcomeOf(AddProductRepository().addProduct(formProduct("Rice")));
        // The product is read only when nothing was thrown; otherwise the message stands in for
        // the id, which lets one column hold both.
        QCOMPARE(o.message == kNoFailure ? o.product->id : o.message, id);
    }

    void addWithoutAnswer_data() {
        QTest::addColumn<bool>("withServer");
        QTest::newRow("connection refused") << false;
        QTest::newRow("dropped") << true;
    }
    void addWithoutAnswer() {
        QFETCH(bool, withServer);
        // With false no server is started, so the connection is refused and the request cannot
        // have reached anyone.
        TestEnv env(withServer);
        // Sets the user and token directly, which works in both rows; without a server there would
        // be nobody to sign in to.
        env.signInWith(QJsonObject{{"id", 1}}, QStringLiteral("token"));
        if (withServer)
            env.server()->override("POST", "/api/uploadProduct",
                                   [](const DevRequest&, DemoState&) { return DevResponse::dropped(); });
        const Outcome o = outcomeOf(AddProductRepository().addProduct(formProduct("Rice")));
        // Refused before sending: nothing was added. Cut short after sending: it may have been.
        QCOMPARE(o.message,
                 withServer
                     ? NetworkFailure::standardText(HttpClient::Transport::OutcomeUnknown, {})
                     : QStringLiteral("No internet connection. Please try again."));
        // A refusal is the repository's own; a write that may have been carried out is told by
        // the shared failure of an unknown outcome.
        QCOMPARE(o.productRepositoryFailure, !withServer);
    }

    // An add without a token fails with the repository's own exception and a text about the
    // expired session. The update calls use another text, checked in
    // updatesWithoutTokenSendNothing().
    void addWithoutTokenSendsNothing() {
        TestEnv env(true);
        const Outcome o = outcomeOf(AddProductRepository().addProduct(formProduct("Rice")));
        QCOMPARE(o.message, QStringLiteral("Session expired. Please login again."));
        QVERIFY(o.productRepositoryFailure);
        QVERIFY(o.fieldErrors.isEmpty());
        QVERIFY(env.server()->requests().isEmpty());
    }

    void demoServerValidates() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Product p = formProduct("Copy");
        // Takes the barcode of a product the server already holds, so the copy breaks the
        // uniqueness rule whatever the demo data contains.
        p.barcode = awaitTask(AddProductRepository().getAllProducts()).first().barcode;
        Outcome o = outcomeOf(AddProductRepository().addProduct(p));
        QCOMPARE(o.message, QStringLiteral("The barcode has already been taken."));
        QCOMPARE(o.fieldErrors.fields(), QStringList{"barcode"});

        // The client does not judge the file type: a text file is uploaded, and the refusal is the
        // server's. The "images.0" in its message counts from zero.
        const QString text = writeFile(env.dir(), QStringLiteral("notes.txt"), "hello");
        o = outcomeOf(AddProductRepository().addProduct(formProduct("Notes", {text})));
        QCOMPARE(o.message, QStringLiteral("The images.0 field must be a file of type: jpg, jpeg, png."));
        // One byte over the limit: 2048 * 1024 is 2,097,152 bytes, and the file has 2,097,153.
        const QString big = writeFile(env.dir(), QStringLiteral("big.png"), QByteArray(2048 * 1024 + 1, 'x'));
        o = outcomeOf(AddProductRepository().addProduct(formProduct("Big", {big})));
        QCOMPARE(o.message, QStringLiteral("The images.0 field must not be greater than 2048 kilobytes."));
    }

    void jsonUpdatesSendTheFields() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Null and empty text are both included because they differ in JSON: the null description
        // must go out as null and the empty vendor as "".
        const AddProductRepository::FieldMap fields{
            {"itemName", QStringLiteral("Rice 5kg")}, {"unitPrice", 4500.5}, {"minLevel", 4},
            {"description", QVariant()}, {"vendor", QStringLiteral("")}};
        const Outcome o = outcomeOf(AddProductRepository().updateItemOnServer(6, fields));
        QCOMPARE(o.message, kNoFailure);
        QVERIFY(o.product);
        QCOMPARE(o.product->id, QStringLiteral("6"));
        QCOMPARE(o.product->itemName, QStringLiteral("Rice 5kg"));
        QCOMPARE(o.product->unitPrice, 4500.5);
        QCOMPARE(o.product->minLevel, std::optional<int>(4));

        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.method, QStringLiteral("POST"));
        QCOMPARE(sent.path, QStringLiteral("/api/updateProduct/6"));
        QCOMPARE(sent.headers.value("content-type"), QStringLiteral("application/json"));
        // Parsed objects are compared, so the key order is free here, unlike the add, whose bytes
        // are pinned. An extra or a missing key still fails.
        QCOMPARE(QJsonDocument::fromJson(sent.body).object(),
                 (QJsonObject{{"itemName", "Rice 5kg"}, {"unitPrice", 4500.5}, {"minLevel", 4},
                              {"description", QJsonValue()}, {"vendor", ""}}));
    }

    void stockUpdateOnDemoServer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Only the two changed fields are sent; the rest of product 2 stays as the server has it.
        const Outcome o = outcomeOf(AddProductRepository().updateProductOnServerPartial(
            2, {{"quantity", 0}, {"productStatus", QStringLiteral("Out of Stock")}}));
        QCOMPARE(o.message, kNoFailure);
        QCOMPARE(o.product->quantity, std::optional<int>(0));
        QCOMPARE(o.product->productStatus, std::optional<QString>(QStringLiteral("Out of Stock")));
        // The history entry is not part of the request. It is read from the product in the answer,
        // and the negative change shows that there was stock to remove.
        QCOMPARE(o.product->history.last().finalQuantity, 0);
        QVERIFY(o.product->history.last().quantityChanged < 0);
    }

    void jsonUpdateAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");  // the product id, "<unknown>", or the failure message
        // JSON updates find the product under "product", whereas an add looks under "data".
        QTest::newRow("success") << 200 << QByteArray(R"({"status": "success", "product": {"id": 6}})") << "6";
        QTest::newRow("201 success") << 201 << QByteArray(R"({"status": "success", "product": {"id": 6}})") << "6";
        QTest::newRow("product without id") << 200 << QByteArray(R"({"status": "success", "product": {"id": ""}})")
                                            << "";
        // The status outranks the product: a body that says "error" is a refusal even if it
        // carries a complete product.
        QTest::newRow("status error with product")
            << 200 << QByteArray(R"({"status": "error", "message": "Locked", "product": {"id": 6}})") << "Locked";
        QTest::newRow("status error, no message") << 200 << QByteArray(R"({"status": "fail", "product": {"id": 6}})")
                                                  << "Failed to update product";
        // "data" is not consulted by these updates. The answer claims success without naming the
        // product where it is expected, so the outcome counts as unknown.
        QTest::newRow("no product")
            << 200 << QByteArray(R"({"status": "success", "data": {"id": 6}})") << kUnknown;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>ok</html>") << kUnknown;
        QTest::newRow("empty body") << 200 << QByteArray() << kUnknown;
        QTest::newRow("cut short")
            << 200 << QByteArray(R"({"status": "success", "product")") << kUnknown;
        QTest::newRow("a list") << 201 << QByteArray("[]") << kUnknown;
        // A missing status is a refusal with the general text, not an unknown outcome, although
        // the product is there. Only an explicit "success" is accepted.
        QTest::newRow("no status")
            << 200 << QByteArray(R"({"product": {"id": 6}})") << "Failed to update product";
        QTest::newRow("422 message") << 422 << QByteArray(R"({"message": "The quantity field must be at least 0."})")
                                     << "The quantity field must be at least 0.";
        QTest::newRow("unreadable product")
            << 200 << QByteArray(R"({"status": "success", "product": {"itemName": []}})")
            << kUnknown;
    }
    void jsonUpdateAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The path is a pattern, so the same canned answer serves whatever product id the call
        // uses.
        env.server()->override("POST", "/api/updateProduct/.*", answer(status, body));
        // Both update calls go through every row, which holds them to the same reading of an
        // answer.
        for (const bool partial : {false, true}) {
            const Outcome o = partial ? outcomeOf(AddProductRepository().updateProductOnServerPartial(6, {{"quantity", 3}}))
                                      : outcomeOf(AddProductRepository().updateItemOnServer(6, {{"itemName", "X"}}));
            QCOMPARE(o.message == kNoFailure ? o.product->id : o.message, result);
            // Failures of the JSON updates are never of the repository's own exception type, so
            // code that catches only that type would miss them.
            QVERIFY(!o.productRepositoryFailure);
        }
    }

    void refusedJsonUpdateNotJsonReachesTheCaller() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The status already says the update failed, so this is an ordinary failure that tells of
        // the unreadable body; under 200 the same kind of page leaves the outcome unknown.
        env.server()->override("POST", "/api/updateProduct/.*", answer(502, "<html>Bad gateway</html>"));
        // Only the start is compared, because details from the parser may follow. The empty field
        // map does not keep the request from being sent.
        QVERIFY(outcomeOf(AddProductRepository().updateItemOnServer(6, {})).message.startsWith(
            "Invalid response from the server"));
    }

    void updatesWithoutTokenSendNothing() {
        TestEnv env(true);
        QCOMPARE(outcomeOf(AddProductRepository().updateItemOnServer(1, {{"itemName", "x"}})).message,
                 QStringLiteral("User not authenticated"));
        QCOMPARE(outcomeOf(AddProductRepository().updateProductOnServerPartial(1, {{"quantity", 1}})).message,
                 QStringLiteral("User not authenticated"));
        // The token is checked first, so even a call with no fields and no images ends in the same
        // failure.
        QCOMPARE(outcomeOf(AddProductRepository().updateItemWithImages(1, {}, {})).message,
                 QStringLiteral("User not authenticated"));
        QVERIFY(env.server()->requests().isEmpty());
    }

    void updateWithImagesSendsTextsAndFiles() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QByteArray png = pngBytes(Qt::yellow);
        const QString picked = writeFile(env.dir(), QStringLiteral("new.jpeg"), png);
        // The null description is the case to watch: a form has no null, so the field is left out
        // altogether. The empty barcode is sent as an empty text, which lets a caller clear a
        // value.
        const AddProductRepository::FieldMap fields{{"itemName", QStringLiteral("Semovita 2kg")},
                                                    {"unitPrice", 12.0},
                                                    {"purchasePrice", 99.5},
                                                    {"minLevel", 5},
                                                    {"barcode", QStringLiteral("")},
                                                    {"description", QVariant()}};
        // Of the three images only the first is an existing local file. The missing path and the
        // web address are skipped without failing the update.
        const Outcome o = outcomeOf(AddProductRepository().updateItemWithImages(
            8, fields, {picked, env.dir() + QStringLiteral("/missing.png"), QStringLiteral("https://cdn.test/x.png")}));
        QCOMPARE(o.message, kNoFailure);
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.path, QStringLiteral("/api/updateProduct/8"));
        // Five of the six fields arrive; "description" is absent. Numbers keep their type's
        // format: the price 12.0 is "12.0" and the whole number 5 is "5".
        QCOMPARE(sent.formFields, (QMap<QString, QString>{{"itemName", "Semovita 2kg"},
                                                          {"unitPrice", "12.0"},
                                                          {"purchasePrice", "99.5"},
                                                          {"minLevel", "5"},
                                                          {"barcode", ""}}));
        QCOMPARE(sent.files.size(), 1);
        QCOMPARE(sent.files[0].field, QStringLiteral("images[]"));
        QCOMPARE(sent.files[0].filename, QStringLiteral("new.jpeg"));
        QVERIFY(o.product);
        QCOMPARE(o.product->itemName, QStringLiteral("Semovita 2kg"));
        // The new image is expected at the end of the product's list, behind those it had before.
        QCOMPARE(fetch(o.product->images.last()), png);
    }

    void updateWithImagesAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");  // "<id> <name>", "<unknown>", or the failure message
        // When both keys hold a product "data" wins: the result is 1 and not 2.
        QTest::newRow("data first") << 200
                                    << QByteArray(R"({"data": {"id": 1, "itemName": "D"}, "product": {"id": 2}})")
                                    << "1 D";
        // A null "data" falls through to "product" here, while an add treats a null "data" as an
        // unknown outcome.
        QTest::newRow("then product") << 201 << QByteArray(R"({"data": null, "product": {"id": 2, "itemName": "P"}})")
                                      << "2 P";
        QTest::newRow("then the answer") << 200 << QByteArray(R"({"id": 3, "itemName": "W"})") << "3 W";
        // The answer itself is read as a product with neither id nor name. Joined by the blank in
        // between, the two empty texts give " ".
        QTest::newRow("answer without a product") << 200 << QByteArray(R"({"status": "success", "message": "Saved"})")
                                                  << " ";  // the answer itself, read as the product
        QTest::newRow("200 saying error") << 200 << QByteArray(R"({"status": "error", "message": "Image rejected"})")
                                          << "Image rejected";
        // An explicit "success": false outranks the product under "data", so the update counts as
        // refused.
        QTest::newRow("200 success false") << 200 << QByteArray(R"({"success": false, "data": {"id": 1}})")
                                           << "Failed to update product";
        QTest::newRow("422 message") << 422 << QByteArray(R"({"message": "The images.0 field must be an image."})")
                                     << "The images.0 field must be an image.";
        QTest::newRow("500 without message") << 500 << QByteArray(R"({"status": "error"})")
                                             << "Failed to update product";
        QTest::newRow("html page") << 200 << QByteArray("<html>ok</html>") << kUnknown;
        // A "data" that is present but is a text does not fall through to the answer itself, so no
        // product can be read and the outcome is unknown.
        QTest::newRow("data not a product")
            << 200 << QByteArray(R"({"data": "saved"})") << kUnknown;
    }
    void updateWithImagesAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("POST", "/api/updateProduct/.*", answer(status, body));
        // Called with an empty image list, so the rows test the reading of the answer alone.
        const Outcome o = outcomeOf(AddProductRepository().updateItemWithImages(1, {{"itemName", "x"}}, {}));
        // Id and name are joined so that a row shows which of several products was chosen and that
        // its content was read. As before, the product is touched only when nothing was thrown.
        const QString got =
            o.message != kNoFailure ? o.message : o.product->id + u' ' + o.product->itemName;
        QCOMPARE(got, result);
    }
};

}  // namespace tst_add_product_repository

// As the class with Q_OBJECT is defined in this source file, its generated meta-object code has to
// be included here, after the class definition it refers to.
OVRA_TEST_MAIN(tst_add_product_repository::TestAddProductRepository)
#include "tst_add_product_repository.moc"
