#include "dev_server.h"
#include "platform/api_config.h"
#include "platform/http_client.h"
#include "platform/write_once_body.h"
#include "repo/api_call.h"
#include "services/auth_service.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"
#include "utils/app_error.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

namespace tst_http_client {

namespace {
// A signed-in call as repositories make it: the token first, then the request.
QCoro::Task<ApiResponse> signedGet(const QString& path) {
    const QString token = ApiCall::requireToken();
    co_return co_await HttpClient::send(ApiRequest::get(path).token(token));
}

DevResponse echo(const DevRequest& r, DemoState&) {
    return DevResponse::json(200, QJsonObject{{QStringLiteral("id"), r.params.value(0)}});
}

// A local server whose idle connections stay open long enough for the next request to reuse
// them, however slow the machine; the client's idle connections close with it.
struct KeptAliveServer {
    DevServer server;
    KeptAliveServer() {
        server.setKeepAliveSeconds(30);
        if (!server.start()) qFatal("test server did not start");
        ApiConfig::setBaseUrl(server.baseUrl());
    }
    ~KeptAliveServer() { HttpClient::manager().clearConnectionCache(); }
};

// A file of `size` bytes in the test's folder, its bytes not repeating within a few kilobytes;
// written a piece at a time, never held whole.
QString writeFile(const TestEnv& env, const char* name, qint64 size, char salt = 0) {
    const QString path = env.dir() + u'/' + QLatin1String(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write %s", name);
    QByteArray piece(1 << 16, Qt::Uninitialized);
    for (qint64 at = 0; at < size; at += piece.size()) {
        for (qsizetype i = 0; i < piece.size(); ++i)
            piece[i] = char((at + i) * 31 + (at + i) / 4093 + salt);
        file.write(piece.constData(), std::min<qint64>(piece.size(), size - at));
    }
    return path;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int countTo(const DevServer& server, const QString& path) {
    int n = 0;
    for (const LoggedRequest& r : server.requests()) n += r.path == path;
    return n;
}
}  // namespace

class TestHttpClient : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void jsonCallCarriesTheHeaders() {
        TestEnv env(true);
        env.server()->route(
            QStringLiteral("POST"), QStringLiteral("/api/echo"),
            [](const DevRequest& r, DemoState&) { return DevResponse::json(201, r.json()); });
        const ApiResponse res =
            awaitTask(HttpClient::send(ApiRequest::post(QStringLiteral("/api/echo"))
                                           .json(QJsonObject{{QStringLiteral("a"), 1}})
                                           .sending(ApiHeaders::json())
                                           .token(QStringLiteral("tok"))));
        QCOMPARE(res.status, 201);
        QVERIFY(res.isOk());
        QCOMPARE(res.object().value(QStringLiteral("a")).toInt(), 1);
        const LoggedRequest sent = env.server()->requests().last();
        QCOMPARE(sent.headers.value(QStringLiteral("accept")), QStringLiteral("application/json"));
        QCOMPARE(sent.headers.value(QStringLiteral("content-type")),
                 QStringLiteral("application/json"));
        QCOMPARE(sent.headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer tok"));
    }

    void bodylessCallSendsNoContentType() {
        TestEnv env(true);
        env.server()->route(
            QStringLiteral("GET"), QStringLiteral("/api/plain"), [](const DevRequest&, DemoState&) {
                return DevResponse::raw(200, "not json", QStringLiteral("text/plain"));
            });
        const ApiResponse res =
            awaitTask(HttpClient::send(ApiRequest::get(QStringLiteral("/api/plain"))));
        QCOMPARE(res.status, 200);
        QVERIFY(!res.json());
        QVERIFY(res.object().isEmpty());
        const LoggedRequest sent = env.server()->requests().last();
        QVERIFY(!sent.headers.contains(QStringLiteral("content-type")));
        QVERIFY(!sent.headers.contains(QStringLiteral("authorization")));
    }

    void noTokenSendsNothing() {
        TestEnv env(true);
        env.auth();
        try {
            awaitTask(signedGet(QStringLiteral("/api/products")));
            QFAIL("expected a failure");
        } catch (const AppError& e) {
            QCOMPARE(e.message(), QStringLiteral("User not authenticated"));
        }
        QVERIFY(env.server()->requests().isEmpty());
    }

    void idsStayOneSegment_data() {
        QTest::addColumn<QString>("id");
        QTest::newRow("slash") << "a/b";
        QTest::newRow("query and hash") << "x?y=1#z";
        QTest::newRow("space and unicode") << "ab ₦";
    }
    void idsStayOneSegment() {
        QFETCH(QString, id);
        TestEnv env(true);
        env.server()->route(QStringLiteral("GET"), QStringLiteral("/api/item/([^/]+)"), echo);
        const ApiResponse res = awaitTask(HttpClient::send(
            ApiRequest::get(QStringLiteral("/api/item/") + ApiRequest::segment(id))));
        QCOMPARE(res.status, 200);
        QCOMPARE(res.object().value(QStringLiteral("id")).toString(), id);
    }

    void dotSegmentsAreNeverSent() {
        TestEnv env(true);
        env.server()->route(QStringLiteral("GET"), QStringLiteral("/api/.*"), echo);
        for (const QString& id : {QStringLiteral(".."), QStringLiteral(".")}) {
            const ApiResponse res = awaitTask(HttpClient::send(
                ApiRequest::get(QStringLiteral("/api/item/") + ApiRequest::segment(id))));
            QVERIFY(!res.hasHttpAnswer());
        }
        QVERIFY(env.server()->requests().isEmpty());
    }

    void failuresWithoutAnswer_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<HttpClient::Transport>("kind");
        QTest::newRow("GET, connection refused")
            << QByteArray("GET") << false << HttpClient::Transport::NoConnection;
        QTest::newRow("GET, dropped mid-answer")
            << QByteArray("GET") << true << HttpClient::Transport::NoConnection;
        // Nothing left the client: nothing can have been changed.
        QTest::newRow("POST, connection refused")
            << QByteArray("POST") << false << HttpClient::Transport::NoConnection;
        // The server had begun to answer: it may have carried the write out.
        QTest::newRow("POST, dropped mid-answer")
            << QByteArray("POST") << true << HttpClient::Transport::OutcomeUnknown;
    }
    void failuresWithoutAnswer() {
        QFETCH(QByteArray, method);
        QFETCH(bool, dropped);
        QFETCH(HttpClient::Transport, kind);
        TestEnv env(dropped);
        if (dropped) {
            env.server()->route(
                QString::fromLatin1(method), QStringLiteral("/api/x"),
                [](const DevRequest&, DemoState&) { return DevResponse::dropped(); });
        }
        ApiRequest request = ApiRequest::get(QStringLiteral("/api/x"));
        request.method = method;
        const ApiResponse res = awaitTask(HttpClient::send(request));
        QCOMPARE(res.status, 0);
        QVERIFY(!res.hasHttpAnswer());
        QCOMPARE(HttpClient::classify(res), kind);
        QCOMPARE(res.outcomeUnknown, kind == HttpClient::Transport::OutcomeUnknown);
    }

    // A server that reads a request whole and closes the connection without answering (always,
    // or only when the connection carried a request before). Qt sends a request again on a new
    // connection in that case; a write must still arrive once, and say its outcome is unknown.
    // A write after a read goes out on a new connection of its own (a kept-alive one may have
    // been closed by the server while it waited): there it is answered.
    void writesLeaveOnce_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<bool>("multipart");
        QTest::addColumn<bool>("onlyReused");
        for (const char* method : {"POST", "PUT", "PATCH", "DELETE"}) {
            QTest::addRow("%s, every connection", method) << QByteArray(method) << false << false;
            QTest::addRow("%s, after a read", method) << QByteArray(method) << false << true;
        }
        QTest::newRow("multipart POST, every connection") << QByteArray("POST") << true << false;
        QTest::newRow("multipart POST, after a read") << QByteArray("POST") << true << true;
    }
    void writesLeaveOnce() {
        QFETCH(QByteArray, method);
        QFETCH(bool, multipart);
        QFETCH(bool, onlyReused);
        TestEnv env;
        KeptAliveServer local;
        DevServer& server = local.server;
        auto droppedOnReused = std::make_shared<std::atomic<int>>(0);
        server.route(QStringLiteral("GET"), QStringLiteral("/api/warm"), echo);
        server.route(QString::fromLatin1(method), QStringLiteral("/api/w"),
                     [onlyReused, droppedOnReused](const DevRequest& r, DemoState&) {
                         if (onlyReused && !r.reusedConnection)
                             return DevResponse::json(200, QJsonObject{});
                         if (r.reusedConnection) ++*droppedOnReused;
                         return DevResponse::unanswered();
                     });
        if (onlyReused)
            QCOMPARE(
                awaitTask(HttpClient::send(ApiRequest::get(QStringLiteral("/api/warm")))).status,
                200);

        ApiRequest request = ApiRequest::get(QStringLiteral("/api/w"));
        request.method = method;
        if (multipart)
            request.form({{QStringLiteral("itemName"), QStringLiteral("Rice"), {}},
                          {QStringLiteral("images[]"), {}, writeFile(env, "pic.png", 300000)}});
        else if (method != "DELETE")
            request.json(QJsonObject{{QStringLiteral("amountPaid"), 500}});
        const ApiResponse res = awaitTask(HttpClient::send(request.token(QStringLiteral("tok"))));

        QCOMPARE(countTo(server, QStringLiteral("/api/w")), 1);
        if (onlyReused) {
            QCOMPARE(droppedOnReused->load(), 0);
            QCOMPARE(res.status, 200);
            return;
        }
        QVERIFY(!res.hasHttpAnswer());
        QVERIFY(res.outcomeUnknown);
        QCOMPARE(HttpClient::classify(res), HttpClient::Transport::OutcomeUnknown);
    }

