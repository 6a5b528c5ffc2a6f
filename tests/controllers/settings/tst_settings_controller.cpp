/*
 * Checks the controller of the settings page: its tabs, the business profile it reads and updates,
 * and what happens to that profile when another user signs in. Registration starts the first read,
 * so registered() waits for it before a test changes the server's answers or clears its log. An
 * update is a write followed by a fresh read, and a failure in either leaves the shown profile
 * alone. The session decides whose profile is held: an answer belonging to an earlier one must not
 * reach the controller.
 */
#include "controllers/settings/settings_controller.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "services/auth_service.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/server_answers.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QSignalSpy>
#include <QtTest>

namespace tst_settings_controller {

using namespace ServerAnswers;

namespace {
// Matches method and path exactly, so reads and writes of the same path are counted apart.
int requestsTo(DevServer& server, const QString& method, const QString& path) {
    int n = 0;
    for (const LoggedRequest& r : server.requests())
        if (r.method == method && r.path == path) ++n;
    return n;
}

// The profile read started at registration, finished.
SettingsController* registered() {
    SettingsController* c = SettingsController::findOrRegister();
    waitUntil([c] { return !c->isLoading(); });
    return c;
}
}  // namespace

class TestSettingsController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void registrationReadsTheProfileOnce() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        SettingsController* c = SettingsController::findOrRegister();
        // The read is under way as soon as the controller is registered, and until it ends the
        // profile is the initial one, not an empty result from the server.
        QVERIFY(c->isLoading());
        QCOMPARE(c->profile(), BusinessProfile::initial());
        QVERIFY(waitUntil([c] { return !c->isLoading(); }));
        QCOMPARE(c->profile().businessName, QStringLiteral("Adaeze Provisions"));
        QCOMPARE(c->errorMessage(), QString());
        // Found again, not read again.
        QCOMPARE(SettingsController::findOrRegister(), c);
        // Counted after the second findOrRegister(), so a repeated read at that point would show
        // here.
        QCOMPARE(requestsTo(*env.server(), "GET", "/api/userdetails"), 1);
    }

    void tabs() {
        TestEnv env;
        SettingsController c;
        QSignalSpy changed(&c, &SettingsController::selectedTabChanged);
        QCOMPARE(c.selectedTab(), SettingsTab::businessProfile);
        c.setTab(SettingsTab::businessProfile);
        // Choosing the tab already open emits nothing; only a real change does, as the count of 1
        // below shows.
        QCOMPARE(changed.count(), 0);
        c.setTab(SettingsTab::inventoryThreshold);
        QCOMPARE(changed.count(), 1);
        QStringList labels;
        // The labels are gathered in the order of tabs(), so this fixes the order as well as the
        // wording.
        for (SettingsTab tab : SettingsController::tabs()) labels << SettingsController::label(tab);
        QCOMPARE(labels,
                 (QStringList{"Business Profile", "Product Category", "Timezone & Currency Setup",
                              "Change Password", "Inventory Threshold"}));
    }

    // A failed read keeps the profile shown before; an empty message shows no error.
    void readFailures_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        // The leading "Exception: " is cut from what the user sees.
        QTest::newRow("message") << QByteArray(R"({"message": "Exception: Database down"})")
                                 << "Database down";
        QTest::newRow("blank message") << QByteArray(R"({"message": "  "})") << "";
    }
    void readFailures() {
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // The first read has to succeed before the override goes in; otherwise there would be no
        // profile whose survival could be checked.
        SettingsController* c = registered();
        const BusinessProfile before = c->profile();
        env.server()->override("GET", "/api/userdetails", raw(500, body));
        awaitTask(c->fetchBusinessProfile());
        QCOMPARE(c->errorMessage(), error);
        QCOMPARE(c->profile(), before);
        QVERIFY(!c->isLoading());
    }

    void updateWritesAndReadsBack() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        SettingsController* c = registered();
        // Drops the registration's read from the log, so that exactly the write and the read after
        // it remain.
        env.server()->clearLog();
        QSignalSpy changed(c, &SettingsController::profileChanged);
        awaitTask(
            c->updateBusinessProfile("Fashion", "Shop@Mail.NG", "New Name", std::nullopt, "0809"));
        QCOMPARE(c->profile().businessName, QStringLiteral("New Name"));
        QCOMPARE(c->profile().businessEmail, QStringLiteral("shop@mail.ng"));
        QCOMPARE(c->profile().businessCategory, QStringLiteral("Fashion"));
        QVERIFY(!c->isLoading() && c->errorMessage().isEmpty());
        const QList<LoggedRequest> log = env.server()->requests();
        QCOMPARE(log.size(), 2);
        QCOMPARE(log.at(0).path, QStringLiteral("/api/updateUser"));
        QCOMPARE(log.at(1).path, QStringLiteral("/api/userdetails"));
        // A lower bound on purpose: the number of notifications may grow, but the update has to be
        // announced more than once.
        QVERIFY(changed.count() >= 2);
    }

    // Either step failing keeps the profile, records the message and hands the failure on.
    void updateFailures_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        QTest::newRow("the write") << "POST"
                                   << "/api/updateUser"
                                   << "Exception: Email taken";
        // Here the write goes through and only the read fails, so the server holds the new profile
        // while the controller still shows the old one.
        QTest::newRow("the read after it") << "GET"
                                           << "/api/userdetails"
                                           << "Read failed";
        QTest::newRow("prefix only in the middle is kept") << "POST"
                                                           << "/api/updateUser"
                                                           << "SocketException: Exception: reset";
    }
    void updateFailures() {
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, message);
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        SettingsController* c = registered();
        const BusinessProfile before = c->profile();
        env.server()->override(
            method, path, raw(422, QJsonDocument(QJsonObject{{"message", message}}).toJson()));
        // Stays empty if nothing is thrown, and the comparison below then fails, so a swallowed
        // error is noticed.
        QString thrown;
        try {
            awaitTask(c->updateBusinessProfile("Retail", "a@b.co", "Name", std::nullopt, ""));
        } catch (const AppError& e) {
            thrown = e.message();
        }
        QCOMPARE(thrown, message);
        // The caller gets the message whole, while the stored one loses a leading "Exception: ",
        // which is 11 characters: "Exception: Email taken" becomes "Email taken".
        // "SocketException: Exception: reset" does not start with it and stays as it is.
        QCOMPARE(c->errorMessage(), message.startsWith("Exception: ") ? message.mid(11) : message);
        QCOMPARE(c->profile(), before);
        QVERIFY(!c->isLoading());
    }

    // Another business signing in never sees this one's profile: it is dropped and read anew,
    // and an answer asked for by the previous session is dropped. The same business signing in
    // again keeps it and reads nothing.
    void anotherCompanySigningInReloads() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        SettingsController* c = registered();
        QCOMPARE(c->profile().businessName, QStringLiteral("Adaeze Provisions"));
        const QString other = DemoState::kOtherAdminEmail;

        // Cleared before signing out, so the loop below sees only what the second sign-in of the
        // same business causes.
        env.server()->clearLog();
        env.auth().logoutLocal();
        env.signInAs(DemoState::kAdminEmail);
        QCOMPARE(c->profile().businessName, QStringLiteral("Adaeze Provisions"));
        QVERIFY(!c->isLoading());
        for (const LoggedRequest& r : env.server()->requests())
            QVERIFY(r.path != QStringLiteral("/api/userdetails"));

        // A read of the first business is still on its way when the session changes.
        AnswerGate gate;
        // The answer for the first business, kept back until the gate opens; its name differs from
        // both real ones, so it would be recognised if it got through.
        const DevServer::Handler late = gate.hold([](const DevRequest&, DemoState&) {
            return DevResponse::json(
                200, QJsonObject{{"user", QJsonObject{{"businessName", "Stale Shop"}}}});
        });
        env.server()->override(
            "GET", "/api/userdetails", [late](const DevRequest& r, DemoState& s) {
                // Answers by who is asking: the first business waits at the gate, the other is
                // served at once. One override can therefore cover both sessions.
                const DemoUser* u = s.userFor(r);
                if (u && u->companyId() == DemoState::kDemoCompanyId) return late(r, s);
                return DevResponse::json(
                    200, QJsonObject{{"user", QJsonObject{{"businessName", "Sakura Mart"},
                                                          {"businessCategory", "Fashion"}}}});
            });
        // Started before signing out so that it belongs to the first session, and not awaited,
        // since its answer is held.
        QCoro::Task<void> stale = c->fetchBusinessProfile();
        env.auth().logoutLocal();
        env.signInAs(other);
        QVERIFY(waitUntil(
            [c] { return !c->isLoading() && c->profile().businessName == "Sakura Mart"; }));
        // Opened only once the new profile is in place, so the old answer arrives last, when it
        // could do the most harm by overwriting it.
        gate.release();
        QVERIFY(droppedWithSession(std::move(stale)));
        QCOMPARE(c->profile().businessName, QStringLiteral("Sakura Mart"));
        QCOMPARE(c->profile().businessCategory, QStringLiteral("Fashion"));
        // The dropped read must not leave the controller looking busy in the new session either.
        QVERIFY(!c->isLoading());
    }
};

}  // namespace tst_settings_controller

OVRA_TEST_MAIN(tst_settings_controller::TestSettingsController)
#include "tst_settings_controller.moc"
