#include "my_app.h"
#include "platform/key_value_store.h"
#include "platform/secret_protector.h"
#include "services/auth_service.h"
#include "services/session_events.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

namespace tst_auth_service {

namespace {
QJsonObject obj(const char* json) {
    return QJsonDocument::fromJson(json).object();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The files below `dir` that hold `needle` (links are not followed).
QStringList filesHolding(const QString& dir, const QByteArray& needle) {
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (fileBytes(path).contains(needle)) found << path;
    }
    return found;
}

// What a new start of the program finds: the session file read again, the key found again.
QString nextStartRoute(const QString& sessionPath, const QString& keys) {
    SecretProtector::setKeyDirectoryForTests(keys);
    KeyValueStore reread;
    reread.open(sessionPath);
    return MyApp::_getInitialRoute(reread);
}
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
        QTest::newRow("flag missing")
            << QJsonValue(QJsonValue::Undefined) << "abc" << false << "abc";
        QTest::newRow("flag as text")
            << QJsonValue(QStringLiteral("true")) << "abc" << false << "abc";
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
        QTest::newRow("empty object") << QJsonObject() << "Staff"
                                      << "User"
                                      << "<none>";
        QTest::newRow("nested user")
            << obj(R"({"user":{"role_name":"Cashier","full_name":"Ada","email":" a@b.c "}})")
            << "Cashier"
            << "Ada"
            << "a@b.c";
        QTest::newRow("role object trimmed")
            << obj(R"({"role":{"name":"  Manager "}})") << "Manager"
            << "User"
            << "<none>";
        QTest::newRow("role object empty name") << obj(R"({"role":{"name":""}})") << "Staff"
                                                << "User"
                                                << "<none>";
        QTest::newRow("empty role_name, text role")
            << obj(R"({"role_name":"","role":"Cashier"})") << "Cashier"
            << "User"
            << "<none>";
        QTest::newRow("blank full_name, fullName")
            << obj(R"({"full_name":"  ","fullName":"Bola Ade"})") << "Staff"
            << "Bola Ade"
            << "<none>";
        QTest::newRow("first name only") << obj(R"({"first_name":"Chidi"})") << "Staff"
                                         << "Chidi"
                                         << "<none>";
        QTest::newRow("first and last")
            << obj(R"({"firstName":"Chidi","last_name":"Obi"})") << "Staff"
            << "Chidi Obi"
            << "<none>";
        QTest::newRow("name fallback") << obj(R"({"name":"Zainab","email":""})") << "Staff"
                                       << "Zainab"
                                       << "<none>";
        QTest::newRow("odd types") << obj(R"({"role":42,"full_name":7,"email":null})") << "42"
                                   << "7"
                                   << "<none>";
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
        QTest::newRow("company as text")
            << obj(R"({"id":1,"company_id":"44"})") << "1" << qint64(44);
        QTest::newRow("company not whole")
            << obj(R"({"id":1,"company_id":"4x"})") << "1" << qint64(-1);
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
        auth.login(QStringLiteral("tok"),
                   obj(R"({"user":{"id":5,"role_name":"Cashier","company_id":2}})"));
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

