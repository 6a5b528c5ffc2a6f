/*
 * Runs the product list, detail, status toggle and deletion calls against the server that TestEnv
 * provides, and checks what they return, what they throw and what they send. Most tests sign in,
 * replace one route with a canned answer, run the repository's coroutine to its end through
 * awaitTask, and then compare the result and the last logged request. Failures are compared as
 * text, so the exact wording of an AppError is part of what is fixed here. The remaining tests
 * leave the demo routes in place and follow real data through several calls. Signing in has to
 * come before the call, because without a token the repositories send nothing.
 */
#include "dev_server.h"
#include "platform/http_client.h"
#include "repo/product/add_product_repository.h"
#include "repo/product/product_repo.h"
#include "repo/write_outcome.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <functional>

namespace tst_product_repositories {

namespace {
// Lets a row expect success in the same text column that holds failure messages. It has to stay
// different from any message a repository can give.
const QString kNoFailure = QStringLiteral("<no failure>");

// Runs the task to its end and returns the message of the AppError it threw, or kNoFailure. The
// task's own value is dropped, so it serves void and value tasks alike. An exception of another
// type passes through and fails the test.
template <class T>
QString failureOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const AppError& e) {
        return e.message();
    }
    return kNoFailure;
}

// The lambda copies status and body because it runs later, when the request arrives, and the
// caller's temporaries are gone by then. The content type stays JSON even for HTML bodies, so
// those rows test how the bytes are read.
DevServer::Handler answer(int status, const QByteArray& body) {
    return [status, body](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, body, QStringLiteral("application/json"));
    };
}

// Spliced into larger bodies by concatenation, so it must remain one complete JSON object. The id
// 9 is what the list rows expect back.
const QByteArray kProduct = R"({"id": 9, "itemName": "Rice", "category": "Groceries", "quantity": "4"})";

// A plain GET without a repository or a token header set here, for addresses found in the data. If
// no HTTP answer came, the attribute is an invalid QVariant and *status becomes 0, which matches
// neither 200 nor 404.
QByteArray fetch(const QString& url, int* status) {
    QNetworkReply* reply = HttpClient::manager().get(QNetworkRequest(QUrl(url)));
    // The reply makes progress only while events are processed, so status and body can be read
    // only after this wait.
    waitUntil([reply] { return reply->isFinished(); });
    *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray bytes = reply->readAll();
    // The caller owns the reply that get() returns, so it is released here. The bytes were copied
    // out before.
    reply->deleteLater();
    return bytes;
}

// The model keeps the id as text while the calls take a number. Text that is not a number would
// give 0.
qint64 idOf(const Product& p) { return p.id.toLongLong(); }
}  // namespace

