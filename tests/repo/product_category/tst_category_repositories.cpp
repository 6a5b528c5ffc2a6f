/*
 * Checks how the category repositories build their requests and how they read answers: the
 * accepted JSON shapes, the exact failure messages, and writes whose outcome stays unknown. The
 * table of operations() ties a short name to a call, its HTTP method and its route. Table-driven
 * tests pick an entry by that name, override its route with a canned answer and then run it, in
 * that order, since running it sends the request. Other tests use the demo server's own routes and
 * follow a category through several calls. The two readers of the category list are tested
 * separately, because they share a route but differ in what they accept.
 */
#include "dev_server.h"
#include "repo/network_failure.h"
#include "repo/product_category/category_repository.h"
#include "repo/product_category/create_category_repository.h"
#include "repo/product_category/delete_category_repository.h"
#include "repo/product_category/edit_product_category_repository.h"
#include "repo/product_category/product_category_detail_repository.h"
#include "repo/product_category/product_category_repository.h"
#include "repo/product_category/toggle_category_status_repository.h"
#include "repo/write_outcome.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

#include <functional>

namespace tst_category_repositories {

using namespace Qt::Literals::StringLiterals;

namespace {
// The value a row expects when the call must succeed, kept in the same form as a message so that
// one QCOMPARE covers both cases.
const QString kNoFailure = QStringLiteral("<no failure>");

// Awaits the task and reduces it to text: the AppError's message, or kNoFailure when it finished.
// What the task returned is lost, so tests that need the value await the call themselves.
template <class T>
QString failureOf(QCoro::Task<T> task) {
    try {
        awaitTask(std::move(task));
    } catch (const AppError& e) {
        return e.message();
    }
    return kNoFailure;
}

// Builds a handler that ignores the request and the demo state and gives the same answer however
// often it is called. It holds its own copies of status and body.
DevServer::Handler answer(int status, const QByteArray& body) {
    return [status, body](const DevRequest&, DemoState&) {
        return DevResponse::raw(status, body, QStringLiteral("application/json"));
    };
}

// The name is also what the create and update operations send, and writesTheServerMade compares it
// after reading the answer, so the three must change together.
const QByteArray kCategory = R"({"id": 5, "name": "Snacks", "status": "active"})";

// Each category operation as one call, with the route it uses.
struct Operation {
    QString method;
    // A pattern, not a fixed path: ".*" stands for the id where the route has one.
    QString pattern;
    // A function and not a finished task, so nothing is sent until the test calls it. That leaves
    // time to sign in and install the override.
    std::function<QCoro::Task<void>()> run;
};

// Gives the calls that return a category the Task<void> type that Operation::run needs. The value
// is dropped, but an exception still reaches the awaiting code, which failureOf relies on.
QCoro::Task<void> drop(QCoro::Task<std::optional<ProductCategory>> t) { co_await std::move(t); }

// The lambdas that contain co_await spell out their return type, because a coroutine's type cannot
// be deduced. Looking up a name that is not here gives an Operation with an empty run, which
// throws when called.
QMap<QString, Operation> operations() {
    return {
        {"list",
         {"GET", "/api/category",
          []() -> QCoro::Task<void> { co_await ProductCategoryRepository().fetchCategories(); }}},
        {"detail",
         {"GET", "/api/category/.*",
          []() -> QCoro::Task<void> { co_await ProductCategoryDetailRepository().fetchCategoryDetail("5"); }}},
        {"create",
         {"POST", "/api/createCategory",
          [] { return drop(CreateCategoryRepository().createCategory("Snacks", "")); }}},
        {"update",
         {"PUT", "/api/updateCategory/.*",
          [] { return drop(EditProductCategoryRepository().updateCategory("5", "Snacks", "")); }}},
        {"status",
         {"PUT", "/api/toggleCategoryStatus/.*",
          [] { return drop(ToggleCategoryStatusRepository().setStatus("5", CategoryStatus::inactive)); }}},
        {"delete",
         {"DELETE", "/api/deleteCategory/.*", [] { return DeleteCategoryRepository().deleteCategory("5"); }}},
        {"filter list",
         {"GET", "/api/category",
          []() -> QCoro::Task<void> { co_await CategoryRepository().loadCategories(); }}},
    };
}
}  // namespace

class TestCategoryRepositories : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void listAgainstDemoServer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QList<ProductCategory> all = awaitTask(ProductCategoryRepository().fetchCategories());
        QVERIFY(all.size() >= 12);
        const ProductCategory& first = all.first();
        QCOMPARE(first.name, QStringLiteral("Beverages"));
        QCOMPARE(first.icon, std::optional<CategoryIcon>(CategoryIcon::material(MaterialIcons::kLocalDrink)));
        QVERIFY(first.productCount > 0);
        // Inactive categories must be part of the list; the repository may not filter them out.
        QVERIFY(std::any_of(all.begin(), all.end(),
                            [](const ProductCategory& c) { return c.status == CategoryStatus::inactive; }));
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.method, QStringLiteral("GET"));
        QCOMPARE(sent.path, QStringLiteral("/api/category"));
        QVERIFY(sent.headers.value("authorization").startsWith("Bearer "));
        QCOMPARE(sent.headers.value("accept"), QStringLiteral("application/json"));
    }

    void listShapes_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("names");
        // The list is accepted in three places: under "category", under "data", or as the body
        // itself. The names are compared in order, so the order sent must be kept.
        QTest::newRow("under category") << QByteArray(R"({"category": [{"name": "A"}, {"name": "B"}]})")
                                        << QStringList{"A", "B"};
        QTest::newRow("under data") << QByteArray(R"({"data": [{"name": "A"}]})") << QStringList{"A"};
        // A null "category" counts as absent, and the reader goes on to "data" instead of failing
        // or returning an empty list.
        QTest::newRow("category null, data list") << QByteArray(R"({"category": null, "data": [{"name": "D"}]})")
                                                  << QStringList{"D"};
        QTest::newRow("body is the list") << QByteArray(R"([{"name": "L"}])") << QStringList{"L"};
        QTest::newRow("empty") << QByteArray(R"({"category": []})") << QStringList{};
    }
    void listShapes() {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, names);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("GET", "/api/category", answer(200, body));
        QStringList got;
        for (const ProductCategory& c : awaitTask(ProductCategoryRepository().fetchCategories())) got << c.name;
        QCOMPARE(got, names);
    }

    // Every failure form of the six category calls, with the exact message.
    void failures_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // Two messages for one field, so the rows that use it also show that only the first is
        // reported.
        const QByteArray fieldErrors = R"({"errors": {"name": ["The name has already been taken.", "Too long."]}})";
        // This reader takes no list nested inside "data". The inventory filter's reader accepts
        // the very same body, see "data.category empty" below.
        QTest::newRow("list: data holds an object") << "list" << 200
                                                    << QByteArray(R"({"data": {"category": []}})")
                                                    << "Unexpected response format";
        QTest::newRow("list: element not an object") << "list" << 200 << QByteArray(R"({"category": [1]})")
                                                     << "Unexpected response format";
        QTest::newRow("list: server message") << "list" << 500 << QByteArray(R"({"message": "Database down"})")
                                              << "Database down";
        QTest::newRow("list: first field error") << "list" << 422 << fieldErrors << "The name has already been taken.";
        // An error status with an unreadable body gives the general sentence. The same kind of
        // page with a 200 is reported as an invalid response instead.
        QTest::newRow("list: error page") << "list" << 502 << QByteArray("<html>Bad gateway</html>")
                                          << "Something went wrong";
        QTest::newRow("list: neither") << "list" << 403 << QByteArray(R"({"status": "error"})")
                                       << "Something went wrong";
        QTest::newRow("create: refused") << "create" << 422 << fieldErrors << "The name has already been taken.";
        // "name" is null and is passed over, and "icon" comes next in the text. QJsonObject sorts
        // its keys and would put "description" first, giving "Too long.", so the order must come
        // from the body as sent.
        QTest::newRow("create: first field error as the server sent them")
            << "create" << 422
            << QByteArray(R"({"errors": {"name": null, "icon": ["Unknown icon."], "description": ["Too long."]}})")
            << "Unknown icon.";
        QTest::newRow("update: not found") << "update" << 404 << QByteArray(R"({"message": "Category not found."})")
                                           << "Category not found.";
        // The category itself is readable, but the detail call insists on the success member.
        // Updates and status changes do without it.
        QTest::newRow("detail: no success member")
            << "detail" << 200 << QByteArray(R"({"category": )" + kCategory + "}") << "Unexpected response format";
        QTest::newRow("detail: error field list") << "detail" << 404 << fieldErrors
                                                  << "The name has already been taken.";
        // A 201 does not settle it: a success member with another word than "success" turns the
        // answer into a failure, with the server's message.
        QTest::newRow("create: 201 that says it failed")
            << "create" << 201 << QByteArray(R"({"success": "error", "message": "Name taken"})") << "Name taken";
        // Without a success member the body's "status" is consulted, and "failed" there is a
        // refusal too.
        QTest::newRow("status: 200 that says it failed")
            << "status" << 200 << QByteArray(R"({"status": "failed"})") << "Something went wrong";
        // The boolean false counts as a refusal like a word does. Deletion has its own fallback
        // sentence for this case.
        QTest::newRow("delete: 200 that says it failed") << "delete" << 200 << QByteArray(R"({"success": false})")
                                                         << "Could not delete category";
        // Deletion does not look into "errors", so the text that list, create and detail report
        // from this same body is not shown.
        QTest::newRow("delete: only field errors") << "delete" << 422 << fieldErrors << "Something went wrong";
        QTest::newRow("delete: message") << "delete" << 409 << QByteArray(R"({"message": "Category is in use"})")
                                         << "Category is in use";
    }
    void failures() {
        QFETCH(QString, operation);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The row's operation text must be a key of operations().
        const Operation op = operations().value(operation);
        env.server()->override(op.method, op.pattern, answer(status, body));
        QCOMPARE(failureOf(op.run()), message);
        // A failed call is not repeated: the log holds the single request, and the sign-in adds
        // none.
        QCOMPARE(env.server()->requests().size(), 1);
    }

    void successAnswersOfOneCategory_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("update under category")
            << "update" << QByteArray(R"({"success": "success", "category": )" + kCategory + "}");
        QTest::newRow("update under data") << "update"
                                           << QByteArray(R"({"success": "success", "data": )" + kCategory + "}");
        QTest::newRow("status under data") << "status"
                                           << QByteArray(R"({"success": "success", "data": )" + kCategory + "}");
        // Creation accepts a category without a success member. These rows prove only that no
        // failure is thrown; the value read is compared in writesTheServerMade.
        QTest::newRow("create") << "create" << QByteArray(R"({"category": )" + kCategory + "}");
    }
    void successAnswersOfOneCategory() {
        QFETCH(QString, operation);
        QFETCH(QByteArray, body);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const Operation op = operations().value(operation);
        env.server()->override(op.method, op.pattern, answer(200, body));
        QCOMPARE(failureOf(op.run()), kNoFailure);
    }

    // An answer of 200/201 to a write is the change the server made only when it is the answer
    // read: the category it describes (or, for a deletion, any object that does not say it
    // failed). A body that is no such answer (a page, nothing, JSON of another shape) leaves the
    // write's outcome unknown: never a failure that asks for the change again, never a change
    // described as nothing.
    void writesTheServerMade_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("answered");
        const QByteArray html("<html>Saved</html>");
        // Four unreadable bodies for each of the four writes, 16 rows. The rows after the loop
        // hold bodies that do parse as objects.
        for (const QString& op : {u"create"_s, u"update"_s, u"status"_s, u"delete"_s}) {
            QTest::addRow("%s: not JSON", qPrintable(op)) << op << html << false;
            QTest::addRow("%s: empty", qPrintable(op)) << op << QByteArray() << false;
            QTest::addRow("%s: a list", qPrintable(op)) << op << QByteArray("[]") << false;
            QTest::addRow("%s: cut short", qPrintable(op))
                << op << QByteArray(R"({"success": "success")") << false;
        }
        // The body claims success, but "data" is a text, so there is no category to show and the
        // outcome stays unknown.
        QTest::newRow("create: no category object")
            << "create" << QByteArray(R"({"success": "success", "data": "ok"})") << false;
        QTest::newRow("update: status but no success")
            << "update" << QByteArray(R"({"status": "success", "category": )" + kCategory + "}") << true;
        // The boolean true is as good as the word "success".
        QTest::newRow("update: success true") << "update"
                                              << QByteArray(R"({"success": true, "category": )" + kCategory + "}")
                                              << true;
        QTest::newRow("update: no category") << "update" << QByteArray(R"({"success": "success"})") << false;
        QTest::newRow("status: no success member") << "status" << QByteArray(R"({"data": )" + kCategory + "}") << true;
        // Deletion needs no category in the answer: an object that does not report a failure is
        // enough.
        QTest::newRow("delete: status but no success")
            << "delete" << QByteArray(R"({"status": "success"})") << true;
    }
    void writesTheServerMade() {
        QFETCH(QString, operation);
        QFETCH(QByteArray, body);
        QFETCH(bool, answered);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const Operation op = operations().value(operation);
        // A creation is answered with 201, the other writes with 200, so both success codes are
        // covered.
        env.server()->override(op.method, op.pattern, answer(operation == u"create"_s ? 201 : 200, body));
        // Two holders, because the three saving calls yield an outcome with a value while deletion
        // yields an outcome alone. Exactly one of them is filled, depending on the row's
        // operation.
        std::optional<WriteResult<std::optional<ProductCategory>>> saved;
        std::optional<WriteOutcome> deleted;
        if (operation == u"create"_s)
            saved = awaitTask(
                WriteOutcome::run(CreateCategoryRepository().createCategory("Snacks", "")));
        if (operation == u"update"_s)
            saved = awaitTask(WriteOutcome::run(
                EditProductCategoryRepository().updateCategory("5", "Snacks", "")));
        if (operation == u"status"_s)
            saved = awaitTask(WriteOutcome::run(
                ToggleCategoryStatusRepository().setStatus("5", CategoryStatus::inactive)));
        if (operation == u"delete"_s)
            deleted = awaitTask(WriteOutcome::run(DeleteCategoryRepository().deleteCategory("5")));
        // Refers to the holder that was filled. It depends on the row naming one of the four
        // writes; with another name both would be empty.
        const WriteOutcome& outcome = saved ? saved->outcome : *deleted;
        QCOMPARE(outcome.state(),
                 answered ? WriteOutcome::State::Stored : WriteOutcome::State::Unknown);
        // Two layers are opened: the value that run() kept and the optional that the repository
        // returned. They are read only for an answered row, since an unknown outcome has no
        // category to compare.
        if (answered && saved) QCOMPARE((*saved->value)->name, QStringLiteral("Snacks"));
        // An unknown outcome must not lead to a second request, which could repeat a change that
        // the server has already made.
        QCOMPARE(env.server()->requests().size(), 1);
    }

    void deletionConfirmations_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("200 success") << 200 << QByteArray(R"({"success": "success"})");
        QTest::newRow("201 success") << 201 << QByteArray(R"({"success": "success", "message": "Deleted"})");
        // An empty body is a confirmation with 204. With 200 it leaves the outcome unknown, as the
        // "empty" rows of writesTheServerMade show.
        QTest::newRow("204 no content") << 204 << QByteArray();
    }
    void deletionConfirmations() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("DELETE", "/api/deleteCategory/.*", answer(status, body));
        QCOMPARE(failureOf(DeleteCategoryRepository().deleteCategory("5")), kNoFailure);
    }

    void noTokenSendsNothing_data() {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("message");
        // The rows come from the table itself, so an operation added there is tested here without
        // further work. The filter's repository words its message differently from the rest.
        for (const QString& name : operations().keys()) {
            QTest::newRow(qPrintable(name))
                << name << (name == QLatin1String("filter list") ? "User not authenticated (no token)"
                                                                 : "User not authenticated");
        }
    }
    void noTokenSendsNothing() {
        QFETCH(QString, operation);
        QFETCH(QString, message);
        TestEnv env(true);
        // A user is stored, but the token is three blanks. That has to count as no token, so a
        // check for an empty string alone would not pass.
        env.signInWith(QJsonObject{{"id", 1}}, QStringLiteral("   "));
        QCOMPARE(failureOf(operations().value(operation).run()), message);
        QVERIFY(env.server()->requests().isEmpty());
    }

    void noAnswerIsANetworkFailure() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("GET", "/api/category", [](const DevRequest&, DemoState&) { return DevResponse::dropped(); });
        try {
            awaitTask(ProductCategoryRepository().fetchCategories());
            // Without this line a call that succeeds would skip the handler below and the test
            // would pass with nothing checked.
            QFAIL("expected a failure");
        } catch (const NetworkFailure& e) {
            // Catching the specific type lets the test check the kind of failure and not just its
            // wording.
            QVERIFY(e.isNoConnection());
            // Our sentence for the kind, never the HTTP client's own words.
            QCOMPARE(e.message(), QStringLiteral("No internet connection. Please try again."));
        }
    }

    void successBodyThatIsNotJsonIsReported() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("GET", "/api/category", answer(200, "<html>maintenance</html>"));
        QVERIFY(failureOf(ProductCategoryRepository().fetchCategories()).startsWith("Invalid response from the server"));
    }

    // Ids from the server stay one path segment.
    void idsArePercentEncoded() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        QString seen;
        // The group matches a single path segment, so an id sent with raw slashes would not fit
        // into it. The handler writes to seen by reference, which works because the call is
        // awaited while seen is alive.
        env.server()->override("GET", "/api/category/([^/]+)", [&seen](const DevRequest& r, DemoState&) {
            seen = r.params.value(0);
            // About the least that the detail call accepts: the success member and an object under
            // "category".
            return DevResponse::json(200, QJsonObject{{"success", "success"}, {"category", QJsonObject{{"id", 1}}}});
        });
        awaitTask(ProductCategoryDetailRepository().fetchCategoryDetail("../deleteCategory/1?x=#"));
        QCOMPARE(seen, QStringLiteral("../deleteCategory/1?x=#"));
        // In the path "/" becomes %2F, "?" %3F, "=" %3D and "#" %23, while the dots stay as they
        // are. The handler above still sees the id decoded.
        QCOMPARE(env.server()->requests().last().path, QStringLiteral("/api/category/..%2FdeleteCategory%2F1%3Fx%3D%23"));
    }

    void createSendsTheNameBody_data() {
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("withIcon");
        QTest::addColumn<QByteArray>("sent");
        // A description of blanks is sent as null, not as an empty text, and a missing icon as two
        // null members rather than none.
        QTest::newRow("blank description, no icon")
            << "   " << false
            << QByteArray(R"({"name":"Frozen Foods","description":null,"iconCodePoint":null,"iconFontFamily":null})");
        // Outer blanks are cut from the description and the inner ones stay. The code point comes
        // from the same constant that the call uses, so the row does not fix its number.
        QTest::newRow("description and icon")
            << "  Ice cream and fish " << true
            << QByteArray(R"({"name":"Frozen Foods","description":"Ice cream and fish","iconCodePoint":)" +
                          QByteArray::number(MaterialIcons::kKitchen) + R"(,"iconFontFamily":"MaterialIcons"})");
    }
    void createSendsTheNameBody() {
        QFETCH(QString, description);
        QFETCH(bool, withIcon);
        QFETCH(QByteArray, sent);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const auto icon = withIcon ? std::optional(CategoryIcon::material(MaterialIcons::kKitchen)) : std::nullopt;
        // The blanks around the name must be gone both in the body sent and in the category
        // returned. value() throws if the repository gave no category, which ends the test here.
        const ProductCategory created =
            awaitTask(CreateCategoryRepository().createCategory("  Frozen Foods ", description, icon)).value();
        const LoggedRequest request = env.server()->requests().last();
        QCOMPARE(request.headers.value("content-type"), QStringLiteral("application/json"));
        QCOMPARE(request.body, sent);  // the members in this order
        QCOMPARE(created.name, QStringLiteral("Frozen Foods"));
        QCOMPARE(created.icon, icon);
        QCOMPARE(created.productCount, 0);
        // The blank description went out as null and reads back as a dash, the text that the model
        // holds for a missing description.
        QCOMPARE(created.description, withIcon ? QStringLiteral("Ice cream and fish") : QStringLiteral("—"));
    }

    // Create, rename, disable, read and delete one category on the demo server.
    void lifecycleOnDemoServer() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const ProductCategory created =
            awaitTask(CreateCategoryRepository().createCategory("Baby Care", "Diapers")).value();
        QVERIFY(created.id != QLatin1String("0"));
        // Differs from the stored name in case and by a trailing blank, and is still refused as a
        // duplicate.
        QCOMPARE(failureOf(CreateCategoryRepository().createCategory("baby care ", "")),
                 QStringLiteral("The name has already been taken."));

        const ProductCategory renamed = awaitTask(EditProductCategoryRepository().updateCategory(
            created.id, "Baby & Mother", "", CategoryIcon::material(MaterialIcons::kHome))).value();
        // Compared byte for byte, so the order of the members and the unescaped "&" are fixed as
        // well.
        QCOMPARE(env.server()->requests().last().body,
                 QByteArray(R"({"name":"Baby & Mother","description":null,"iconCodePoint":)" +
                            QByteArray::number(MaterialIcons::kHome) + R"(,"iconFontFamily":"MaterialIcons"})"));
        QCOMPARE(renamed.name, QStringLiteral("Baby & Mother"));
        // The category was created with "Diapers". An empty text in the update clears the
        // description and does not leave the old one in place.
        QCOMPARE(renamed.description, QStringLiteral("—"));
        QCOMPARE(renamed.icon, std::optional(CategoryIcon::material(MaterialIcons::kHome)));
        QVERIFY(renamed.lastUpdated);

        const ProductCategory disabled =
            awaitTask(ToggleCategoryStatusRepository().setStatus(created.id, CategoryStatus::inactive)).value();
        QCOMPARE(disabled.status, CategoryStatus::inactive);
        // The wanted state is sent as a boolean: inactive becomes false. Comparing parsed objects
        // keeps spacing out of it.
        QCOMPARE(QJsonDocument::fromJson(env.server()->requests().last().body).object(),
                 (QJsonObject{{"status", false}}));

        // A separate read shows that the server kept both the new name and the status, and that
        // the earlier answers were no mere echo.
        const CategoryDetailResult detail = awaitTask(ProductCategoryDetailRepository().fetchCategoryDetail(created.id));
        QCOMPARE(detail.category.name, QStringLiteral("Baby & Mother"));
        QCOMPARE(detail.category.status, CategoryStatus::inactive);
        QVERIFY(detail.products.isEmpty());

        awaitTask(DeleteCategoryRepository().deleteCategory(created.id));
        QCOMPARE(failureOf(ProductCategoryDetailRepository().fetchCategoryDetail(created.id)),
                 QStringLiteral("Category not found."));
        // A repeated deletion is refused with the server's own message from the 404, so a caller
        // can tell it from a confirmed one.
        QCOMPARE(failureOf(DeleteCategoryRepository().deleteCategory(created.id)), QStringLiteral("Category not found."));
    }

    void detailListsTheProducts() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QList<ProductCategory> all = awaitTask(ProductCategoryRepository().fetchCategories());
        // Relies on the demo data holding a category with exactly this name, since the iterator is
        // dereferenced at once.
        const ProductCategory groceries = *std::find_if(all.begin(), all.end(), [](const ProductCategory& c) {
            return c.name == QLatin1String("Groceries");
        });
        const CategoryDetailResult detail = awaitTask(ProductCategoryDetailRepository().fetchCategoryDetail(groceries.id));
        // The count from the list call and the products from the detail call must agree for the
        // same category.
        QCOMPARE(detail.products.size(), groceries.productCount);
        QCOMPARE(detail.category.productCount, detail.products.size());
        for (const Product& p : detail.products) QCOMPARE(p.category, QStringLiteral("Groceries"));

        // Elements that are not objects read as empty products.
        env.server()->override("GET", "/api/category/.*", answer(200, R"({"success": "success", "data": {"id": 9,
            "products": [{"id": 1, "itemName": "Rice"}, 7, null], "products_count": 40}})"));
        const CategoryDetailResult odd = awaitTask(ProductCategoryDetailRepository().fetchCategoryDetail("9"));
        // The object, the 7 and the null each keep their place, so the list has three entries and
        // positions match what was sent.
        QCOMPARE(odd.products.size(), 3);
        QCOMPARE(odd.products[1].id, QString());
        // The count is neither the 40 that the server claims nor the 3 entries in the list. It is
        // 1, the number of elements that are objects.
        QCOMPARE(odd.category.productCount, 1);
    }

    // The inventory filter's own read of the same list.
    void filterListShapes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("result");  // names joined by "," or the failure message
        QTest::newRow("category") << 200 << QByteArray(R"({"category": [{"id": 1, "name": "A"}]})") << "A";
        QTest::newRow("data") << 201 << QByteArray(R"({"data": [{"id": 1, "name": "A"}, {"id": 2, "name": "B"}]})")
                              << "A,B";
        // Looks one level deeper than fetchCategories, which refuses this body. The empty list
        // found there is a valid result and not a failure.
        QTest::newRow("data.category empty") << 200 << QByteArray(R"({"data": {"category": []}})") << "";
        QTest::newRow("data.data") << 200 << QByteArray(R"({"data": {"data": [{"name": "N"}]}})") << "N";
        QTest::newRow("category null, data list") << 200 << QByteArray(R"({"category": null, "data": [{"name": "D"}]})")
                                                  << "D";
        QTest::newRow("top-level list") << 200 << QByteArray(R"([{"name": "T"}])") << "T";
        // The message quotes the body as parsed and written again: "items" now stands before
        // "status" because QJsonObject sorts its keys, and the blanks are gone.
        QTest::newRow("no list") << 200 << QByteArray(R"({"status": "success", "items": []})")
                                 << R"(Unexpected category response format: {"items":[],"status":"success"})";
        // A name of the wrong type fails the whole read and is not turned into "5" or an empty
        // name.
        QTest::newRow("strict name") << 200 << QByteArray(R"({"category": [{"name": 5}]})")
                                     << R"(Unexpected response format: "name" of a category is not a text)";
        QTest::newRow("401 message") << 401 << QByteArray(R"({"message": "Unauthenticated."})") << "Unauthenticated.";
        QTest::newRow("500 not JSON") << 500 << QByteArray("Internal Server Error") << "Something went wrong";
        // This reader does not search "errors", unlike fetchCategories, which would report the
        // first field message.
        QTest::newRow("500 field errors only") << 500 << QByteArray(R"({"errors": {"x": ["y"]}})")
                                               << "Something went wrong";
    }
    void filterListShapes() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, result);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("GET", "/api/category", answer(status, body));
        QString got;
        // A list and a failure both end up in got. An empty list gives an empty text, which the
        // "data.category empty" row expects.
        try {
            QStringList names;
            for (const CategoryModel& c : awaitTask(CategoryRepository().loadCategories())) names << c.name;
            got = names.join(',');
        } catch (const AppError& e) {
            got = e.message();
        }
        QCOMPARE(got, result);
    }
};

}  // namespace tst_category_repositories

// The moc include below has to follow the class, as the generated code needs its full definition.
OVRA_TEST_MAIN(tst_category_repositories::TestCategoryRepositories)
#include "tst_category_repositories.moc"
