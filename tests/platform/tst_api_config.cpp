#include "platform/api_config.h"
#include "support/test_main.h"

#include <QUrl>
#include <QtTest>

namespace tst_api_config {

using namespace Qt::Literals::StringLiterals;

// Which addresses may receive the session's token: only the API's own.
class TestApiConfig : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void isApiAddress_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("own");
        const QString base = u"https://api.ovra.test/v1"_s;
        QTest::newRow("under the path") << base << "https://api.ovra.test/v1/storage/a.png" << true;
        QTest::newRow("the path itself") << base << "https://api.ovra.test/v1" << true;
        QTest::newRow("explicit default port") << base << "https://api.ovra.test:443/v1/a" << true;
        QTest::newRow("host in capitals") << base << "https://API.OVRA.TEST/v1/a" << true;
        QTest::newRow("another path") << base << "https://api.ovra.test/v2/a" << false;
        QTest::newRow("a longer segment") << base << "https://api.ovra.test/v1x/a" << false;
        QTest::newRow("dot segments leave the path")
            << base << "https://api.ovra.test/v1/../admin" << false;
        QTest::newRow("look-alike host") << base << "https://api.ovra.test.evil.test/v1/a" << false;
        QTest::newRow("user part before another host")
            << base << "https://api.ovra.test@evil.test/v1/a" << false;
        QTest::newRow("plain http") << base << "http://api.ovra.test/v1/a" << false;
        QTest::newRow("another port") << base << "https://api.ovra.test:8443/v1/a" << false;
        QTest::newRow("relative") << base << "/v1/a" << false;
        QTest::newRow("base without a path") << "http://127.0.0.1:8787"
                                             << "http://127.0.0.1:8787/storage/x" << true;
        QTest::newRow("port as a prefix") << "http://127.0.0.1:8787"
                                          << "http://127.0.0.1:87870/x" << false;
        QTest::newRow("user part naming the base")
            << "http://127.0.0.1:8787"
            << "http://127.0.0.1:8787@127.0.0.2:8787/x" << false;
    }
    void isApiAddress() {
        QFETCH(QString, base);
        QFETCH(QString, url);
        QFETCH(bool, own);
        ApiConfig::setBaseUrl(base);
        QCOMPARE(ApiConfig::isApiAddress(QUrl(url)), own);
    }
};

}  // namespace tst_api_config

OVRA_TEST_GUILESS_MAIN(tst_api_config::TestApiConfig)
#include "tst_api_config.moc"