    // A read is still sent again on a new connection: the server answers it there.
    void readsAreSentAgainAfterADroppedConnection() {
        TestEnv env;
        KeptAliveServer local;
        local.server.route(QStringLiteral("GET"), QStringLiteral("/api/warm"), echo);
        local.server.route(QStringLiteral("GET"), QStringLiteral("/api/r"), echo);
        local.server.answerNothing(QStringLiteral("GET"), QStringLiteral("/api/r"), true);
        QCOMPARE(awaitTask(HttpClient::send(ApiRequest::get(QStringLiteral("/api/warm")))).status,
                 200);
        const ApiResponse res =
            awaitTask(HttpClient::send(ApiRequest::get(QStringLiteral("/api/r"))));
        QCOMPARE(res.status, 200);
        QCOMPARE(countTo(local.server, QStringLiteral("/api/r")), 2);
    }

    // A server that announces a body and closes the connection after part of it: whatever Qt
    // makes of it (it can finish such a reply without an error), it is no answer.
    void shortBodyIsNoAnswer_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("closeAfterMs");  // -1: closed with the headers
        QTest::addColumn<bool>("bulk");
        for (const char* method : {"GET", "POST"}) {
            QTest::addRow("%s closed with the headers", method)
                << QByteArray(method) << -1 << false;
            QTest::addRow("%s closed after a pause", method) << QByteArray(method) << 30 << false;
        }
        // A bulk answer goes into a buffer of its announced length: the part left empty is no body.
        QTest::addRow("bulk GET closed with the headers") << QByteArray("GET") << -1 << true;
        QTest::addRow("bulk GET closed after a pause") << QByteArray("GET") << 30 << true;
    }
    void shortBodyIsNoAnswer() {
        QFETCH(QByteArray, method);
        QFETCH(int, closeAfterMs);
        QFETCH(bool, bulk);
        TestEnv env;
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &QTcpServer::newConnection, &server, [&server, closeAfterMs] {
            QTcpSocket* socket = server.nextPendingConnection();
            connect(socket, &QTcpSocket::readyRead, socket, [socket, closeAfterMs] {
                socket->readAll();
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                    "64\r\n\r\n{}");
                socket->flush();
                if (closeAfterMs < 0)
                    socket->disconnectFromHost();
                else
                    QTimer::singleShot(closeAfterMs, socket,
                                       [socket] { socket->disconnectFromHost(); });
            });
        });
        ApiConfig::setBaseUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
        ApiRequest request = ApiRequest::get(QStringLiteral("/api/x"));
        request.method = method;
        if (bulk) request.bulkAnswer();
        const ApiResponse res = awaitTask(HttpClient::send(request));
        QVERIFY(!res.hasHttpAnswer());
        QVERIFY(res.body.isEmpty());
        QVERIFY(!res.bulkBody);
        QCOMPARE(res.bulkSize, 0);
        // A write whose answer had begun may have been carried out.
        QCOMPARE(HttpClient::classify(res), method == "GET"
                                                ? HttpClient::Transport::NoConnection
                                                : HttpClient::Transport::OutcomeUnknown);
    }

    // A bulk answer arrives byte for byte as the server sent it: a successful one whole in its
    // buffer, any other in the body, as every answer.
    void bulkAnswersArriveUnchanged_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("inBuffer");
        QTest::addRow("200, several megabytes") << 200 << (5 << 20) + 7 << true;
        QTest::addRow("200, a few bytes") << 200 << 3 << true;
        QTest::addRow("201") << 201 << (1 << 20) << false;
        QTest::addRow("404") << 404 << 100 << false;
        QTest::addRow("500, over a megabyte") << 500 << (1 << 20) + 1 << false;
    }
    void bulkAnswersArriveUnchanged() {
        QFETCH(int, status);
        QFETCH(int, size);
        QFETCH(bool, inBuffer);
        TestEnv env(true);
        QByteArray sent(size, Qt::Uninitialized);
        for (int i = 0; i < size; ++i) sent[i] = char('a' + (i * 7 + i / 4096) % 26);
        env.server()->route(QStringLiteral("GET"), QStringLiteral("/api/big"),
                            [sent, status](const DevRequest&, DemoState&) {
                                return DevResponse::raw(status, sent,
                                                        QStringLiteral("application/json"));
                            });
        const ApiResponse res =
            awaitTask(HttpClient::send(ApiRequest::get(QStringLiteral("/api/big")).bulkAnswer()));
        QCOMPARE(res.status, status);
        QCOMPARE(bool(res.bulkBody), inBuffer);
        const QByteArray got = inBuffer ? QByteArray(res.bulkBody.data(), res.bulkSize) : res.body;
        if (inBuffer) QVERIFY(res.body.isEmpty());
        QCOMPARE(got.size(), sent.size());
        QVERIFY(got == sent);
    }

    // An answer without a body (204) stays an answer whatever length it announces.
    void noContentAnnouncingALengthIsAnAnswer() {
        TestEnv env(true);
        env.server()->route(
            QStringLiteral("DELETE"), QStringLiteral("/api/x"), [](const DevRequest&, DemoState&) {
                return DevResponse::json(
                    204, QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}});
            });
        const ApiResponse res =
            awaitTask(HttpClient::send(ApiRequest::del(QStringLiteral("/api/x"))));
        QCOMPARE(res.status, 204);
        QCOMPARE(HttpClient::classify(res), HttpClient::Transport::None);
    }

    void redirectsAreNotFollowed_data() {
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("otherOrigin");
        // A write that reached the server may have been carried out before it was pointed
        // elsewhere; a read is only a failure.
        QTest::addColumn<HttpClient::Transport>("kind");
        using T = HttpClient::Transport;
        QTest::newRow("DELETE 302 to another origin")
            << QByteArray("DELETE") << 302 << true << T::OutcomeUnknown;
        QTest::newRow("POST 301 to another origin")
            << QByteArray("POST") << 301 << true << T::OutcomeUnknown;
        QTest::newRow("GET 307 to another origin") << QByteArray("GET") << 307 << true << T::Other;
        QTest::newRow("GET 303 on the same origin") << QByteArray("GET") << 303 << false << T::Other;
        QTest::newRow("POST 303 on the same origin")
            << QByteArray("POST") << 303 << false << T::OutcomeUnknown;
        QTest::newRow("DELETE 308 on the same origin")
            << QByteArray("DELETE") << 308 << false << T::OutcomeUnknown;
    }
    void redirectsAreNotFollowed() {
        QFETCH(QByteArray, method);
        QFETCH(int, status);
        QFETCH(bool, otherOrigin);
        QFETCH(HttpClient::Transport, kind);
        TestEnv env(true);
        DevServer elsewhere;
        QVERIFY(elsewhere.start());
        const QString target = (otherOrigin ? elsewhere.baseUrl() : env.server()->baseUrl()) +
                               QStringLiteral("/api/target");
        const auto success = [](const DevRequest&, DemoState&) {
            return DevResponse::json(
                200, QJsonObject{{QStringLiteral("status"), QStringLiteral("success")}});
        };
        for (DevServer* server : {env.server(), &elsewhere})
            for (const char* m : {"GET", "POST", "DELETE"})
                server->route(QString::fromLatin1(m), QStringLiteral("/api/target"), success);
        env.server()->route(QString::fromLatin1(method), QStringLiteral("/api/moved"),
                            [status, target](const DevRequest&, DemoState&) {
                                return DevResponse::redirect(status, target);
                            });

        ApiRequest request = ApiRequest::get(QStringLiteral("/api/moved"));
        request.method = method;
        if (method == "POST")
            request.json(QJsonObject{{QStringLiteral("password"), QStringLiteral("secret")}});
        const ApiResponse res = awaitTask(HttpClient::send(request.token(QStringLiteral("tok"))));

        QVERIFY(!res.hasHttpAnswer());
        QVERIFY(res.body.isEmpty());
        QVERIFY(res.errorString.contains(QStringLiteral("not followed")));
        QCOMPARE(HttpClient::classify(res), kind);
        QVERIFY(elsewhere.requests().isEmpty());
        const QList<LoggedRequest> sent = env.server()->requests();
        QCOMPARE(sent.size(), 1);  // sent once, never again under another method
        QCOMPARE(sent.first().method.toLatin1(), method);
    }

    // A multipart body arrives whole: every text and every file byte for byte, whatever their
    // number, order and size. A large file is read from disk a chunk at a time as it is sent,
    // never whole.
    void multipartStreamsFilesFromDisk_data() {
        QTest::addColumn<QList<qint64>>("fileSizes");
        QTest::addColumn<int>("texts");
        QTest::newRow("texts only") << QList<qint64>{} << 3;
        QTest::newRow("four texts and a photo") << QList<qint64>{48000} << 4;
        QTest::newRow("several files between texts") << QList<qint64>{1, 70000, 0, 5000} << 2;
        QTest::newRow("a 24 MB file and a small one") << QList<qint64>{(qint64(24) << 20) + 3, 900} << 1;
    }
    void multipartStreamsFilesFromDisk() {
        QFETCH(QList<qint64>, fileSizes);
        QFETCH(int, texts);
        TestEnv env(true);
        env.server()->route(
            QStringLiteral("POST"), QStringLiteral("/api/upload"),
            [](const DevRequest&, DemoState&) { return DevResponse::json(200, QJsonObject{}); });
        QList<MultipartField> fields;
        QStringList paths;
        for (int i = 0; i < std::max<qsizetype>(texts, fileSizes.size()); ++i) {
            if (i < texts)
                fields.append({QStringLiteral("text%1").arg(i), QStringLiteral("value \u20A6 %1").arg(i), {}});
            if (i < fileSizes.size()) {
                const QByteArray name = QStringLiteral("file%1.bin").arg(i).toLatin1();
                paths << writeFile(env, name.constData(), fileSizes.at(i), char(i));
                fields.append({QStringLiteral("images[]"), {}, paths.last(),
                               QStringLiteral("application/octet-stream")});
            }
        }
        WriteOnceBody::resetLargestFileRead();
        // The deadline only guards against a hang: tens of megabytes through the sanitizers on a
        // loaded machine take longer than the usual fifteen seconds.
        const ApiResponse res =
            awaitTask(HttpClient::send(ApiRequest::post(QStringLiteral("/api/upload"))
                                           .form(fields)
                                           .token(QStringLiteral("tok"))),
                      180000);
        QCOMPARE(res.status, 200);

        const auto uploads =
            env.server()->requests(QStringLiteral("POST"), QStringLiteral("/api/upload"));
        QCOMPARE(uploads.size(), 1);
        const LoggedRequest sent = uploads.first();
        QVERIFY(sent.headers.value(QStringLiteral("content-type")).startsWith(QStringLiteral("multipart/form-data; boundary=")));
        QVERIFY(sent.headers.contains(QStringLiteral("content-length")));
        QCOMPARE(sent.formFields.size(), texts);
        for (int i = 0; i < texts; ++i)
            QCOMPARE(sent.formFields.value(QStringLiteral("text%1").arg(i)), QStringLiteral("value \u20A6 %1").arg(i));
        QCOMPARE(sent.files.size(), fileSizes.size());
        for (int i = 0; i < fileSizes.size(); ++i) {
            const DevRequest::File& file = sent.files.at(i);
            QCOMPARE(file.field, QStringLiteral("images[]"));
            QCOMPARE(file.filename, QStringLiteral("file%1.bin").arg(i));
            QCOMPARE(file.contentType, QStringLiteral("application/octet-stream"));
            QCOMPARE(file.content.size(), fileSizes.at(i));
            QVERIFY2(file.content == contentOf(paths.at(i)), qPrintable(file.filename));
        }
        const qint64 largest =
            fileSizes.isEmpty() ? 0 : *std::max_element(fileSizes.begin(), fileSizes.end());
        if (largest > (1 << 20))
            QVERIFY2(WriteOnceBody::largestFileRead() <= (1 << 20),
                     qPrintable(QString::number(WriteOnceBody::largestFileRead())));
    }

    // A file that cannot be read, or that changes between the measuring of the body and its
    // sending, fails the request with the file system's reason. The server never gets a whole
    // request, so the outcome is known: nothing was done.
    void unreadableFileFailsTheUpload_data() {
        QTest::addColumn<QString>("change");
        QTest::newRow("missing before the request") << "missing";
        QTest::newRow("removed before it is sent") << "removed";
        QTest::newRow("cut short before it is sent") << "shortened";
        QTest::newRow("grown before it is sent") << "grown";
    }
    void unreadableFileFailsTheUpload() {
        QFETCH(QString, change);
        TestEnv env(true);
        env.server()->route(
            QStringLiteral("POST"), QStringLiteral("/api/upload"),
            [](const DevRequest&, DemoState&) { return DevResponse::json(200, QJsonObject{}); });
        const QString path = change == QStringLiteral("missing") ? env.dir() + QStringLiteral("/photo.jpg")
                                                      : writeFile(env, "photo.jpg", 3 << 20);
        const quint64 changesBefore = HttpClient::changesSent();
        auto task = HttpClient::send(ApiRequest::post(QStringLiteral("/api/upload"))
                                         .form({{QStringLiteral("businessName"), QStringLiteral("Ada"), {}},
                                                {QStringLiteral("profile_pic"), {}, path}})
                                         .token(QStringLiteral("tok")));
        // The request has been made; its body is read once the connection is open.
        if (change == QStringLiteral("removed")) QVERIFY(QFile::remove(path));
        if (change == QStringLiteral("shortened")) QVERIFY(QFile(path).resize(1 << 20));
        if (change == QStringLiteral("grown")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            file.write("more");
        }
        const ApiResponse res = awaitTask(std::move(task));
        QVERIFY(!res.hasHttpAnswer());
        QVERIFY(!res.outcomeUnknown);
        QCOMPARE(HttpClient::classify(res), HttpClient::Transport::Other);
        QVERIFY2(res.errorString.startsWith(QStringLiteral("photo.jpg: ")), qPrintable(res.errorString));
        QCOMPARE(countTo(*env.server(), QStringLiteral("/api/upload")), 0);
        // One that could not even be measured never left.
        QCOMPARE(HttpClient::changesSent() - changesBefore, change == QStringLiteral("missing") ? 0u : 1u);
    }

    // The body of a write rewinds only before it is read: once sending began, a rewind (which Qt
    // asks for to send the request again) is refused.
    void bodyRewindsOnlyBeforeItIsRead() {
        TestEnv env;
        const QString path = writeFile(env, "a.bin", 100000);
        WriteOnceBody body("head;");
        QVERIFY(body.appendFile(path));
        body.append(";tail");
        QCOMPARE(body.size(), 100010);
        QVERIFY(body.isSequential());
        QVERIFY(!body.started());
        QVERIFY(body.reset());  // nothing read yet: it may go again
        QByteArray got;
        while (got.size() < body.size()) {
            const QByteArray piece = body.read(16384);
            QVERIFY(!piece.isEmpty());
            got += piece;
            if (got.size() == 16384) {
                QVERIFY(!body.reset());
                QVERIFY(!body.seek(0));
            }
        }
        QVERIFY(body.atEnd());
        QVERIFY(got == "head;" + contentOf(path) + ";tail");
        QVERIFY(body.started());
        QVERIFY(!body.failed());

        // An empty body never rewinds: its headers alone were the whole request.
        WriteOnceBody empty;
        QCOMPARE(empty.size(), 0);
        QVERIFY(!empty.reset());
    }
};

}  // namespace tst_http_client

OVRA_TEST_MAIN(tst_http_client::TestHttpClient)
#include "tst_http_client.moc"
