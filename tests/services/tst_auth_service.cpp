#include "platform/key_value_store.h"
#include "services/auth_service.h"
#include "services/session_events.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

namespace tst_auth_service {

namespace {
QJsonObject obj(const char* json) { return QJsonDocument::fromJson(json).object(); }
}  // namespace

class TestAuthService : public QObject {
    Q_OBJECT
    // Each test has a session file and key folder of its own.
    std::unique_ptr<TestEnv> m_env;
    KeyValueStore* m_store = nullptr;

    void storeUser(const QJsonObject& user) { m_store->setValue(QStringLiteral("user"), user); }

private Q_SLOTS:
    void init() {
        m_env = std::make_unique<TestEnv>();
        m_store = &KeyValueStore::instance();
        QCOMPARE(m_store->path(), m_env->sessionPath());
    }
    void cleanup() {
        m_store = nullptr;
        m_env.reset();
    }

    void authenticationNeedsFlagAndNonBlankToken_data() {
        QTest::addColumn<QJsonValue>("loggedIn");
        QTest::addColumn<QString>("token");  // "<none>": no token stored
        QTest::addColumn<bool>("authenticated");
        QTest::addColumn<QString>("readToken");
        QTest::newRow("signed in") << QJsonValue(true) << "abc" << true << "abc";
        QTest::newRow("spaces only") << QJsonValue(true) << "   " << false << "<none>";
        QTest::newRow("trimmed on read") << QJsonValue(true) << "  abc " << true << "abc";
        QTest::newRow("no token") << QJsonValue(true) << "<none>" << false << "<none>";
        QTest::newRow("flag false") << QJsonValue(false) << "abc" << false << "abc";
        QTest::newRow("flag missing") << QJsonValue(QJsonValue::Undefined) << "abc" << false << "abc";
        QTest::newRow("flag as text") << QJsonValue(QStringLiteral("true")) << "abc" << false << "abc";
    }
    void authenticationNeedsFlagAndNonBlankToken() {
        QFETCH(QJsonValue, loggedIn);
        QFETCH(QString, token);
        QFETCH(bool, authenticated);
        QFETCH(QString, readToken);
        AuthService auth(*m_store);
        if (!loggedIn.isUndefined()) m_store->setValue(QStringLiteral("loggedIn"), loggedIn);
        if (token != QLatin1String("<none>")) auth.saveToken(token);
        QCOMPARE(auth.isAuthenticated(), authenticated);
        QCOMPARE(auth.token().value_or(QStringLiteral("<none>")), readToken);
    }

    void readsTheUserLeniently_data() {
        QTest::addColumn<QJsonObject>("user");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("email");
        QTest::newRow("empty object") << QJsonObject() << "Staff" << "User" << "<none>";
        QTest::newRow("nested user") << obj(R"({"user":{"role_name":"Cashier","full_name":"Ada","email":" a@b.c "}})")
                                     << "Cashier" << "Ada" << "a@b.c";
        QTest::newRow("role object trimmed") << obj(R"({"role":{"name":"  Manager "}})") << "Manager" << "User" << "<none>";
        QTest::newRow("role object empty name") << obj(R"({"role":{"name":""}})") << "Staff" << "User" << "<none>";
        QTest::newRow("empty role_name, text role") << obj(R"({"role_name":"","role":"Cashier"})") << "Cashier" << "User" << "<none>";
        QTest::newRow("blank full_name, fullName") << obj(R"({"full_name":"  ","fullName":"Bola Ade"})") << "Staff" << "Bola Ade" << "<none>";
        QTest::newRow("first name only") << obj(R"({"first_name":"Chidi"})") << "Staff" << "Chidi" << "<none>";
        QTest::newRow("first and last") << obj(R"({"firstName":"Chidi","last_name":"Obi"})") << "Staff" << "Chidi Obi" << "<none>";
        QTest::newRow("name fallback") << obj(R"({"name":"Zainab","email":""})") << "Staff" << "Zainab" << "<none>";
        QTest::newRow("odd types") << obj(R"({"role":42,"full_name":7,"email":null})") << "42" << "7" << "<none>";
    }
    void readsTheUserLeniently() {
        QFETCH(QJsonObject, user);
        QFETCH(QString, role);
        QFETCH(QString, name);
        QFETCH(QString, email);
        storeUser(user);
        AuthService auth(*m_store);
        QCOMPARE(auth.userRole(), role);
        QCOMPARE(auth.userDisplayName(), name);
        QCOMPARE(auth.userEmail().value_or(QStringLiteral("<none>")), email);
    }

    void noUserFallsBack() {
        AuthService auth(*m_store);
        QVERIFY(!auth.user());
        QCOMPARE(auth.userRole(), QStringLiteral("Staff"));
        QCOMPARE(auth.userDisplayName(), QStringLiteral("User"));
        QVERIFY(!auth.getCurrentUserId());
        QVERIFY(!auth.companyId());
    }

    void idsAndCompany_data() {
        QTest::addColumn<QJsonObject>("user");
        QTest::addColumn<QString>("id");
        QTest::addColumn<qint64>("company");  // -1: none
        QTest::newRow("numeric id") << obj(R"({"id":12,"company_id":3})") << "12" << qint64(3);
        QTest::newRow("user_id only") << obj(R"({"user_id":"u-9"})") << "u-9" << qint64(-1);
        QTest::newRow("uid last") << obj(R"({"uid":" x "})") << " x " << qint64(-1);
        QTest::newRow("company as text") << obj(R"({"id":1,"company_id":"44"})") << "1" << qint64(44);
        QTest::newRow("company not whole") << obj(R"({"id":1,"company_id":"4x"})") << "1" << qint64(-1);
    }
    void idsAndCompany() {
        QFETCH(QJsonObject, user);
        QFETCH(QString, id);
        QFETCH(qint64, company);
        storeUser(user);
        AuthService auth(*m_store);
        QCOMPARE(auth.getCurrentUserId().value_or(QString()), id);
        QCOMPARE(auth.companyId().value_or(-1), company);
    }

    void loginUnwrapsAndLogoutClears() {
        AuthService auth(*m_store);
        AuthService other(*m_store);  // a second instance sees the same session
        QSignalSpy keys(m_store, &KeyValueStore::keyChanged);
        QSignalSpy signedIn(&SessionEvents::instance(), &SessionEvents::signedIn);
        auth.login(QStringLiteral("tok"), obj(R"({"user":{"id":5,"role_name":"Cashier","company_id":2}})"));
        QVERIFY(other.isAuthenticated());
        QCOMPARE(other.user()->value(QStringLiteral("id")).toInt(), 5);
        QVERIFY(!other.user()->contains(QStringLiteral("user")));
        QCOMPARE(signedIn.count(), 1);
        QVERIFY(keys.count() >= 3);

        other.logoutLocal();
        QVERIFY(!auth.user());
        QVERIFY(!auth.token());
        QVERIFY(!auth.isLoggedIn());
        QCOMPARE(m_store->value(QStringLiteral("loggedIn")), QJsonValue(false));

        // The next sign-in of the same company keeps data; another company is announced as such.
        auth.login(QStringLiteral("t2"), obj(R"({"id":6,"company_id":2})"));
        QCOMPARE(signedIn.last().at(0).toBool(), false);
        auth.logoutLocal();
        auth.login(QStringLiteral("t3"), obj(R"({"id":7,"company_id":9})"));
        QCOMPARE(signedIn.last().at(0).toBool(), true);
    }
};

}  // namespace tst_auth_service

OVRA_TEST_MAIN(tst_auth_service::TestAuthService)
#include "tst_auth_service.moc"
