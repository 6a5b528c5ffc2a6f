// A product load that is still on its way when the program ends: whoever waits for it is let go
// (its coroutine ends), and the list already built is freed, once the application is gone.
//
// The program's end is the test itself: the test functions leave loads in the states below, and
// main() checks what is left after the application has been destroyed. Under the sanitizer build
// anything not freed by then is also reported as a leak at exit.
#include "platform/api_config.h"
#include "platform/http_client.h"
#include "platform/key_value_store.h"
#include "platform/registry.h"
#include "platform/secret_protector.h"
#include "repo/product/product_repo.h"
#include "services/auth_service.h"
#include "support/await_task.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <cstdio>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {
// What one waiting caller saw, kept past the application's end.
struct Waiter {
    bool ended = false;
    bool failed = false;
    std::weak_ptr<const ProductCatalogue> catalogue;
};

Waiter answeredWaiter;  // its answer was read, and the hand-over to it not yet delivered
Waiter inFlightWaiter;  // its answer had not come

QCoro::Task<void> wait(Waiter* waiter) {
    try {
        const ProductCatalogue::Ref catalogue = co_await ProductRepo::loadCatalogue();
        waiter->catalogue = catalogue;
    } catch (const std::exception&) {
        waiter->failed = true;
    }
    waiter->ended = true;
}

ApiResponse productListAnswer() {
    ApiResponse response;
    response.status = 200;
    response.body = R"({"status": "success", "data": [{"id": 1, "itemName": "Rice 10kg"},)"
                    R"( {"id": 2, "itemName": "Palm oil"}, {"id": 3, "itemName": "Sugar"}]})";
    return response;
}
}  // namespace

class TestCatalogueLoadAtExit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_dir.isValid());
        SecretProtector::setKeyDirectoryForTests(m_dir.filePath(u"keys"_s));
        KeyValueStore::resetInstanceForTests(m_dir.filePath(u"session.json"_s));
        AuthService::findOrRegister()->login(u"test-token"_s, QJsonObject{{"id", 1}, {"name", "Ada"}});
    }

    // The request is out and the server never answers. (This one goes first: the next one must be
    // the last to deliver events.)
    void answerStillOnItsWay() {
        QVERIFY(m_silent.listen(QHostAddress::LocalHost));
        ApiConfig::setBaseUrl(u"http://127.0.0.1:%1"_s.arg(m_silent.serverPort()));
        m_inFlight = wait(&inFlightWaiter);
        QVERIFY(waitUntil([&] { return m_silent.hasPendingConnections(); }));
        QVERIFY(!inFlightWaiter.ended);
    }

    // The answer has been read and the list built; the program ends before the waiter is resumed
    // (the event that hands it over is the last one the program delivers).
    void answerReadJustBeforeTheEnd() {
        ApiConfig::setBaseUrl(u"http://127.0.0.1:9"_s);
        HttpClient::setResponder([](const ApiRequest&) { return productListAnswer(); });
        m_answered = wait(&answeredWaiter);
        HttpClient::setResponder({});
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QVERIFY(!answeredWaiter.ended);
    }

    void cleanupTestCase() { Registry::instance().clear(); }

private:
    QTemporaryDir m_dir;
    QTcpServer m_silent;  // accepts connections and never answers
    QCoro::Task<void> m_answered;
    QCoro::Task<void> m_inFlight;
};

int main(int argc, char* argv[]) {
    int failures = 0;
    {
        QApplication app(argc, argv);
        TestCatalogueLoadAtExit test;
        failures = QTest::qExec(&test, argc, argv);
    }
    // The application is gone.
    const auto check = [&](bool ok, const char* what) {
        std::printf("%s: %s\n", ok ? "PASS   " : "FAIL!  ", what);
        if (!ok) ++failures;
    };
    check(answeredWaiter.ended && !answeredWaiter.failed,
          "a caller whose list was read just before the end got it and ended");
    check(answeredWaiter.catalogue.expired(), "the list read just before the end was freed");
    check(inFlightWaiter.ended && inFlightWaiter.failed, "a caller whose answer had not come was let go");
    return failures;
}

#include "tst_catalogue_load_at_exit.moc"
