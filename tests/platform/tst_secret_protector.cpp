#include "platform/key_value_store.h"
#include "platform/secret_protector.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusServiceWatcher>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace tst_secret_protector {

// The key-store tests run the program again in a process of its own, with a home folder, a D-Bus
// session and a credential store of its own (or none): the user's own keyring is never reached,
// and each process starts with nothing cached. These variables tell that process what to do.
constexpr const char* kSideScenario = "OVRA_TEST_KEY_STORE_SCENARIO";
constexpr const char* kSideDir = "OVRA_TEST_KEY_STORE_DIR";
constexpr const char* kSideToken = "OVRA_TEST_KEY_STORE_TOKEN";
const QString kSecretServiceName = QStringLiteral("org.freedesktop.secrets");

// The files below `dir` that hold `needle`.
QStringList filesHolding(const QString& dir, const QByteArray& needle) {
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            found << file.fileName();
    }
    return found;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The messages of the program while it lives, passed on to the console as before.
class MessageLog {
public:
    MessageLog() {
        s_log = this;
        m_previous = qInstallMessageHandler(&MessageLog::handle);
    }
    ~MessageLog() {
        qInstallMessageHandler(m_previous);
        s_log = nullptr;
    }
    int count(const QString& part) const {
        return int(std::count_if(m_lines.begin(), m_lines.end(),
                                 [&](const QString& line) { return line.contains(part); }));
    }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (s_log) {
            s_log->m_lines << text;
            s_log->m_previous(type, context, text);
        }
    }
    static inline MessageLog* s_log = nullptr;
    QtMessageHandler m_previous = nullptr;
    QStringList m_lines;
};

// The side that runs in the process of its own: a program start, as main() makes it, over the
// session file and key folder of the test.
class KeyStoreSide : public QObject {
    Q_OBJECT
    const QString m_scenario = qEnvironmentVariable(kSideScenario);
    const QDir m_dir{qEnvironmentVariable(kSideDir)};
    const QString m_token = qEnvironmentVariable(kSideToken);
    SecretProtector::KeyStoreOptions m_options;
    KeyValueStore m_store;

    // A new start of the program: the session file is read again and the key found again.
    SecretProtector::KeyPlace start() {
        m_store.flush();
        SecretProtector::setKeyDirectoryForTests(m_dir.filePath(QStringLiteral("keys")));
        m_store.open(m_dir.filePath(QStringLiteral("ovra_session.json")));
        return awaitTask(SecretProtector::openKeyStore(m_options), 30000);
    }

    // A session stored by a program that had no credential store: sealed under the key file.
    void storeSessionUnderKeyFile(AuthService& auth) {
        m_store.flush();
        SecretProtector::setKeyDirectoryForTests(m_dir.filePath(QStringLiteral("keys")));
        auth.saveToken(m_token);
        QVERIFY(QFile::exists(SecretProtector::keyFilePath()));
    }

private Q_SLOTS:
    void initTestCase() {
        m_options.service = QStringLiteral("Ovra test ") + m_dir.dirName();
        m_store.open(m_dir.filePath(QStringLiteral("ovra_session.json")));
    }

    void keyInCredentialStore() {
        // The keyring daemon of this session claims its name on the bus shortly after it starts.
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY2(bus.isConnected(), "the test's own D-Bus session");
        QDBusServiceWatcher watcher(kSecretServiceName, bus,
                                    QDBusServiceWatcher::WatchForRegistration);
        QSignalSpy registered(&watcher, &QDBusServiceWatcher::serviceRegistered);
        QVERIFY2(bus.interface()->isServiceRegistered(kSecretServiceName) || registered.wait(30000),
                 "the test's own Secret Service");

        AuthService auth(m_store);
        if (m_scenario == QLatin1String("file-over-store")) {
            // The store holds a key, then a start without a store sealed the session under a file.
            QCOMPARE(start(), SecretProtector::KeyPlace::CredentialStore);
            storeSessionUnderKeyFile(auth);
        } else if (m_scenario == QLatin1String("from-file")) {
            storeSessionUnderKeyFile(auth);
        }

        QCOMPARE(start(), SecretProtector::KeyPlace::CredentialStore);
        QVERIFY2(!QFile::exists(SecretProtector::keyFilePath()),
                 "the key file is gone once the store holds the key");
        if (m_scenario == QLatin1String("fresh")) auth.saveToken(m_token);
        QCOMPARE(auth.token(), std::optional<QString>(m_token));

        // The next start opens the session with the key of the store alone.
        QCOMPARE(start(), SecretProtector::KeyPlace::CredentialStore);
        QCOMPARE(auth.token(), std::optional<QString>(m_token));
        QVERIFY(!QFile::exists(SecretProtector::keyFilePath()));
        m_store.flush();
    }