    // The session reaches the disk only where the next start can use it. A link at the key's
    // folder or at the key file keeps the token's key for this run only: the sign-in holds for
    // the run, and nothing of it is written (a session file an earlier run left goes, with what
    // its interrupted writes left beside it), nor a later change of the stored user; the next
    // start opens the sign-in page. A link at the session file is never written through. With
    // nothing linked the session file holds the session, readable by its owner only. Once the
    // key can be kept again, the next sign-in writes the whole session.
    void theSessionIsWrittenOnlyWhereItsKeyIsKept_data() {
        QTest::addColumn<QString>("linked");  // where a link stands
        QTest::addColumn<bool>("keyKept");
        QTest::newRow("nothing linked") << QString() << true;
        QTest::newRow("key folder linked") << QStringLiteral("key folder") << false;
        QTest::newRow("key file linked") << QStringLiteral("key file") << false;
        QTest::newRow("session file linked") << QStringLiteral("session file") << true;
    }
    void theSessionIsWrittenOnlyWhereItsKeyIsKept() {
        QFETCH(QString, linked);
        QFETCH(bool, keyKept);
        const QDir dir(m_env->dir());
        const QString session = m_env->sessionPath();
        const QString keys = dir.filePath(QStringLiteral("keys"));
        const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        // Where each link points: a folder, a missing name, a file of someone else's.
        const QString folderTarget = elsewhere + QStringLiteral("/folder");
        const QString keyTarget = elsewhere + QStringLiteral("/missing.key");
        const QString sessionTarget = elsewhere + QStringLiteral("/theirs.json");
        const QString keyLink =
            linked == QLatin1String("key folder") ? keys : keys + QStringLiteral("/token.key");
        if (linked == QLatin1String("key folder")) {
            QVERIFY(QDir().mkpath(folderTarget));
            QVERIFY(QFile::link(folderTarget, keyLink));
        } else if (linked == QLatin1String("key file")) {
            QVERIFY(QDir().mkpath(keys));
            QVERIFY(QFile::link(keyTarget, keyLink));
        } else if (linked == QLatin1String("session file")) {
            writeFile(sessionTarget, "{}");
            QVERIFY(QFile::link(sessionTarget, session));
        } else {
            QVERIFY(QDir().mkpath(keys));
        }
        if (linked != QLatin1String("session file")) {
            // What an earlier run left: its session (a token no key here opens) and the new file
            // of a write it never finished.
            const QByteArray earlier =
                R"({"loggedIn":true,"token":"gcm1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA","user":)"
                R"({"full_name":"Earlier Owner","email":"earlier@shop.test"}})";
            writeFile(session, earlier);
            writeFile(dir.filePath(QStringLiteral(".ovra_session.json.k3x9q.tmp")), earlier);
        }
        KeyValueStore::resetInstanceForTests(session);  // the start of this run

        AuthService auth(*m_store);
        const QJsonObject user = obj(
            R"({"id":17,"full_name":"Ngozi Eze","email":"ngozi@shop.test","phone":"08030000017",)"
            R"("company_id":4,"role_name":"Manager"})");
        const bool kept = auth.login(QStringLiteral("17|fresh-token"), user);
        QCOMPARE(kept, keyKept && linked.isEmpty());
        // Signed in for this run, whatever the disk holds.
        QVERIFY(auth.isAuthenticated());
        QCOMPARE(auth.token(), std::optional<QString>(QStringLiteral("17|fresh-token")));
        // A profile edit later in the run.
        QJsonObject edited = user;
        edited.insert(QStringLiteral("full_name"), QStringLiteral("Ngozi Eze-Obi"));
        auth.saveUser(edited);
        QCOMPARE(auth.userDisplayName(), QStringLiteral("Ngozi Eze-Obi"));
        m_store->flush();

        if (linked.isEmpty()) {
            const QFileInfo file(session);
            QVERIFY(file.exists() && !file.isSymLink());
            QCOMPARE(int(file.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser)),
                     int(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
            const QJsonObject stored = QJsonDocument::fromJson(fileBytes(session)).object();
            QCOMPARE(stored.value(QStringLiteral("user")).toObject(), edited);
            QVERIFY(SecretProtector::isProtected(stored.value(QStringLiteral("token")).toString()));
            QVERIFY(filesHolding(dir.path(), "17|fresh-token").isEmpty());
        } else if (linked == QLatin1String("session file")) {
            QVERIFY(QFileInfo(session).isSymLink());
            QCOMPARE(QFileInfo(session).symLinkTarget(), sessionTarget);
            QCOMPARE(fileBytes(sessionTarget), QByteArray("{}"));
        } else {
            QVERIFY(!QFileInfo::exists(session) && !QFileInfo(session).isSymLink());
            // Neither this sign-in nor the earlier one is anywhere on disk.
            QCOMPARE(filesHolding(dir.path(), "ngozi@shop.test"), QStringList());
            QCOMPARE(filesHolding(dir.path(), "earlier@shop.test"), QStringList());
            QVERIFY(QFileInfo(keyLink).isSymLink());
            // Nothing was made where the links point.
            QCOMPARE(QDir(folderTarget)
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                     QStringList());
            QVERIFY(!QFileInfo::exists(keyTarget));
        }
        const QString home = QStringLiteral("/dashboard");
        QCOMPARE(nextStartRoute(session, keys), linked.isEmpty() ? home : QStringLiteral("/"));

        // Signing out leaves no session for the next start either.
        QVERIFY(auth.logoutLocal());
        QCOMPARE(nextStartRoute(session, keys), QStringLiteral("/"));
        if (keyKept) return;

        // The link is gone: the next sign-in is kept, and written whole.
        QVERIFY(QFile::remove(keyLink));
        QVERIFY(auth.login(QStringLiteral("17|next-token"), user));
        QCOMPARE(QJsonDocument::fromJson(fileBytes(session))
                     .object()
                     .value(QStringLiteral("user"))
                     .toObject(),
                 user);
        QCOMPARE(nextStartRoute(session, keys), home);
    }
};

}  // namespace tst_auth_service

OVRA_TEST_MAIN(tst_auth_service::TestAuthService)
#include "tst_auth_service.moc"
