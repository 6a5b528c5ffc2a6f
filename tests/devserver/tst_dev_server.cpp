#include "dev_server.h"
#include "server_arguments.h"
#include "support/await_task.h"
#include "support/test_main.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpSocket>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace tst_dev_server {

using namespace Qt::Literals::StringLiterals;

namespace {
// Sends the GETs at once and waits for every answer; the statuses in order.
QList<int> getAll(QNetworkAccessManager& nam, const QString& base, const QStringList& paths) {
    QList<QNetworkReply*> replies;
    for (const QString& path : paths) replies << nam.get(QNetworkRequest(QUrl(base + path)));
    waitUntil([&] { return std::all_of(replies.begin(), replies.end(), [](QNetworkReply* r) { return r->isFinished(); }); },
              20000);
    QList<int> statuses;
    for (QNetworkReply* r : replies) {
        statuses << r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r->deleteLater();
    }
    return statuses;
}

// A route that answers 200 once `wanted` requests of it have been answered at the same time,
// 409 when it waited `patienceMs` in vain.
struct MeetingPoint {
    std::atomic<int> inside = 0;
    std::atomic<int> most = 0;

    DevServer::Handler handler(int wanted, int patienceMs) {
        return [this, wanted, patienceMs](const DevRequest&, DemoState&) {
            const int now = ++inside;
            for (int seen = most.load(); now > seen && !most.compare_exchange_weak(seen, now);) {
            }
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
            while (most.load() < wanted && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            --inside;
            return DevResponse::json(most.load() >= wanted ? 200 : 409, QJsonObject{});
        };
    }
};
}  // namespace

class TestDevServer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Reading routes are answered side by side by the server's threads; routes that change the
    // data are answered one at a time.
    void readsRunSideBySide_data() {
        QTest::addColumn<bool>("reads");
        QTest::addColumn<int>("patienceMs");
        QTest::addColumn<QList<int>>("statuses");
        QTest::newRow("reads meet") << true << 20000 << QList<int>{200, 200, 200};
        QTest::newRow("changes never meet") << false << 500 << QList<int>{409, 409, 409};
    }
    void readsRunSideBySide() {
        QFETCH(bool, reads);
        QFETCH(int, patienceMs);
        QFETCH(QList<int>, statuses);
        DevServer server;
        MeetingPoint meeting;
        server.route(u"GET"_s, u"/api/meet"_s, meeting.handler(3, patienceMs),
                     reads ? DevServer::Access::Read : DevServer::Access::Change);
        QVERIFY(server.start());
        QNetworkAccessManager nam;
        QCOMPARE(getAll(nam, server.baseUrl(), {u"/api/meet"_s, u"/api/meet"_s, u"/api/meet"_s}), statuses);
    }

    // A new connection's request is read whenever it comes. A client on a loaded machine can be
    // slow to send it after connecting, slower than a kept connection is left idle (a second):
    // cut off unread, a write was never carried out although the client had begun to send it.
    void aLateFirstRequestIsStillRead() {
        DevServer server;
        QVERIFY(server.start());
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, quint16(QUrl(server.baseUrl()).port()));
        QVERIFY(socket.waitForConnected(10000));
        // The client is slow: nothing to wait for but the time itself.
        QTest::qWait(2000);
        socket.write("GET /api/category HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray answer;
        QVERIFY(waitUntil(
            [&] {
                answer += socket.readAll();
                return socket.state() == QAbstractSocket::UnconnectedState;
            },
            20000));
        answer += socket.readAll();
        QVERIFY2(answer.startsWith("HTTP/1.1 "), answer.constData());
        QCOMPARE(server.requests().size(), 1);
    }

