/*
 * Checks how ContactSupportController loads the support phone and e-mail, how its list of
 * questions opens and closes, and which texts are built in. The contact rows replace the settings
 * answer on a local server, start the load by hand and compare both the values shown and the
 * number of requests sent. The last test goes through the binding and the registry instead, where
 * the first lookup creates the controller and starts the load. A user has to be signed in before a
 * load, or it ends without sending anything.
 */
#include "bindings/contact_support_binding.h"
#include "controllers/contact_support/contact_support_controller.h"
#include "dev_server.h"
#include "platform/registry.h"
#include "repo/systemsettings/systems_setting_repo.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QtTest>

namespace tst_contact_support_controller {

using namespace Qt::Literals::StringLiterals;

namespace {
// A negative status drops the connection instead of answering. The lambda captures status and body
// by value, because the server calls it after this function has returned.
DevServer::Handler settingsAnswer(int status, const QByteArray& body) {
    return [status, body](const DevRequest&, DemoState&) {
        return status < 0 ? DevResponse::dropped()
                          : DevResponse::raw(status, body, u"application/json"_s);
    };
}

// Turns the open flags into words, so that a failed comparison is readable and covers the whole
// list at once.
QStringList openStates(const ContactSupportController& c) {
    QStringList states;
    for (const FaqItem& item : c.faqs()) states << (item.isOpen ? u"open"_s : u"closed"_s);
    return states;
}
}  // namespace

class TestContactSupportController : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void contacts_data() {
        QTest::addColumn<int>("status");  // 0: no token; -1: the connection is dropped
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("email");
        const QString none = u"Not available"_s;
        QTest::newRow("texts, trimmed")
            << 200
            << QByteArray(
                   R"({"system_settings":{"supportphonenumber":"  0800 123  ","supportemail":" help@ovra.ng "}})")
            << "0800 123"
            << "help@ovra.ng";
        // The number has 13 digits and must appear in full, without an exponent or a decimal
        // point. An empty address is treated like a missing one.
        QTest::newRow("a number by its digits; an empty address")
            << 200
            << QByteArray(
                   R"({"system_settings":{"supportphonenumber":2348001234567,"supportemail":""}})")
            << "2348001234567" << none;
        QTest::newRow("blank and null")
            << 200
            << QByteArray(R"({"system_settings":{"supportphonenumber":"   ","supportemail":null}})")
            << none << none;
        QTest::newRow("missing keys")
            << 200 << QByteArray(R"({"system_settings":{"app_name":"Ovra"}})") << none << none;
        QTest::newRow("only the phone number")
            << 200 << QByteArray(R"({"system_settings":{"supportphonenumber":"0700"}})") << "0700"
            << none;
        QTest::newRow("no settings in a 200 answer")
            << 200 << QByteArray(R"({"status":"success"})") << none << none;
        // The body holds usable contacts, yet they are ignored because the status is not 200.
        QTest::newRow("any other status")
            << 404
            << QByteArray(R"({"system_settings":{"supportphonenumber":"1","supportemail":"a@b"}})")
            << none << none;
        QTest::newRow("not JSON") << 200 << QByteArray("oops") << none << none;
        QTest::newRow("no token") << 0 << QByteArray() << none << none;
        QTest::newRow("connection dropped") << -1 << QByteArray() << none << none;
    }
    void contacts() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, phone);
        QFETCH(QString, email);
        TestEnv env(true);
        // Status 0 skips the sign-in, which is what leaves that row without a token.
        if (status != 0) env.signInAs(DemoState::kAdminEmail);
        env.server()->override(u"GET"_s, u"/api/system-settings"_s, settingsAnswer(status, body));
        ContactSupportController c;
        // Both texts are empty until a load has ended; "Not available" is the result of a load and
        // not the starting value.
        QVERIFY(c.supportPhone().isEmpty() && c.supportEmail().isEmpty() && !c.isLoading());
        QVERIFY(env.server()->requests().isEmpty());  // made, not started
        // The load starts at the call and not when it is awaited, so isLoading() can be checked in
        // between.
        auto load = c.loadSupportContacts();
        QCOMPARE(c.isLoading(), status != 0);  // without a token it fails before any waiting
        awaitTask(std::move(load));
        QVERIFY(!c.isLoading());
        QCOMPARE(c.supportPhone(), phone);
        QCOMPARE(c.supportEmail(), email);
        const qsizetype sent = env.server()->requests().size();
        if (status < 0) {
            // Qt sends a read once more on a new connection when the one it used closes before
            // anything was read (whether it does depends on how far it had got when the close
            // came): the controller itself asks once.
            QVERIFY2(sent == 1 || sent == 2, qPrintable(QString::number(sent)));
        } else {
            // Without a token not even one request may leave, although an answer is set up for it.
            QCOMPARE(sent, status == 0 ? 0 : 1);
        }
    }

    void openOnly_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("states");
        QTest::newRow("the third")
            << 2 << QStringList{"closed", "closed", "open", "closed", "closed"};
        // Opening is not a toggle: choosing the question that is already open must not close it.
        QTest::newRow("the open one stays open")
            << 0 << QStringList{"open", "closed", "closed", "closed", "closed"};
        // An index outside 0 to 4 is allowed and matches no question, so every one ends up closed.
        QTest::newRow("below the list closes all") << -1 << QStringList(5, u"closed"_s);
        QTest::newRow("past the list closes all") << 5 << QStringList(5, u"closed"_s);
    }
    void openOnly() {
        QFETCH(int, index);
        QFETCH(QStringList, states);
        TestEnv env;
        ContactSupportController c;
        QCOMPARE(openStates(c), (QStringList{"open", "closed", "closed", "closed", "closed"}));
        // Attached after construction, so only the signals of the openOnly() call are counted.
        QSignalSpy spy(&c, &ContactSupportController::faqsChanged);
        c.openOnly(index);
        QCOMPARE(openStates(c), states);
        // Five items and the final signal make six. The count is the same when no state changes,
        // as in the row with index 0.
        QCOMPARE(spy.count(), 6);  // after each item, and once at the end
        // Only the open flags may change; the wording and order must still match the built-in
        // list.
        for (qsizetype i = 0; i < c.faqs().size(); ++i) {
            QCOMPARE(c.faqs()[i].question, ContactSupportController::builtInFaqs()[i].question);
            QCOMPARE(c.faqs()[i].answer, ContactSupportController::builtInFaqs()[i].answer);
        }
    }

    void builtInTexts() {
        TestEnv env;
        ContactSupportController c;
        QCOMPARE(c.faqs().size(), 5);
        QCOMPARE(c.faqs()[2].question, u"How can I track my order?"_s);
        QVERIFY(
            c.faqs()[0].answer.contains(u"My Orders → Refunds. Refunds take 5–7 business days"_s));
        QVERIFY(c.faqs()[4].answer.contains(u"If it’s already processed"_s));
        const PolicyDoc policy = c.privacyPolicyDummy();
        // Two separate calls must compare equal, so the text may not vary between calls.
        QCOMPARE(policy, c.privacyPolicyDummy());
        QCOMPARE(policy.title, u"Ovra Privacy Policy"_s);
        QCOMPARE(c.TermsConditiondummy().title, u"Ovra Terms & Conditions"_s);
        QCOMPARE(policy.body, c.TermsConditiondummy().body);
        // Three copies of the passage with nothing between them.
        QCOMPARE(policy.body.count(u"Lorem ipsum"_s), 3);
        // Three copies set end to end have two joins, and a separator between them would make this
        // count 0.
        QCOMPARE(policy.body.count(u"laborum.Lorem"_s), 2);
        QVERIFY(policy.body.endsWith(u"id est laborum."_s));
        QVERIFY(!policy.body.contains(u'\n'));
    }

    // The binding registers a maker only; the controller is made, and loads, at its first
    // lookup, and an earlier registration stays.
    void bindingRegistersLazily() {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        ContactSupportBinding().dependencies();
        QVERIFY(Registry::instance().isRegistered<ContactSupportController>());
        // Registering must not create the controller, since creating it through the registry would
        // already send the request.
        QVERIFY(env.server()->requests().isEmpty());
        ContactSupportController* made = ContactSupportController::findOrRegister();
        QVERIFY(made->isLoading());
        // The controller must use the repository held by the registry and not a private one.
        QCOMPARE(Registry::instance().find<SystemsSettingRepo>(), made->settingsRepo());
        // Running the binding again while the load is still going must neither replace the
        // controller nor start a second load.
        ContactSupportBinding().dependencies();
        QCOMPARE(ContactSupportController::findOrRegister(), made);
        QVERIFY(waitUntil([made] { return !made->isLoading(); }));
        // No override is set in this test, so the number comes from the local server's own
        // settings.
        QCOMPARE(made->supportPhone(), u"+234 800 123 4567"_s);
        // Two runs of the binding and two lookups add up to a single load.
        QCOMPARE(env.server()->requests().size(), 1);
    }
};

}  // namespace tst_contact_support_controller

OVRA_TEST_MAIN(tst_contact_support_controller::TestContactSupportController)
#include "tst_contact_support_controller.moc"
