#include "platform/key_value_store.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

namespace tst_key_value_store {

namespace {
// The warnings said while it lives.
class Warnings {
public:
    Warnings() {
        s_current = this;
        m_previous = qInstallMessageHandler(&Warnings::handle);
    }
    ~Warnings() {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList lines;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (s_current) s_current->lines << text;
        if (s_current && s_current->m_previous) s_current->m_previous(type, context, text);
    }
    static inline Warnings* s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
};

bool isLink(const QString& path) {
    struct stat st{};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}
}  // namespace

class TestKeyValueStore : public QObject {
    Q_OBJECT

    static QJsonObject readFile(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QJsonDocument::fromJson(f.readAll()).object();
    }

private Q_SLOTS:
    void writeIsVisibleAtOnceAndReachesDisk() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ovra_session.json"));
        KeyValueStore store;
        QVERIFY(store.open(path));
        store.setValue(QStringLiteral("loggedIn"), true);
        QCOMPARE(store.value(QStringLiteral("loggedIn")), QJsonValue(true));
        store.setValue(QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 7}});
        store.remove(QStringLiteral("loggedIn"));
        QVERIFY(store.value(QStringLiteral("loggedIn")).isUndefined());
        store.flush();
        const QJsonObject onDisk = readFile(path);
        QCOMPARE(onDisk, (QJsonObject{{QStringLiteral("user"), QJsonObject{{QStringLiteral("id"), 7}}}}));
        // Owner-only, and no temporary files left beside it.
        QCOMPARE(QFile::permissions(path) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                             QFileDevice::WriteGroup | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("ovra_session.json")});
    }

    void reopenReadsWhatWasWritten() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("s.json"));
        {
            KeyValueStore store;
            store.open(path);
            for (int i = 0; i < 200; ++i) store.setValue(QStringLiteral("n"), i);
            // Destruction flushes the pending write.
        }
        KeyValueStore again;
        again.open(path);
        QCOMPARE(again.value(QStringLiteral("n")).toInt(), 199);
    }

    void signalsPerKey() {
        QTemporaryDir dir;
        KeyValueStore store;
        store.open(dir.filePath(QStringLiteral("s.json")));
        QSignalSpy spy(&store, &KeyValueStore::keyChanged);
        store.setValue(QStringLiteral("user"), QJsonObject{});
        store.setValue(QStringLiteral("loggedIn"), false);
        store.remove(QStringLiteral("token"));  // absent: no change, no signal
        store.remove(QStringLiteral("user"));
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("user"));
        QCOMPARE(spy.at(1).at(0).toString(), QStringLiteral("loggedIn"));
        QCOMPARE(spy.at(2).at(0).toString(), QStringLiteral("user"));
    }

    void unreadableFileIsKeptAside_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("truncated") << QByteArray("{\"token\": \"abc");
        QTest::newRow("not an object") << QByteArray("[1,2,3]");
        QTest::newRow("binary") << QByteArray("\x00\x01\x02garbage", 10);
    }
    void unreadableFileIsKeptAside() {
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ovra_session.json"));
        {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        KeyValueStore store;
        QVERIFY(!store.open(path));
        QVERIFY(store.all().isEmpty());
        QFile aside(path + QStringLiteral(".corrupt"));
        QVERIFY(aside.open(QIODevice::ReadOnly));
        QCOMPARE(aside.readAll(), content);
        // The store still works and writes a fresh file.
        store.setValue(QStringLiteral("loggedIn"), false);
        store.flush();
        QCOMPARE(readFile(path).value(QStringLiteral("loggedIn")), QJsonValue(false));
    }

    // A link standing at the session file's name, planted or not, steers nothing: what it points
    // to is neither read, written nor made, its mode stays, and every write says it failed.
    void aLinkedSessionFileIsLeftAlone_data() {
        QTest::addColumn<bool>("targetExists");
        QTest::newRow("link to another file") << true;
        QTest::newRow("link to a missing name") << false;
    }
    void aLinkedSessionFileIsLeftAlone() {
        QFETCH(bool, targetExists);
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("elsewhere/notes.json"));
        QVERIFY(QDir().mkpath(QFileInfo(target).absolutePath()));
        const QByteArray content = R"({"token":"planted","loggedIn":true})";
        if (targetExists) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
            f.close();
            QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                      QFileDevice::ReadGroup |
                                                      QFileDevice::ReadOther));
        }
        const QFileDevice::Permissions mode = QFile::permissions(target);
        const QString path = dir.filePath(QStringLiteral("ovra_session.json"));
        QVERIFY(QFile::link(target, path));

        Warnings warnings;
        KeyValueStore store;
        QVERIFY(store.open(path));
        QVERIFY2(store.all().isEmpty(), "what the link points to was read");
        for (int i = 0; i < 3; ++i) {
            store.setValue(QStringLiteral("loggedIn"), i % 2 == 0);
            QVERIFY2(!store.flush(), "a refused write counts as written");
        }
        QVERIFY(isLink(path));
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
        QCOMPARE(QFile::exists(target), targetExists);
        if (targetExists) {
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), content);
            QCOMPARE(QFile::permissions(target), mode);
        }
        // Nothing was left beside it either.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{QStringLiteral("ovra_session.json")});
        // Said once, with the path and without the session's values.
        const QStringList said = warnings.lines.filter(QStringLiteral("symbolic link"));
        QCOMPARE(said.size(), 1);
        QVERIFY(said.first().contains(QDir::toNativeSeparators(path)));
        QVERIFY(!said.first().contains(QStringLiteral("planted")));

        // Once the link is gone, the store writes its own file again.
        QVERIFY(QFile::remove(path));
        store.setValue(QStringLiteral("loggedIn"), false);
        QVERIFY(store.flush());
        QVERIFY(!isLink(path));
        QCOMPARE(readFile(path).value(QStringLiteral("loggedIn")), QJsonValue(false));
    }

    void missingFileStartsEmpty() {
        QTemporaryDir dir;
        KeyValueStore store;
        QVERIFY(store.open(dir.filePath(QStringLiteral("nested/none.json"))));
        QVERIFY(store.all().isEmpty());
        store.setValue(QStringLiteral("k"), 1);
        QVERIFY(store.flush());
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("nested/none.json"))));
    }
};

}  // namespace tst_key_value_store

OVRA_TEST_GUILESS_MAIN(tst_key_value_store::TestKeyValueStore)
#include "tst_key_value_store.moc"
