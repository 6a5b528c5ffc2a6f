/*
 * Checks how the low-stock threshold is read from the server's settings, offered in a list of
 * choices and saved back. Registering the controller starts the read, so a test that needs a
 * special settings answer installs it before calling loaded() or findOrRegister(). After that it
 * sets a choice, awaits save() and looks at the controller, the snackbar and the request log. The
 * loading and saving states also act as a lock, which the last test proves with a held answer.
 */
#include "controllers/settings/inventory_threshold_controller.h"
#include "dev_server.h"
#include "platform/widgets/snackbar.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_inventory_threshold_controller {

using namespace ServerAnswers;

namespace {
// Returns the registered controller once its first read has ended, whether that succeeded or
// failed.
InventoryThresholdController* loaded() {
    auto* c = InventoryThresholdController::findOrRegister();
    waitUntil([c] { return !c->isLoading(); });
    return c;
}
}  // namespace

class TestInventoryThresholdController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The value the record holds becomes the choice and joins the list; anything else keeps 5.
    void load_data() {
        // Holds raw JSON, not a parsed value, because number, text and null are treated
        // differently: 7.0 and "7.0" do not give the same result.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QList<int>>("options");
        const QList<int> base{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        QTest::newRow("7") << QByteArray("7") << 7 << base;
        QTest::newRow("7.0 is 7") << QByteArray("7.0") << 7 << base;
        // A value outside 1 to 10 is added in sorted place, so 15 goes last and 0 goes first;
        // without it the list could not show the stored choice.
        QTest::newRow("15 joins the end") << QByteArray("15") << 15 << (base + QList<int>{15});
        QTest::newRow("0 joins the front") << QByteArray("0") << 0 << (QList<int>{0} + base);
        QTest::newRow("text 12") << QByteArray(R"("12")") << 12 << (base + QList<int>{12});
        QTest::newRow("text with blanks")
            << QByteArray(R"(" 12 ")") << 12 << (base + QList<int>{12});
        // A fraction is not rounded to 7 or 8; it counts as unreadable and the default stays.
        QTest::newRow("7.5 keeps 5") << QByteArray("7.5") << 5 << base;
        QTest::newRow("abc keeps 5") << QByteArray(R"("abc")") << 5 << base;
        // Text must read as a whole number once its blanks are cut: " 12 " passes, "7.0" does not,
        // though the bare number 7.0 does.
        QTest::newRow("text 7.0 keeps 5") << QByteArray(R"("7.0")") << 5 << base;
        QTest::newRow("null keeps 5") << QByteArray("null") << 5 << base;
    }
    void load() {
        QFETCH(QByteArray, value);
        QFETCH(int, threshold);
        QFETCH(QList<int>, options);
        TestEnv env(true);
        // Splices the row's value into the body, for example {"low_stock_threshold":15}. It has to
        // be in place before loaded() starts the read.
        env.server()->override(
            "GET", "/api/settings",
            raw(200, R"({"status":"success","setting":{"low_stock_threshold":)" + value + "}}"));
        env.signInAs(DemoState::kAdminEmail);
        InventoryThresholdController* c = loaded();
        QCOMPARE(c->threshold(), threshold);
        QCOMPARE(c->thresholdOptions(), options);
    }

    void loadFailureKeepsTheDefaults() {
        TestEnv env(true);
        env.server()->override("GET", "/api/settings", raw(500, "{}"));
        env.signInAs(DemoState::kAdminEmail);
        InventoryThresholdController* c = loaded();
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Inventory Threshold"));
        QCOMPARE(Snackbar::latestMessage(), QStringLiteral("Failed to load settings: 500"));
        QCOMPARE(c->threshold(), 5);
        // A failed read must not lock the form: the default 5 can still be changed and saved.
        QVERIFY(c->canSave());
    }

    // What a save ends with, by the answer.
    void save_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("threshold");
        QTest::addColumn<QString>("message");
        // save() chooses 3 before sending, so a 4 afterwards can only come from the answer: the
        // server has the last word on what was stored.
        QTest::newRow("answer's 4")
            << 200
            << QByteArray(
                   R"({"status":"success","message":"Stored","setting":{"low_stock_threshold":4}})")
            << 4 << "Stored";
        QTest::newRow("no setting: the choice stays")
            << 200 << QByteArray(R"({"status":"success"})") << 3 << "Saved successfully";
        // A message of blanks counts as none, and an empty setting leaves the choice at 3.
        QTest::newRow("blank message")
            << 200 << QByteArray(R"({"status":"success","message":"   ","setting":{}})") << 3
            << "Saved successfully";
        // The list grows on a save as it does on a read, so 20 can be shown as chosen.
        QTest::newRow("answer's 20 joins")
            << 200 << QByteArray(R"({"status":"success","setting":{"low_stock_threshold":20}})")
            << 20 << "Saved successfully";
        QTest::newRow("refused: the choice stays")
            << 422 << QByteArray(R"({"message":"Too low"})") << 3 << "Too low";
    }
    void save() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, threshold);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        InventoryThresholdController* c = loaded();
        // Set after the read has ended, which would otherwise replace the choice.
        c->setThreshold(3);
        c->setNotifyManager(true);
        env.server()->override("PUT", "/api/updateSetting", raw(status, body));
        awaitTask(c->save());
        // Only the threshold goes: the "Notify" choices are not sent.
        QCOMPARE(env.server()->requests().last().body, QByteArray(R"({"low_stock_threshold":3})"));
        QCOMPARE(c->threshold(), threshold);
        QVERIFY(c->thresholdOptions().contains(threshold));
        QCOMPARE(Snackbar::latestMessage(), message);
        QVERIFY(c->notifyManager());
        QVERIFY(!c->isSaving());
    }

    void aServerValueStaysAChoice() {
        TestEnv env(true);
        env.server()->override(
            "GET", "/api/settings",
            raw(200, R"({"status":"success","setting":{"low_stock_threshold":15}})"));
        env.signInAs(DemoState::kAdminEmail);
        InventoryThresholdController* c = loaded();
        // Moving away from 15 must not remove it from the list, or the user could not go back to
        // the value the server had.
        c->setThreshold(2);
        awaitTask(c->save());
        QCOMPARE(c->threshold(), 2);
        QVERIFY(c->thresholdOptions().contains(15));
    }

    // No save while loading or saving: the second press sends nothing.
    void oneSaveAtATime() {
        TestEnv env(true);
        AnswerGate gate;
        // Keeps the first read open, so the controller is still loading when the first save is
        // tried.
        env.server()->override("GET", "/api/settings", gate.hold([](const DevRequest&, DemoState&) {
            return DevResponse::json(
                200, QJsonObject{{"status", "success"}, {"setting", QJsonObject{}}});
        }));
        env.signInAs(DemoState::kAdminEmail);
        auto* c = InventoryThresholdController::findOrRegister();
        QVERIFY(c->isLoading() && !c->canSave());
        awaitTask(c->save());  // returns at once
        gate.release();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QCoro::Task<void> first = c->save();
        // Called before the first is awaited: that one has already marked the controller as
        // saving, so this one ends without a request.
        QCoro::Task<void> second = c->save();
        awaitTask(std::move(first));
        awaitTask(std::move(second));
        int puts = 0;
        // Adds 1 for a PUT and 0 for the rest, since the log also holds the settings read.
        for (const LoggedRequest& r : env.server()->requests()) puts += r.method == "PUT";
        QCOMPARE(puts, 1);
    }
};

}  // namespace tst_inventory_threshold_controller

OVRA_TEST_MAIN(tst_inventory_threshold_controller::TestInventoryThresholdController)
#include "tst_inventory_threshold_controller.moc"
