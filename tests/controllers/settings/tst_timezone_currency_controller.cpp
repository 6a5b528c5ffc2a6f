/*
 * Tests how a TimezoneCurrencyController takes its zone, currency and symbol from the settings
 * record, shows them and saves them. Registering the controller starts its load at once, so a test
 * that replaces the settings answer or the zone database does so before it asks for the
 * controller. A save is judged by the request the server logged, by the snackbar message and by
 * the state left in the controller. The zone database set through TimeZones outlives a single
 * test, so it is put back after each one. AnswerGate holds answers back where a test must look at
 * the controller while requests are still open.
 */
#include "controllers/settings/timezone_currency_controller.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "platform/widgets/snackbar.h"
#include "services/time_zones.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QtTest>

#include <atomic>

namespace tst_timezone_currency_controller {

namespace {
// Ignores the request and the demo state, so both reads that a load sends to this path get the
// same record. The record is captured by copy because the handler runs after this call has
// returned.
DevServer::Handler settingsAnswer(const QJsonObject& setting) {
    return [setting](const DevRequest&, DemoState&) {
        return DevResponse::json(200, QJsonObject{{"status", "success"}, {"setting", setting}});
    };
}

// Built from the controller's own table, so the databases made from it follow a change of the
// table. The counts 30, 28 and 29 in the rows below are written out and must be changed by hand
// when a zone is added or removed.
QList<QByteArray> zoneTableIds() {
    QList<QByteArray> ids;
    for (const auto& zone : TimezoneCurrencyController::zones()) ids << zone.id.toUtf8();
    return ids;
}

// A controller registered and loaded.
TimezoneCurrencyController* loaded() {
    // The load is already running when findOrRegister() returns, so the wait cannot end before the
    // load has begun. Sign in and set overrides before calling this.
    auto* c = TimezoneCurrencyController::findOrRegister();
    waitUntil([c] { return !c->isLoading(); });
    return c;
}

// Gives noon UTC of the day, a fixed instant, so that an expected offset depends on the season
// chosen by the row and not on the day the test runs.
QDateTime utc(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::UTC);
}
}  // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus "_data". Every test makes its own TestEnv, and findOrRegister() is called only while that
// one exists.
class TestTimezoneCurrencyController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every row, also after a failed one. Without it the ids set by one
    // row would still be in force for the next row that expects the system's database.
    void cleanup() { TimeZones::setIdsForTests(std::nullopt); }

    // The zones offered are the table's that the database knows, in table order.
    void zonesOffered_data() {
        // Since an empty list stands for the system's database, a row cannot ask for a database
        // without ids; "none of them" uses a single id from outside the table instead.
        QTest::addColumn<QList<QByteArray>>("database");  // empty: the system's
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("selected");
        QList<QByteArray> canonical = zoneTableIds();
        // Two ids of the table go and one that is not offered comes in: 30 - 2 = 28. Etc/UTC does
        // not raise the count, because a zone has to be in the table as well as in the database.
        canonical.removeAll("Africa/Accra");
        canonical.removeAll("Europe/Amsterdam");
        canonical << "Etc/UTC";
        QList<QByteArray> noLagos = zoneTableIds();
        noLagos.removeAll("Africa/Lagos");
        QTest::newRow("the system's: all 30") << QList<QByteArray>{} << 30 << "Africa/Lagos"
                                              << "Africa/Lagos";
        QTest::newRow("canonical names only: 28") << canonical << 28 << "Africa/Lagos"
                                                  << "Africa/Lagos";
        // With Africa/Lagos gone the start's choice moves to the first zone that is left, so the
        // list and the selection both begin with Africa/Accra.
        QTest::newRow("without Lagos: the first known") << noLagos << 29 << "Africa/Accra"
                                                        << "Africa/Accra";
        // With nothing to offer, the selection still falls back to Africa/Lagos, so it is never
        // empty here even though the list is.
        QTest::newRow("none of them") << QList<QByteArray>{"Antarctica/Troll"} << 0 << ""
                                      << "Africa/Lagos";
    }
    void zonesOffered() {
        QFETCH(QList<QByteArray>, database);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, selected);
        TestEnv env(true);
        // Must come before the controller is registered, as both the offered list and the first
        // selection depend on the ids known by then.
        if (!database.isEmpty()) TimeZones::setIdsForTests(database);
        // The record holds no zone: the start's choice stays.
        env.server()->override("GET", "/api/settings", settingsAnswer({}));
        env.signInAs(DemoState::kAdminEmail);
        TimezoneCurrencyController* c = loaded();
        QCOMPARE(c->timezoneIds().size(), count);
        // value(0) gives an empty string for an empty list, where at(0) would assert; the "none of
        // them" row relies on this.
        QCOMPARE(c->timezoneIds().value(0), first);
        QCOMPARE(c->selectedTimezoneId(), selected);
        // The database does not know the selected zone in this row, so the label has no offset and
        // no zone name and is just the id.
        if (count == 0)
            QCOMPARE(TimezoneCurrencyController::buildTimezoneLabel(selected),
                     QStringLiteral("Africa/Lagos"));
        // The empty record names no currency either, so these are the values the controller starts
        // with.
        QCOMPARE(c->currencyCode(), QStringLiteral("NGN"));
        QCOMPARE(c->currencySymbol(), QStringLiteral("\u20A6"));
    }

    void labels_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<QString>("label");
        QTest::newRow("Lagos") << "Africa/Lagos" << utc(2025, 1, 15)
                               << "(GMT +01:00) West Africa Time - Lagos";
        QTest::newRow("Kolkata, half hour")
            << "Asia/Kolkata" << utc(2025, 1, 15) << "(GMT +05:30) India Standard Time - Kolkata";
        // The two New York rows differ only in the instant: the offset goes from -05:00 to -04:00
        // while the name stays "Eastern Time".
        QTest::newRow("New York, January")
            << "America/New_York" << utc(2025, 1, 15) << "(GMT -05:00) Eastern Time - New York";
        QTest::newRow("New York, July")
            << "America/New_York" << utc(2025, 7, 15) << "(GMT -04:00) Eastern Time - New York";
        QTest::newRow("London, January")
            << "Europe/London" << utc(2025, 1, 15) << "(GMT +00:00) Greenwich Mean Time - London";
        // The name belongs to the zone and not to the season, so in July the label pairs +01:00
        // with "Greenwich Mean Time".
        QTest::newRow("London, July")
            << "Europe/London" << utc(2025, 7, 15) << "(GMT +01:00) Greenwich Mean Time - London";
        QTest::newRow("central European city") << "Europe/Amsterdam" << utc(2025, 1, 15)
                                               << "(GMT +01:00) Central European Time - Amsterdam";
        // A known zone without a name of its own shows its id with the underscore turned into a
        // blank. The offset is negative with a half hour, so the sign must stand once in front:
        // -03:30.
        QTest::newRow("St John's, minus half hour")
            << "America/St_Johns" << utc(2025, 1, 15) << "(GMT -03:30) America/St Johns";
        // Here no city follows the name, unlike in the other named zones.
        QTest::newRow("UTC") << "UTC" << utc(2025, 1, 15)
                             << "(GMT +00:00) Coordinated Universal Time";
        // Without a known zone there is no offset to show, so the whole "(GMT ...)" part is left
        // out rather than shown as +00:00.
        QTest::newRow("unknown zone")
            << "Mars/Olympus_Mons" << utc(2025, 1, 15) << "Mars/Olympus Mons";
    }
    void labels() {
        QFETCH(QString, id);
        QFETCH(QDateTime, at);
        QFETCH(QString, label);
        QCOMPARE(TimezoneCurrencyController::buildTimezoneLabel(id, at), label);
    }

    // What the load takes from the record.
    void loadRules_data() {
        QTest::addColumn<QJsonObject>("setting");
        QTest::addColumn<QList<QByteArray>>("database");  // empty: the system's
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("zone");
        const QString naira = QStringLiteral("\u20A6");
        // Holds Etc/UTC but not the plain id "UTC", to show that the one does not stand in for the
        // other.
        QList<QByteArray> noLinks = zoneTableIds();
        noLinks << "Etc/UTC";
        QTest::newRow("code wins over symbol")
            << QJsonObject{{"currency_code", "USD"}, {"currency_symbol", naira}}
            << QList<QByteArray>{} << "USD"
            << "$"
            << "Africa/Lagos";
        // A symbol can belong to more than one currency; the first match in table order decides,
        // which makes "$" mean USD.
        QTest::newRow("no code, $: the first $")
            << QJsonObject{{"currency_code", ""}, {"currency_symbol", "$"}} << QList<QByteArray>{}
            << "USD"
            << "$"
            << "Africa/Lagos";
        QTest::newRow("no code, KSh")
            << QJsonObject{{"currency_symbol", "KSh"}} << QList<QByteArray>{} << "KES"
            << "KSh"
            << "Africa/Lagos";
        // Neither a code nor a known symbol: the pair NGN and naira stays whole, and "Ft" is not
        // shown beside a code it does not belong to.
        QTest::newRow("no code, unknown symbol")
            << QJsonObject{{"currency_symbol", "Ft"}} << QList<QByteArray>{} << "NGN" << naira
            << "Africa/Lagos";
        // The table has no symbol for JPY, so the one sent by the server is the only source and
        // has to be kept.
        QTest::newRow("code not in the table keeps the server's symbol")
            << QJsonObject{{"currency_code", "JPY"}, {"currency_symbol", QStringLiteral("\u00A5")}}
            << QList<QByteArray>{} << "JPY" << QStringLiteral("\u00A5") << "Africa/Lagos";
        // Blanks around the value and its case are ignored for UTC. Other ids must match exactly,
        // as the "africa/lagos" row shows.
        QTest::newRow("\" utc \" read as UTC")
            << QJsonObject{{"timezone", " utc "}} << QList<QByteArray>{} << "NGN" << naira << "UTC";
        QTest::newRow("\" utc \", no UTC in the database")
            << QJsonObject{{"timezone", " utc "}} << noLinks << "NGN" << naira << "Africa/Lagos";
        // A stored zone only has to be known to the database. It is selected although the list of
        // choices does not offer it.
        QTest::newRow("known zone outside the list")
            << QJsonObject{{"timezone", "Asia/Seoul"}} << QList<QByteArray>{} << "NGN" << naira
            << "Asia/Seoul";
        QTest::newRow("wrong case is not known")
            << QJsonObject{{"timezone", "africa/lagos"}} << QList<QByteArray>{} << "NGN" << naira
            << "Africa/Lagos";
        QTest::newRow("empty record")
            << QJsonObject{} << QList<QByteArray>{} << "NGN" << naira << "Africa/Lagos";
    }
    void loadRules() {
        QFETCH(QJsonObject, setting);
        QFETCH(QList<QByteArray>, database);
        QFETCH(QString, code);
        QFETCH(QString, symbol);
        QFETCH(QString, zone);
        TestEnv env(true);
        // Set before sign-in and load, because the stored zone is checked against these ids when
        // the record is read.
        if (!database.isEmpty()) TimeZones::setIdsForTests(database);
        env.server()->override("GET", "/api/settings", settingsAnswer(setting));
        env.signInAs(DemoState::kAdminEmail);
        TimezoneCurrencyController* c = loaded();
        QCOMPARE(c->currencyCode(), code);
        QCOMPARE(c->currencySymbol(), symbol);
        QCOMPARE(c->selectedTimezoneId(), zone);
    }

    // The second business keeps its own currency and symbol through a save.
    void secondBusinessSavesItsOwnSymbol() {
        // No override here: the demo state's own record for the second business answers the load,
        // with a currency that is outside the table.
        TestEnv env(true);
        env.signInAs(DemoState::kOtherAdminEmail);
        TimezoneCurrencyController* c = loaded();
        QCOMPARE(c->currencyCode(), QStringLiteral("JPY"));
        QCOMPARE(c->currencySymbol(), QStringLiteral("\u00A5"));
        QCOMPARE(c->selectedTimezoneId(), QStringLiteral("UTC"));
        awaitTask(c->saveCurrency());
        // QJsonObject writes its keys in sorted order, so the body can be compared byte for byte.
        // The symbol goes out as UTF-8 and is the one kept from the load, since the table could
        // not supply it.
        QCOMPARE(env.server()->requests().last().body,
                 QStringLiteral(R"({"currency_code":"JPY","currency_symbol":"¥"})").toUtf8());
        QCOMPARE(c->currencySymbol(), QStringLiteral("\u00A5"));
    }

    // Both reads run together; one failure is told once, after both, and nothing is applied.
    void oneFailedReadAppliesNothing() {
        TestEnv env(true);
        // Raised by the handler while the test's wait reads it, hence atomic. The post-increment
        // gives 0 to exactly one request, so exactly one of the two reads fails.
        std::atomic<int> calls = 0;
        AnswerGate gate;
        // This answer succeeds and carries Asia/Tokyo, a zone that differs from the start's
        // choice, so applying it by mistake would show in the last check.
        const DevServer::Handler later = gate.hold([](const DevRequest&, DemoState&) {
            return DevResponse::json(
                200, QJsonObject{{"status", "success"},
                                 {"setting", QJsonObject{{"timezone", "Asia/Tokyo"}}}});
        });
        env.server()->override("GET", "/api/settings",
                               [&calls, later](const DevRequest& r, DemoState& s) {
                                   // Whichever read arrives first fails; the other is answered once
                                   // the test lets it go.
                                   if (calls++ == 0)
                                       return DevResponse::raw(503, "busy", "text/plain");
                                   return later(r, s);
                               });
        env.signInAs(DemoState::kAdminEmail);
        auto* c = TimezoneCurrencyController::findOrRegister();
        QVERIFY(c->isLoading());
        QVERIFY(waitUntil([&calls] { return calls == 2; }));
        // One read has been answered with 503 and the other is still held, so the load must not
        // count as finished yet.
        QVERIFY(c->isLoading());
        gate.release();
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QCOMPARE(Snackbar::latestTitle(), QStringLiteral("Settings"));
        const QString message = Snackbar::latestMessage();
        // Each read has its own message, and which of them arrives first is not fixed, so either
        // text is right.
        QVERIFY2(message == "Failed to load settings: 503" ||
                     message == "Failed to load timezone settings: 503",
                 qPrintable(message));
        QCOMPARE(c->selectedTimezoneId(), QStringLiteral("Africa/Lagos"));
    }

    void saves_data() {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("zone");
        QTest::newRow("zone kept from the answer")
            << "timezone"
            << QByteArray(
                   R"({"status":"success","message":"Saved zone","setting":{"timezone":"Asia/Dubai"}})")
            << "Saved zone"
            << "Asia/Dubai";
        // With no "message" in the answer the controller uses its own text; the next row sends an
        // empty one, which is shown as it is. A missing and an empty message are therefore
        // different cases.
        QTest::newRow("empty answer zone keeps the sent one")
            << "timezone" << QByteArray(R"({"status":"success","setting":{"timezone":""}})")
            << "Timezone updated successfully"
            << "Asia/Tokyo";
        QTest::newRow("empty message shown empty")
            << "timezone" << QByteArray(R"({"status":"success","message":"","setting":{}})") << ""
            << "Asia/Tokyo";
        // The refusal does not undo the choice: Asia/Tokyo was set before the save and stays
        // selected.
        QTest::newRow("refused: the zone stays")
            << "timezone" << QByteArray(R"({"message":"Zone not allowed"})") << "Zone not allowed"
            << "Asia/Tokyo";
    }
    void saves() {
        QFETCH(QString, which);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(QString, zone);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        TimezoneCurrencyController* c = loaded();
        c->setTimezoneId(QStringLiteral("Asia/Tokyo"));
        c->setTimezoneId(std::nullopt);  // nothing to choose: ignored
        // The status follows from the body: any answer holding the word "success" is sent with
        // 200, the others with 422. A new refused row must not have that word anywhere in its
        // text.
        const int status = answer.contains("success") ? 200 : 422;
        env.server()->override("PUT", "/api/updateSetting",
                               [status, answer](const DevRequest&, DemoState&) {
                                   return DevResponse::raw(status, answer, "application/json");
                               });
        awaitTask(c->saveTimezone());
        // Only the zone is sent; the currency fields are left out of a zone save.
        QCOMPARE(env.server()->requests().last().body, QByteArray(R"({"timezone":"Asia/Tokyo"})"));
        QCOMPARE(Snackbar::latestMessage(), message);
        QCOMPARE(c->selectedTimezoneId(), zone);
        QVERIFY(!c->isSavingTimezone());
    }

    // Each save runs once at a time; the two may run together.
    void savesAreSingleFlight() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        TimezoneCurrencyController* c = loaded();
        // Drops the requests of sign-in and load, so that the count at the end covers the saves
        // alone.
        env.server()->clearLog();
        AnswerGate gate;
        env.server()->override(
            "PUT", "/api/updateSetting", gate.hold([](const DevRequest& r, DemoState&) {
                // Sends the saved fields back as the new setting, so one handler can answer both
                // the currency save and the zone save.
                return DevResponse::json(200,
                                         QJsonObject{{"status", "success"}, {"setting", r.json()}});
            }));
        c->setCurrencyCode(QStringLiteral("GBP"));
        // The symbol follows the code at once, before anything is saved.
        QCOMPARE(c->currencySymbol(), QStringLiteral("\u00A3"));
        QCoro::Task<void> first = c->saveCurrency();
        // The second call finds a currency save still open and ends without a request of its own.
        // The zone save has a separate flag and is not held up by it.
        QCoro::Task<void> twice = c->saveCurrency();
        QCoro::Task<void> zone = c->saveTimezone();
        QVERIFY(c->isSavingCurrency() && c->isSavingTimezone());
        // Released only after the flags were checked, as both saves must still be open at that
        // point. Two answers are enough for three tasks.
        gate.release(2);
        awaitTask(std::move(first));
        awaitTask(std::move(twice));
        awaitTask(std::move(zone));
        QCOMPARE(env.server()->requests().size(), 2);
        QCOMPARE(c->currencyCode(), QStringLiteral("GBP"));
    }

    void sectionsOpenOneAtATime() {
        TestEnv env;
        // Made directly and not registered, as the open sections need neither a signed-in user nor
        // a loaded record. The currency section starts open.
        TimezoneCurrencyController c;
        QVERIFY(c.isCurrencyExpanded() && !c.isTimezoneExpanded());
        c.toggleTimezone();
        QVERIFY(c.isTimezoneExpanded() && !c.isCurrencyExpanded());
        // Toggling the open section closes it without opening the other, so both can be closed but
        // never both open.
        c.toggleTimezone();
        QVERIFY(!c.isTimezoneExpanded() && !c.isCurrencyExpanded());
        c.toggleCurrency();
        QVERIFY(c.isCurrencyExpanded() && !c.isTimezoneExpanded());
    }
};

}  // namespace tst_timezone_currency_controller

// The .moc include after this line is needed because the Q_OBJECT class is declared in a source
// file; it has to follow the class.
OVRA_TEST_MAIN(tst_timezone_currency_controller::TestTimezoneCurrencyController)
#include "tst_timezone_currency_controller.moc"