    void keyInFile() {
        std::unique_ptr<QLocalServer> silentBus;
        const bool silent = m_scenario == QLatin1String("silent-bus");
        if (silent) {
            // A bus that takes the connection and never says a word.
            silentBus = std::make_unique<QLocalServer>();
            QVERIFY(silentBus->listen(m_dir.filePath(QStringLiteral("silent-bus"))));
            qputenv("DBUS_SESSION_BUS_ADDRESS",
                    "unix:path=" + silentBus->fullServerName().toUtf8());
            m_options.timeout = std::chrono::milliseconds(300);
        } else {
            // Far longer than the test waits: the answer must come from no store being there.
            m_options.timeout = std::chrono::minutes(10);
        }

        AuthService auth(m_store);
        storeSessionUnderKeyFile(auth);
        const QByteArray key = fileBytes(SecretProtector::keyFilePath());

        MessageLog log;
        QCOMPARE(start(), SecretProtector::KeyPlace::KeyFile);
        QCOMPARE(auth.token(), std::optional<QString>(m_token));
        QCOMPARE(fileBytes(SecretProtector::keyFilePath()), key);
        const auto perms = QFile::permissions(SecretProtector::keyFilePath());
        QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));

        // Said once, however often the key is used after.
        auth.saveToken(m_token);
        QCOMPARE(auth.token(), std::optional<QString>(m_token));
        QCOMPARE(log.count(QStringLiteral("no credential store answered")), 1);
        m_store.flush();
    }
};

