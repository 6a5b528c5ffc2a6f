#include "platform/key_value_store.h"
#include "platform/secret_protector.h"
#include "services/auth_service.h"
#include "support/test_main.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace tst_secret_protector {

class TestSecretProtector : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private Q_SLOTS:
    void init() { SecretProtector::setKeyDirectoryForTests(m_dir.filePath(QStringLiteral("keys"))); }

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
        QCOMPARE(SecretProtector::unprotect(stored), std::optional<QString>(QStringLiteral(" 5|tok ")));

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
    }
};

}  // namespace tst_secret_protector

OVRA_TEST_GUILESS_MAIN(tst_secret_protector::TestSecretProtector)
#include "tst_secret_protector.moc"
