/*
 * Runs the reads and changes of currency, time zone and low stock threshold against the local
 * server, where the reads share GET /api/settings and the changes share PUT /api/updateSetting.
 * The table tests name an operation by a text, which operation() turns into a call and isRead()
 * into the endpoint to override. Tests without an override check the demo server's own record and
 * what is sent to it; the others feed fixed answers and compare the result or the failure text. A
 * session is needed before the calls, since without a token they fail unsent.
 */
#include "dev_server.h"
#include "repo/settings/currency_settings_repository.h"
#include "repo/settings/inventory_threshold_repository.h"
#include "repo/settings/timezone_settings_repository.h"
#include "repo/settings/update_currency_settings_repository.h"
#include "repo/settings/update_inventory_threshold_repository.h"
#include "repo/settings/update_timezone_settings_repository.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QtTest>

namespace tst_shop_settings_repositories {

using namespace ServerAnswers;

namespace {
// The six operations on the record, each as one call giving its result.
std::function<QCoro::Task<QJsonObject>()> operation(const QString& name) {
    // The returned function starts the request only when it is called, so a test can set its
    // override between choosing the operation and running it.
    if (name == "currency")
        return [] { return CurrencySettingsRepository().fetchCurrencySettings(); };
    if (name == "timezone")
        return [] { return TimezoneSettingsRepository().fetchTimezoneSettings(); };
    if (name == "threshold")
        return [] { return InventoryThresholdRepository().fetchInventoryThreshold(); };
    if (name == "set currency")
        return [] { return UpdateCurrencySettingsRepository().updateCurrencySettings("USD", "$"); };
    if (name == "set timezone")
        return
            [] { return UpdateTimezoneSettingsRepository().updateTimezoneSettings("Asia/Tokyo"); };
    // The fallback for names not matched above. "save threshold" arrives here, and so would a
    // misspelt name, which would then send a threshold of 7.
    return [] { return UpdateInventoryThresholdRepository().updateInventoryThreshold(7); };
}

// Runs the named operation and gives its failure text. The inner call is qualified because this
// function hides the one of the same name in ServerAnswers.
QString failureOf(const QString& name) { return ServerAnswers::failureOf(operation(name)()); }

// Tells which endpoint an operation uses. "save threshold" needs its own test because it lacks the
// "set " prefix of the other two changes; a new change must fit one of the two conditions or its
// override goes to the read's address.
bool isRead(const QString& name) {
    return !name.startsWith("set ") && name != "save threshold";
}
}  // namespace

// The shop settings record's two calls under the six operations, against the local server.
class TestShopSettingsRepositories : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readsTheRecord() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QJsonObject currency =
            awaitTask(CurrencySettingsRepository().fetchCurrencySettings());
        // The currency read picks its two keys out of the record. The outer parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        QCOMPARE(currency, (QJsonObject{{"currency_code", "NGN"},
                                        {"currency_symbol", QStringLiteral("\u20A6")}}));
        QCOMPARE(awaitTask(TimezoneSettingsRepository().fetchTimezoneSettings()),
                 (QJsonObject{{"timezone", "Africa/Lagos"}}));
        const QJsonObject threshold =
            awaitTask(InventoryThresholdRepository().fetchInventoryThreshold());
        QCOMPARE(threshold.value("low_stock_threshold"), QJsonValue(5));
        // Unlike the other two reads, this one gives the whole record. QJsonObject lists its keys
        // sorted, so the expected list is alphabetical.
        QCOMPARE(threshold.keys(), (QStringList{"currency_code", "currency_symbol",
                                                "low_stock_threshold", "timezone"}));
        // The last request is the threshold read's.
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.method, QStringLiteral("GET"));
        QCOMPARE(sent.path, QStringLiteral("/api/settings"));
        QCOMPARE(sent.headers.value("content-type"), QStringLiteral("application/json"));
        QCOMPARE(sent.headers.value("accept"), QStringLiteral("application/json"));
        QVERIFY(sent.headers.value("authorization").startsWith("Bearer "));
    }

    // Each change sends only its keys, in order, the threshold as a JSON integer; the server keeps
    // them.
    void changeBodies_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonObject>("result");
        // The result joins the changed keys with the server's message; other keys of the record,
        // such as the time zone, are left out.
        QTest::newRow("currency") << "set currency"
                                  << QByteArray(R"({"currency_code":"USD","currency_symbol":"$"})")
                                  << QJsonObject{{"currency_code", "USD"},
                                                 {"currency_symbol", "$"},
                                                 {"message", "Settings updated successfully"}};
        QTest::newRow("time zone") << "set timezone" << QByteArray(R"({"timezone":"Asia/Tokyo"})")
                                   << QJsonObject{{"timezone", "Asia/Tokyo"},
                                                  {"message", "Settings updated successfully"}};
    }
    void changeBodies() {
        QFETCH(QString, name);
        QFETCH(QByteArray, body);
        QFETCH(QJsonObject, result);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The first call picks the operation, the second runs it. There is no override here, so
        // the answer is the demo server's own.
        QCOMPARE(awaitTask(operation(name)()), result);
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.method, QStringLiteral("PUT"));
        QCOMPARE(sent.path, QStringLiteral("/api/updateSetting"));
        // An exact match of the bytes also rules out extra keys in the request.
        QCOMPARE(sent.body, body);
        QCOMPARE(sent.headers.value("content-type"), QStringLiteral("application/json"));
    }

    // Kept apart from the rows above because "updated_at" can only be checked for being a text,
    // while a row compares the whole result with a fixed object.
    void thresholdChange() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        const QJsonObject result =
            awaitTask(UpdateInventoryThresholdRepository().updateInventoryThreshold(12));
        // The number stands without quotes: 12, not "12".
        QCOMPARE(env.server()->requests().last().body, QByteArray(R"({"low_stock_threshold":12})"));
        QCOMPARE(result.value("low_stock_threshold"), QJsonValue(12));
        QCOMPARE(result.value("message"), QJsonValue("Settings updated successfully"));
        QVERIFY(result.value("updated_at").isString());
        // The next read gives what was stored.
        QCOMPARE(awaitTask(InventoryThresholdRepository().fetchInventoryThreshold())
                     .value("low_stock_threshold"),
                 QJsonValue(12));
    }

    void failures_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("message");
        // A complete success body, so that the rows using it with 201 can fail on the status code
        // alone.
        const QByteArray ok = R"({"status": "success", "setting": {"timezone": "UTC"}})";
        // A read ignores the server's "message" and reports the status code.
        QTest::newRow("currency read: 500")
            << "currency" << 500 << QByteArray(R"({"message": "x"})")
            << "Failed to load settings: 500";
        QTest::newRow("timezone read: 201 fails")
            << "timezone" << 201 << ok << "Failed to load timezone settings: 201";
        QTest::newRow("threshold read: 404")
            << "threshold" << 404 << QByteArray() << "Failed to load settings: 404";
        // A 200 is not enough for a read: "status" must be "success" and "setting" an object. The
        // next rows break one of these conditions at a time, or send a list in place of the
        // object.
        QTest::newRow("read: status not success")
            << "currency" << 200 << QByteArray(R"({"status": "error", "setting": {}})")
            << "Invalid response structure";
        QTest::newRow("read: setting null")
            << "timezone" << 200 << QByteArray(R"({"status": "success", "setting": null})")
            << "Invalid response structure";
        QTest::newRow("read: setting a text")
            << "threshold" << 200 << QByteArray(R"({"status": "success", "setting": "5"})")
            << "Invalid response structure";
        QTest::newRow("read: a list")
            << "currency" << 200 << QByteArray("[]") << "Invalid response structure";
        QTest::newRow("change: 201 fails")
            << "set currency" << 201 << ok << "Failed to update settings: 201";
        // For a change the server's own message comes before the text built from the status code.
        QTest::newRow("change: 422 message")
            << "set timezone" << 422 << QByteArray(R"({"message": "Unknown zone"})")
            << "Unknown zone";
        // With a body that is not JSON there is no message to take, so the text falls back to the
        // status code.
        QTest::newRow("change: 500 not JSON")
            << "set timezone" << 500 << QByteArray("<html>oops</html>")
            << "Failed to update timezone: 500";
        QTest::newRow("change: no setting")
            << "set currency" << 200 << QByteArray(R"({"status": "success"})")
            << "Invalid response structure";
        // The threshold change reports the server's message even on a 200 whose "status" is not
        // "success", and "Update failed" when there is none.
        QTest::newRow("threshold: not success, message")
            << "save threshold" << 200 << QByteArray(R"({"status": "failed", "message": "Locked"})")
            << "Locked";
        QTest::newRow("threshold: not success, none")
            << "save threshold" << 200 << QByteArray(R"({"status": "failed"})") << "Update failed";
        QTest::newRow("threshold: 403 without message")
            << "save threshold" << 403 << QByteArray(R"({"error": 1})")
            << "Failed to update settings: 403";
        // The same body fails the currency change with "Invalid response structure"; the threshold
        // change does without the record.
        QTest::newRow("threshold: no setting still succeeds")
            << "save threshold" << 200 << QByteArray(R"({"status": "success"})") << kNoFailure;
    }
    void failures() {
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // Method and path must both follow from the same test of the name. If they missed the
        // endpoint the operation calls, the override would not be used and the demo server would
        // answer instead.
        env.server()->override(isRead(name) ? "GET" : "PUT",
                               isRead(name) ? "/api/settings" : "/api/updateSetting",
                               raw(status, body));
        QCOMPARE(failureOf(name), message);
    }

    // What a change gives back beside the record: the answer's "message", else the operation's own.
    void changeMessages_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QJsonObject>("result");
        // A piece of JSON without outer braces, to be joined into the bodies below. It has no
        // "currency_symbol" and no "updated_at", which the expected results rely on.
        const QByteArray setting =
            R"("setting": {"currency_code": "GBP", "timezone": "Europe/London", "low_stock_threshold": 4})";
        // With no "message" the operation's own text is used, and the missing symbol becomes an
        // empty text instead of a failure.
        QTest::newRow("currency: none")
            << "set currency" << QByteArray(R"({"status": "success", )" + setting + "}")
            << QJsonObject{{"currency_code", "GBP"},
                           {"currency_symbol", ""},
                           {"message", "Currency updated successfully"}};
        // A null message counts as missing, whereas the empty text in the next row counts as
        // given.
        QTest::newRow("time zone: null")
            << "set timezone"
            << QByteArray(R"({"status": "success", "message": null, )" + setting + "}")
            << QJsonObject{{"timezone", "Europe/London"},
                           {"message", "Timezone updated successfully"}};
        QTest::newRow("time zone: empty text kept")
            << "set timezone"
            << QByteArray(R"({"status": "success", "message": "", )" + setting + "}")
            << QJsonObject{{"timezone", "Europe/London"}, {"message", ""}};
        // Both record keys stay in the result as JSON null when the answer has no "setting", so a
        // caller finds the same three keys either way.
        QTest::newRow("threshold: none, no setting")
            << "save threshold" << QByteArray(R"({"status": "success"})")
            << QJsonObject{{"message", "Saved successfully"},
                           {"low_stock_threshold", QJsonValue()},
                           {"updated_at", QJsonValue()}};
        // The operation sends 7 and the record says 4; the result is 4, so it comes from the
        // answer and not from the argument.
        QTest::newRow("threshold: the record's value")
            << "save threshold"
            << QByteArray(R"({"status": "success", "message": "Done", )" + setting + "}")
            << QJsonObject{
                   {"message", "Done"}, {"low_stock_threshold", 4}, {"updated_at", QJsonValue()}};
    }
    void changeMessages() {
        QFETCH(QString, name);
        QFETCH(QByteArray, body);
        QFETCH(QJsonObject, result);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        env.server()->override("PUT", "/api/updateSetting", raw(200, body));
        QCOMPARE(awaitTask(operation(name)()), result);
    }

    void withoutTokenNothingIsSent() {
        TestEnv env(true);
        // The loop variable is a QString, so each literal is converted for the call. The log is
        // checked once after the loop and covers the six operations together.
        for (const QString name : {"currency", "timezone", "threshold", "set currency",
                                   "set timezone", "save threshold"})
            QCOMPARE(failureOf(name), QStringLiteral("User not authenticated"));
        QVERIFY(env.server()->requests().isEmpty());
    }
};

}  // namespace tst_shop_settings_repositories

OVRA_TEST_MAIN(tst_shop_settings_repositories::TestShopSettingsRepositories)
#include "tst_shop_settings_repositories.moc"