class TestProductRepositories : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Uses the cashier's account, so reading the catalogue is shown to work without the admin's.
    void demoCatalogueReadsAndImagesResolve() {
        TestEnv env(true);
        env.signInAs(DemoState::kCashierEmail);
        const QList<Product> products = awaitTask(ProductRepo().fetchProducts());
        QVERIFY(products.size() >= 60);
        int low = 0, out = 0, disabled = 0, withImage = 0;
        for (const Product& p : products) {
            QVERIFY(!p.id.isEmpty());
            QVERIFY(p.barcode && !p.barcode->isEmpty());
            QVERIFY(p.unitPrice > 0);
            // Both optionals must hold a value before the next lines dereference them; QVERIFY
            // leaves the test if one does not.
            QVERIFY(p.quantity && p.minLevel);
            // Zero is tested first, so an empty stock counts as out and not also as low. With a
            // minimum of 5, a quantity of 0 is out, 5 is low and 6 is neither.
            if (*p.quantity == 0) ++out;
            else if (*p.quantity <= *p.minLevel) ++low;
            if (p.isDeactivated) ++disabled;
            if (!p.images.isEmpty()) ++withImage;
        }
        // Lower bounds let the demo catalogue grow without breaking the test. The bound on
        // withImage also guarantees that the search below finds a product, which its unchecked
        // dereference needs.
        QVERIFY(low >= 5 && out >= 5 && disabled >= 3 && withImage >= 50);

        // Image paths are addresses on the server, and the server serves them.
        const Product& first = *std::find_if(products.begin(), products.end(),
                                             [](const Product& p) { return !p.images.isEmpty(); });
        QVERIFY(first.images.first().startsWith(env.server()->baseUrl() + "/storage/products/"));
        int status = 0;
        const QByteArray png = fetch(first.images.first(), &status);
        QCOMPARE(status, 200);
        // fromData gives a null image for bytes it cannot decode, so this proves more than the 200
        // does.
        QVERIFY(!QImage::fromData(png).isNull());
        // The counter-check: a name outside the catalogue must give 404, so the 200 above is not
        // the answer to just any path.
        fetch(env.server()->baseUrl() + "/storage/products/demo-9999.png", &status);
        QCOMPARE(status, 404);
    }

    // getAllProducts of both repositories: the same call, the same reading.
    void productList_data() {
        QTest::addColumn<bool>("pointOfSale");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");  // the ids joined by ",", or the failure message
        // Ten bodies for each of the two repositories, 20 rows. A change in how one of them reads
        // the list shows up as a difference between the pairs.
        for (const bool pos : {true, false}) {
            const char* who = pos ? "ProductRepo" : "AddProductRepository";
            QTest::addRow("%s: empty list", who) << pos << 200 << QByteArray(R"({"status": "success", "data": []})")
                                                 << "";
            QTest::addRow("%s: 201 list", who) << pos << 201
                                               << QByteArray(R"({"status": "success", "data": [)" + kProduct + "]}")
                                               << "9";
            // A missing list and a null one are failures even with status "success". Only a real
            // empty array, as in the first row, means that there are no products.
            QTest::addRow("%s: no data", who) << pos << 200 << QByteArray(R"({"status": "success"})")
                                              << "Failed to fetch products";
            QTest::addRow("%s: data null", who) << pos << 200 << QByteArray(R"({"status": "success", "data": null})")
                                                << "Failed to fetch products";
            // HTTP 200 is not enough: the body's own status must be "success". The list here is
            // readable, yet the server's message is reported in its place.
            QTest::addRow("%s: status not success", who)
                << pos << 200 << QByteArray(R"({"status": "ok", "data": [], "message": "Fine"})") << "Fine";
            QTest::addRow("%s: 500 message", who) << pos << 500 << QByteArray(R"({"message": "Database down"})")
                                                  << "Database down";
            QTest::addRow("%s: 404 without message", who) << pos << 404 << QByteArray(R"({"status": "error"})")
                                                          << "Failed to fetch products";
            QTest::addRow("%s: data not a list", who) << pos << 200
                                                      << QByteArray(R"({"status": "success", "data": {"id": 1}})")
                                                      << R"(Unexpected response format: "data" is not a list)";
            QTest::addRow("%s: element not an object", who)
                << pos << 200 << QByteArray(R"({"status": "success", "data": [5]})")
                << "Unexpected response format: a product is not an object";
            // One bad element fails the whole list, although the product before it is readable. A
            // shortened list would hide the problem from the user.
            QTest::addRow("%s: one unreadable product", who)
                << pos << 200
                << QByteArray(R"({"status": "success", "data": [)" + kProduct + R"(, {"id": 2, "itemName": 7}]})")
                << R"(Unexpected response format: "itemName" of a product is not a text)";
        }
    }
    void productList() {
        QFETCH(bool, pointOfSale);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("GET", "/api/products", answer(status, body));
        QString got;
        // Ids and failure messages end in the same string, so a row that expects "9" but fails
        // shows the message in the mismatch.
        try {
            const QList<Product> products = pointOfSale ? awaitTask(ProductRepo().fetchProducts())
                                                        : awaitTask(AddProductRepository().getAllProducts());
            QStringList ids;
            for (const Product& p : products) ids << p.id;
            got = ids.join(',');
        } catch (const AppError& e) {
            got = e.message();
        }
        QCOMPARE(got, result);
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.path, QStringLiteral("/api/products"));
        QCOMPARE(sent.headers.value("accept"), QStringLiteral("application/json"));
        QVERIFY(sent.headers.value("authorization").startsWith("Bearer "));
    }

    // An HTML body fails at parsing, before a message can be looked up, unlike the 500 rows with
    // JSON above. Only the start of the text is fixed.
    void errorPageIsNotJson() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("GET", "/api/products", answer(500, "<html><body>Server Error</body></html>"));
        QVERIFY(failureOf(ProductRepo().fetchProducts()).startsWith("Invalid response from the server"));
    }

    void noTokenSendsNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::newRow("fetchProducts") << "fetchProducts";
        QTest::newRow("getAllProducts") << "getAllProducts";
        QTest::newRow("toggleProductStatus") << "toggleProductStatus";
        QTest::newRow("deleteItemOnServer") << "deleteItemOnServer";
    }
    void noTokenSendsNothing() {
        QFETCH(QString, operation);
        TestEnv env(true);
        // The keys must match the row names exactly. For an unknown name value() returns an empty
        // std::function, and calling that throws std::bad_function_call.
        const QMap<QString, std::function<QString()>> calls{
            {"fetchProducts", [] { return failureOf(ProductRepo().fetchProducts()); }},
            {"getAllProducts", [] { return failureOf(AddProductRepository().getAllProducts()); }},
            {"toggleProductStatus", [] { return failureOf(AddProductRepository().toggleProductStatus(3)); }},
            {"deleteItemOnServer", [] { return failureOf(AddProductRepository().deleteItemOnServer(3)); }},
        };
        QCOMPARE(calls.value(operation)(), QStringLiteral("User not authenticated"));
        // There is no sign-in in this test, and the empty log proves that the token is checked
        // before a request goes out.
        QVERIFY(env.server()->requests().isEmpty());
    }

    void productDetails_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("found");
        QTest::newRow("200 product") << 200 << QByteArray(R"({"status": "success", "data": )" + kProduct + "}") << true;
        // Stricter than the list call, which reads a 201: here the same body counts as found with
        // 200 alone.
        QTest::newRow("201 is not accepted") << 201 << QByteArray(R"({"status": "success", "data": )" + kProduct + "}")
                                             << false;
        QTest::newRow("status error") << 200 << QByteArray(R"({"status": "error", "data": )" + kProduct + "}") << false;
        QTest::newRow("data null") << 200 << QByteArray(R"({"status": "success", "data": null})") << false;
        QTest::newRow("data a list") << 200 << QByteArray(R"({"status": "success", "data": []})") << false;
        QTest::newRow("unreadable product") << 200 << QByteArray(R"({"status": "success", "data": {"itemName": 1}})")
                                            << false;
        QTest::newRow("not JSON") << 200 << QByteArray("<html>") << false;
        QTest::newRow("404") << 404 << QByteArray(R"({"status": "error", "message": "Product not found."})") << false;
    }
    void productDetails() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, found);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("GET", "/api/product/([^/]+)", answer(status, body));
        const std::optional<Product> p = awaitTask(AddProductRepository().fetchProductDetails(9));
        QCOMPARE(p.has_value(), found);
        // kProduct carries the quantity as the text "4", and the model must hold the number 4.
        if (found) QCOMPARE(p->quantity, std::optional<int>(4));
        QCOMPARE(env.server()->requests().last().path, QStringLiteral("/api/product/9"));
    }

    // This call reports trouble as an empty optional and not as an AppError. The awaits are
    // therefore bare: an exception would escape and fail the test.
    void productDetailsNeverFail() {
        TestEnv env(true);
        QVERIFY(!awaitTask(AddProductRepository().fetchProductDetails(1)));  // no token
        QVERIFY(env.server()->requests().isEmpty());
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("GET", "/api/product/.*", [](const DevRequest&, DemoState&) { return DevResponse::dropped(); });
        QVERIFY(!awaitTask(AddProductRepository().fetchProductDetails(1)));
        // With the demo route back, the same call finds product 1. The two empty results before it
        // thus came from the missing token and the lost answer, not from a missing product.
        env.server()->clearOverrides();
        const std::optional<Product> real = awaitTask(AddProductRepository().fetchProductDetails(1));
        QVERIFY(real);
        QCOMPARE(real->id, QStringLiteral("1"));
    }

    void toggleStatus_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        QTest::newRow("200 success") << 200 << QByteArray(R"({"status": "success"})") << kNoFailure;
        QTest::newRow("201 success") << 201 << QByteArray(R"({"status": "success", "data": null})") << kNoFailure;
        QTest::newRow("422 message") << 422 << QByteArray(R"({"status": "error", "message": "Product is locked"})")
                                     << "Product is locked";
        QTest::newRow("200 error without message") << 200 << QByteArray(R"({"status": "error"})")
                                                   << "Failed to toggle product status";
        // The toggle reads the member "status". A "success" member does not stand in for it, so
        // this 200 still fails.
        QTest::newRow("success member is not status") << 200 << QByteArray(R"({"success": "success"})")
                                                      << "Failed to toggle product status";
    }
    void toggleStatus() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("PUT", "/api/toggleProductStatus/.*", answer(status, body));
        QCOMPARE(failureOf(AddProductRepository().toggleProductStatus(12)), result);
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.method, QStringLiteral("PUT"));
        QCOMPARE(sent.path, QStringLiteral("/api/toggleProductStatus/12"));
        // The id in the path is all that is sent. The call asks for a flip and names no target
        // state.
        QVERIFY(sent.body.isEmpty());
    }

    void deletion_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");
        QTest::newRow("200 success") << 200 << QByteArray(R"({"status": "success"})") << kNoFailure;
        // A 204 has no body to read a status from, so the code alone confirms the deletion.
        QTest::newRow("204 no content") << 204 << QByteArray() << kNoFailure;
        // For an error status the body is ignored and the code is reported: "Product not found."
        // does not reach the user. The server's message is used only in the 200 rows further down.
        QTest::newRow("404") << 404 << QByteArray(R"({"message": "Product not found."})") << "Server error: 404";
        QTest::newRow("500 page") << 500 << QByteArray("<html>") << "Server error: 500";
        QTest::newRow("200 error without message") << 200 << QByteArray(R"({"status": "error"})")
                                                   << "Failed to delete product";
        QTest::newRow("200 error with message") << 200 << QByteArray(R"({"status": "error", "message": "In an invoice"})")
                                                << "In an invoice";
    }
    void deletion() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("DELETE", "/api/deleteProduct/.*", answer(status, body));
        QCOMPARE(failureOf(AddProductRepository().deleteItemOnServer(12)), result);
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.path, QStringLiteral("/api/deleteProduct/12"));
        QVERIFY(!sent.headers.contains("content-type"));
        QVERIFY(sent.headers.value("authorization").startsWith("Bearer "));
    }

    // A success status whose body is no answer (a captive portal's page, a body cut short): the
    // status may have been flipped, the product may have been deleted. Unknown, never a refusal.
    void rowWritesAnsweredWithAPage_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QByteArray>("body");
        for (const char* write : {"toggle", "delete"}) {
            QTest::addRow("%s, html", write)
                << QString::fromLatin1(write) << QByteArray("<html>Sign in</html>");
            // The closing brace is missing. The text so far says success, but it does not parse
            // and so must not count as one.
            QTest::addRow("%s, cut short", write)
                << QString::fromLatin1(write) << QByteArray(R"({"status": "success")");
            QTest::addRow("%s, a list", write) << QString::fromLatin1(write) << QByteArray("[]");
        }
    }
    void rowWritesAnsweredWithAPage() {
        QFETCH(QString, write);
        QFETCH(QByteArray, body);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const bool toggle = write == QStringLiteral("toggle");
        env.server()->override(toggle ? "PUT" : "DELETE",
                               toggle ? "/api/toggleProductStatus/.*" : "/api/deleteProduct/.*",
                               answer(200, body));
        // The toggle's task has no value, so run() yields the WriteOutcome itself. Deletion
        // returns a value, so its result wraps the outcome in a member.
        const WriteOutcome outcome =
            toggle ? awaitTask(WriteOutcome::run(AddProductRepository().toggleProductStatus(12)))
                   : awaitTask(WriteOutcome::run(AddProductRepository().deleteItemOnServer(12)))
                         .outcome;
        QVERIFY(outcome.isUnknown());
        // Signing in leaves no entry in the log, so this one request is the write. An unreadable
        // answer must not make the repository send it again.
        QCOMPARE(env.server()->requests().size(), 1);
    }

    void toggleAndDeleteOnDemoServer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        AddProductRepository repo;
        // Copied out of the list, so it still holds the old state after the toggle for the
        // comparison below.
        const Product before = awaitTask(repo.getAllProducts()).first();
        awaitTask(repo.toggleProductStatus(idOf(before)));
        const std::optional<Product> flipped = awaitTask(repo.fetchProductDetails(idOf(before)));
        QVERIFY(flipped);
        QCOMPARE(flipped->isDeactivated, !before.isDeactivated);

        QVERIFY(awaitTask(repo.deleteItemOnServer(idOf(before))));
        QVERIFY(!awaitTask(repo.fetchProductDetails(idOf(before))));
        // The second deletion finds nothing, so the first one removed the product and did not
        // merely hide it from the detail call.
        QCOMPARE(failureOf(repo.deleteItemOnServer(idOf(before))), QStringLiteral("Server error: 404"));
    }

    void anotherBusinessSeesNoProducts() {
        TestEnv env(true);
        // The account has to be in the demo state before signInAs can name its e-mail.
        env.server()->withState([](DemoState& s) {
            return s.addUser("Other Owner", "owner@other.test", "x", "Admin", 99).id();
        });
        env.signInAs(QStringLiteral("owner@other.test"));
        QVERIFY(awaitTask(ProductRepo().fetchProducts()).isEmpty());
        // The admin can read product 1 in productDetailsNeverFail, so the empty result here comes
        // from who is signed in.
        QVERIFY(!awaitTask(AddProductRepository().fetchProductDetails(1)));
    }
};

}  // namespace tst_product_repositories

// The class with Q_OBJECT is defined in a .cpp file, so its moc output is included below, after
// the class is complete.
OVRA_TEST_MAIN(tst_product_repositories::TestProductRepositories)
#include "tst_product_repositories.moc"