    void largeCatalogueOption_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("large");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("absent") << QStringList{"ovra-devserver", "--port", "9000"} << true << false
                                << DemoState::kDefaultLargeCatalogueSize << QStringList{"ovra-devserver", "--port", "9000"};
        QTest::newRow("default size") << QStringList{"ovra-devserver", "--large-catalogue"} << true << true << qint64(20000)
                                      << QStringList{"ovra-devserver"};
        QTest::newRow("given size") << QStringList{"ovra-devserver", "--large-catalogue=200000", "--port=1"} << true
                                    << true << qint64(200000) << QStringList{"ovra-devserver", "--port=1"};
        QTest::newRow("not a number") << QStringList{"ovra-devserver", "--large-catalogue=lots"} << false << false
                                      << DemoState::kDefaultLargeCatalogueSize << QStringList{};
        QTest::newRow("zero") << QStringList{"ovra-devserver", "--large-catalogue=0"} << false << false
                              << DemoState::kDefaultLargeCatalogueSize << QStringList{};
        QTest::newRow("after --") << QStringList{"ovra-devserver", "--", "--large-catalogue"} << true << false
                                  << DemoState::kDefaultLargeCatalogueSize
                                  << QStringList{"ovra-devserver", "--", "--large-catalogue"};
    }
    void largeCatalogueOption() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, accepted);
        QFETCH(bool, large);
        QFETCH(qint64, size);
        QFETCH(QStringList, left);
        DemoState::Options options;
        QString error;
        QCOMPARE(takeLargeCatalogueOption(arguments, options, &error), accepted);
        QCOMPARE(error.isEmpty(), accepted);
        QCOMPARE(options.largeCatalogue, large);
        QCOMPARE(options.largeCatalogueSize, size);
        if (accepted) QCOMPARE(arguments, left);
    }

    void largeCatalogueSeedsTheGivenNumber() {
        DemoState::Options options;
        options.largeCatalogue = true;
        options.largeCatalogueSize = 1234;
        // The demo business's own products; the second business keeps its small catalogue.
        const auto demoProducts = [](const DemoState& state) {
            return std::count_if(state.catalogue.products.cbegin(), state.catalogue.products.cend(), [](const QJsonValue& p) {
                return p.toObject().value("company_id").toInteger() == DemoState::kDemoCompanyId;
            });
        };
        QCOMPARE(demoProducts(DemoState(options)), 1234);
        QCOMPARE(demoProducts(DemoState(DemoState::Options{})), 60);
    }

    // With a hostile text set, the answers carry it, exactly, in the names and texts a page shows
    // and keep the values the client reads (ids, amounts, states); set empty, the demo data is
    // back.
    void hostileTextReplacesShownTextsOnly_data() {
        QTest::addColumn<QString>("hostile");
        QTest::newRow("markup and ampersands") << u"Kemi & <b>Ade</b>"_s;
        QTest::newRow("quotes and backslashes") << uR"(Ade "Big" \ C:\shop\)"_s;
        QTest::newRow("line breaks and control characters") << u"a\tb\nc\u0001d"_s;
        QTest::newRow("emoji and right to left") << u"\U0001F6D2 \u0645\u062A\u062C\u0631"_s;
    }
    void hostileTextReplacesShownTextsOnly() {
        QFETCH(QString, hostile);
        DevServer server;
        const QString token = server.withState([](DemoState& state) {
            return state.issueToken(state.userByEmail(DemoState::kAdminEmail)->id());
        });
        const auto firstProduct = [&] {
            DevRequest request;
            request.method = u"GET"_s;
            request.path = u"/api/products"_s;
            request.headers.insert(u"authorization"_s, u"Bearer "_s + token);
            const QJsonObject answer =
                QJsonDocument::fromJson(server.handle(request).body).object();
            return answer.value(u"data"_s).toArray().first().toObject();
        };
        const QJsonObject plain = firstProduct();
        server.setHostileText(hostile);
        const QJsonObject changed = firstProduct();
        QCOMPARE(changed.value(u"itemName"_s).toString(), hostile);
        QCOMPARE(changed.value(u"category"_s).toString(), hostile);
        for (const char* kept : {"id", "unitPrice", "quantity", "productStatus", "images"})
            QCOMPARE(changed.value(QLatin1String(kept)), plain.value(QLatin1String(kept)));
        server.setHostileText(QString());
        QCOMPARE(firstProduct(), plain);
    }
};

}  // namespace tst_dev_server

OVRA_TEST_GUILESS_MAIN(tst_dev_server::TestDevServer)
#include "tst_dev_server.moc"