class TestSecretProtector : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    struct SideRun {
        bool finished = false;
        int exitCode = -1;
        QByteArray output;
    };

    // Runs `function` of KeyStoreSide in a process of its own over `dir`; `busConfig` gives it a
    // D-Bus session of its own, `withKeyring` a Secret Service on it.
    static SideRun runSide(const QString& function, const QString& scenario, const QDir& dir,
                           const QString& token, bool withBus, bool withKeyring) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        env.remove(QStringLiteral("DBUS_SESSION_BUS_PID"));
        const QString home = dir.filePath(QStringLiteral("home"));
        const QString runtime = dir.filePath(QStringLiteral("run"));
        QDir().mkpath(home);
        QDir().mkpath(runtime);
        QFile::setPermissions(
            runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
        env.insert(QString::fromLatin1(kSideScenario), scenario);
        env.insert(QString::fromLatin1(kSideDir), dir.path());
        env.insert(QString::fromLatin1(kSideToken), token);

        QStringList command{QCoreApplication::applicationFilePath(), ownTestName(), function};
        if (withKeyring) {
            command =
                QStringList{QStringLiteral("sh"), QStringLiteral("-c"),
                            QStringLiteral("printf %s test-keyring | gnome-keyring-daemon --unlock "
                                           "--components=secrets >/dev/null && exec \"$@\""),
                            QStringLiteral("sh")} +
                command;
        }
        if (withBus) {
            // A bus that starts no service of the machine: only what the test starts answers.
            const QString config = dir.filePath(QStringLiteral("bus.conf"));
            QFile file(config);
            if (!file.open(QIODevice::WriteOnly)) return {};
            file.write(
                "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                "1.0//EN\"\n"
                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                "<busconfig><type>session</type><listen>unix:tmpdir=" +
                runtime.toUtf8() +
                "</listen><auth>EXTERNAL</auth>"
                "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
            file.close();
            command = QStringList{QStringLiteral("dbus-run-session"),
                                  QStringLiteral("--config-file=") + config, QStringLiteral("--")} +
                      command;
        }
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(command.takeFirst(), command);
        SideRun run;
        run.finished = process.waitForFinished(240000);
        if (!run.finished) process.kill();
        process.waitForFinished();
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.output = process.readAll();
        return run;
    }

    // This file's name among the tests of the program, as the program lists it.
    static QString ownTestName() {
        QProcess list;
        list.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--list")});
        list.waitForFinished();
        for (const QByteArray& line : list.readAllStandardOutput().split('\n'))
            if (line.trimmed().endsWith("platform_secret_protector"))
                return QString::fromUtf8(line.trimmed());
        return QStringLiteral("platform_secret_protector");
    }

    static void verifySide(const SideRun& run, const QDir& dir, const QString& token) {
        QVERIFY2(run.finished && run.exitCode == 0, run.output.constData());
        QVERIFY2(!run.output.contains(token.toUtf8()), "the token is never on the console");
        QCOMPARE(filesHolding(dir.path(), token.toUtf8()), QStringList());
        // The session is on disk, sealed.
        const QByteArray session = fileBytes(dir.filePath(QStringLiteral("ovra_session.json")));
        QVERIFY(session.contains("\"token\":\"gcm1:"));
    }

    static bool haveSessionBus() {
        return !QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty() &&
               !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty();
    }

private Q_SLOTS:
    void init() {
        SecretProtector::setKeyDirectoryForTests(m_dir.filePath(QStringLiteral("keys")));
    }

    void roundTrip_data() {
        QTest::addColumn<QString>("secret");
        QTest::newRow("token") << QStringLiteral("12|abcdefABCDEF0123456789");
        QTest::newRow("spaces kept") << QStringLiteral("  tok  ");
        QTest::newRow("unicode") << QStringLiteral("clé-₦-секрет");
        QTest::newRow("empty") << QString();
    }
    void roundTrip() {
        QFETCH(QString, secret);
        const QString sealed = SecretProtector::protect(secret);
        QVERIFY(SecretProtector::isProtected(sealed));
        if (!secret.isEmpty()) QVERIFY(!sealed.contains(secret));
        QCOMPARE(SecretProtector::unprotect(sealed), std::optional<QString>(secret));
        // A fresh nonce each time: the same secret never seals to the same text.
        QVERIFY(SecretProtector::protect(secret) != sealed);
    }

    void keyFileIsOwnerOnly() {
        SecretProtector::protect(QStringLiteral("x"));
        QVERIFY(SecretProtector::lastSealIsKept());
        const auto perms = QFile::permissions(SecretProtector::keyFilePath());
        QVERIFY(perms & QFileDevice::ReadOwner);
        QVERIFY(!(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
    }

    void tamperedOrForeignTextIsRejected() {
        QString sealed = SecretProtector::protect(QStringLiteral("secret-token"));
        QString tampered = sealed;
        const int at = tampered.size() - 5;
        tampered[at] = tampered[at] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
        QVERIFY(!SecretProtector::unprotect(tampered).has_value());
        QVERIFY(!SecretProtector::unprotect(QStringLiteral("plain-token")).has_value());
        // Another user's key cannot open it.
        SecretProtector::setKeyDirectoryForTests(m_dir.filePath(QStringLiteral("other")));
        QVERIFY(!SecretProtector::unprotect(sealed).has_value());
    }

    // A link at the key file's name, or at the key's own folder, is left as it is: no key is read
    // through it (a planted key would open the token to whoever planted it), and nothing is
    // written or made where it points. The token still seals and opens for this run, under a
    // key that is not kept: the next start cannot open it.
    void aLinkedKeyFileIsLeftAlone_data() {
        QTest::addColumn<bool>("folderLinked");  // the key's folder, else the key file
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("key file linked to a planted key") << false << true;
        QTest::newRow("key file linked to a missing name") << false << false;
        QTest::newRow("key folder linked to a planted folder") << true << true;
        QTest::newRow("key folder linked to a missing folder") << true << false;
    }
    void aLinkedKeyFileIsLeftAlone() {
        QFETCH(bool, folderLinked);
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const QDir root(dir.path());
        const QString keys = root.filePath(QStringLiteral("keys"));
        const QString elsewhere = root.filePath(QStringLiteral("elsewhere"));
        const QByteArray planted(32, 'k');
        const auto plant = [&](const QString& path) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(planted);
            f.close();
            QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ReadGroup |
                                                    QFileDevice::ReadOther));
        };
        QString linkPath;
        QString target;
        if (folderLinked) {
            target = elsewhere + QStringLiteral("/folder");
            linkPath = keys;
            if (targetExists) {
                QVERIFY(QDir().mkpath(target));
                plant(target + QStringLiteral("/token.key"));
            }
        } else {
            QVERIFY(QDir().mkpath(keys));
            QVERIFY(QDir().mkpath(elsewhere));
            target = elsewhere + QStringLiteral("/planted.key");
            linkPath = keys + QStringLiteral("/token.key");
            if (targetExists) plant(target);
        }
        QVERIFY(QFile::link(target, linkPath));
        // Everything below the test's folder, with contents and modes.
        const auto tree = [&] {
            QStringList entries;
            QDirIterator it(root.path(), QDir::AllEntries | QDir::Hidden | QDir::System |
                                             QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                const QFileInfo info(path);
                entries << path + u' ' + info.symLinkTarget() + u' ' +
                               QString::number(int(info.permissions()), 16) + u' ' +
                               QString::fromLatin1(fileBytes(path).toHex());
            }
            entries.sort();
            return entries;
        };
        const QStringList before = tree();

        SecretProtector::setKeyDirectoryForTests(keys);
        const QString sealed = SecretProtector::protect(QStringLiteral("41|run-only-token"));
        QVERIFY(SecretProtector::isProtected(sealed));
        QVERIFY(!SecretProtector::lastSealIsKept());
        QCOMPARE(SecretProtector::unprotect(sealed),
                 std::optional<QString>(QStringLiteral("41|run-only-token")));
        QCOMPARE(SecretProtector::unprotect(SecretProtector::protect(QStringLiteral("again"))),
                 std::optional<QString>(QStringLiteral("again")));
        QCOMPARE(tree(), before);

        // The planted key did not seal it.
        const QString copy = root.filePath(QStringLiteral("copy"));
        QVERIFY(QDir().mkpath(copy));
        plant(copy + QStringLiteral("/token.key"));
        SecretProtector::setKeyDirectoryForTests(copy);
        QVERIFY(!SecretProtector::unprotect(sealed).has_value());
        // A new start finds no key to open it either.
        SecretProtector::setKeyDirectoryForTests(keys);
        QVERIFY(!SecretProtector::unprotect(sealed).has_value());
    }

    void tokenIsStoredProtectedAndClearTokenIsMigrated() {
        KeyValueStore store;
        store.open(m_dir.filePath(QStringLiteral("s.json")));
        AuthService auth(store);
        auth.saveToken(QStringLiteral(" 5|tok "));
        const QString stored = store.value(QStringLiteral("token")).toString();
        QVERIFY(SecretProtector::isProtected(stored));
        QVERIFY(!stored.contains(QStringLiteral("5|tok")));
        QCOMPARE(auth.token(), std::optional<QString>(QStringLiteral("5|tok")));
        // The unprotected value keeps its spaces; only the getter trims.
        QCOMPARE(SecretProtector::unprotect(stored),
                 std::optional<QString>(QStringLiteral(" 5|tok ")));

        // A token left in the clear by an older version is read and written back protected.
        store.setValue(QStringLiteral("token"), QStringLiteral("legacy-token"));
        QCOMPARE(auth.token(), std::optional<QString>(QStringLiteral("legacy-token")));
        const QString migrated = store.value(QStringLiteral("token")).toString();
        QVERIFY(SecretProtector::isProtected(migrated));
        QCOMPARE(auth.token(), std::optional<QString>(QStringLiteral("legacy-token")));
        store.flush();
        QFile file(m_dir.filePath(QStringLiteral("s.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("legacy-token"));

        // A token sealed by the system's data protection of older Windows builds is no token in
        // the clear: it is neither sent nor rewritten, and signing in replaces it.
        const QString retired = QStringLiteral("dpapi1:AQAAANCMnd8BFdERjHoAwE/Cl+s=");
        store.setValue(QStringLiteral("token"), retired);
        QVERIFY(!auth.token().has_value());
        QCOMPARE(store.value(QStringLiteral("token")).toString(), retired);
    }

    // Where no credential store answers, the key stays in the key file of older versions.
    void keyFileWithoutCredentialStore_data() {
        QTest::addColumn<QString>("scenario");
        QTest::addColumn<bool>("withBus");
        QTest::newRow("no session bus") << QStringLiteral("no-bus") << false;
        QTest::newRow("bus without a credential store")
            << QStringLiteral("bus-without-store") << true;
        QTest::newRow("bus that never answers") << QStringLiteral("silent-bus") << false;
    }
    void keyFileWithoutCredentialStore() {
        QFETCH(QString, scenario);
        QFETCH(bool, withBus);
        if (withBus && !haveSessionBus())
            QSKIP(
                "dbus-run-session and dbus-daemon (Debian packages dbus-bin, dbus-daemon) are "
                "missing");
        const QDir dir(m_dir.filePath(scenario));
        const QString token = QStringLiteral("31|fallback-token-never-in-clear");
        const SideRun run =
            runSide(QStringLiteral("keyInFile"), scenario, dir, token, withBus, false);
        verifySide(run, dir, token);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("keys/token.key"))));
    }

    // A Secret Service of the test's own (gnome-keyring in a D-Bus session of its own) keeps the
    // key.
    void keyInCredentialStore_data() {
        QTest::addColumn<QString>("scenario");
        QTest::newRow("new key") << QStringLiteral("fresh");
        QTest::newRow("key file moves into the store") << QStringLiteral("from-file");
        QTest::newRow("key file wins over an older key of the store")
            << QStringLiteral("file-over-store");
    }
    void keyInCredentialStore() {
        QFETCH(QString, scenario);
        if (!haveSessionBus() ||
            QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon")).isEmpty())
            QSKIP(
                "dbus-run-session, dbus-daemon and gnome-keyring-daemon (Debian packages dbus-bin, "
                "dbus-daemon, "
                "gnome-keyring) are needed for a Secret Service of the test's own");
        const QDir dir(m_dir.filePath(scenario));
        const QString token = QStringLiteral("32|store-token-never-in-clear");
        const SideRun run =
            runSide(QStringLiteral("keyInCredentialStore"), scenario, dir, token, true, true);
        verifySide(run, dir, token);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("keys/token.key"))));
        // The keyring that holds the key is the test's own.
        QVERIFY(QFile::exists(
            dir.filePath(QStringLiteral("home/.local/share/keyrings/login.keyring"))));
    }
};

int runSecretProtectorTests(int argc, char** argv) {
    if (qEnvironmentVariableIsSet(kSideScenario))
        return OvraTest::runTestObject<KeyStoreSide, OvraTest::AppKind::Core>(argc, argv);
    return OvraTest::runTestObject<TestSecretProtector, OvraTest::AppKind::Core>(argc, argv);
}

[[maybe_unused]] const bool registeredSecretProtectorTests =
    OvraTest::registerTests(__FILE__, &runSecretProtectorTests);

}  // namespace tst_secret_protector

#include "tst_secret_protector.moc"
