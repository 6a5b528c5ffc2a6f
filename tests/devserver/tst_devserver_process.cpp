#include "support/test_main.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

namespace tst_devserver_process {

namespace {
// The server is built beside the tests: <build>/devserver/ovra-devserver.
QString serverProgram() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../devserver/ovra-devserver"));
}

// A server process, started and waited for until it says it listens. Port 0 lets the server
// take a free port itself and print it: a port probed free here could be taken by another
// program before the server binds it.
struct ServerProcess {
    QProcess process;
    QString output;
    int port = 0;

    bool start(int wantedPort = 0) {
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(serverProgram(), {QStringLiteral("--port"), QString::number(wantedPort)});
        if (!readUntil(QStringLiteral("\n"))) return false;
        const QRegularExpressionMatch listening =
            QRegularExpression(QStringLiteral("listening on http://[^:\\s]+:(\\d+)\n"))
                .match(output);
        port = listening.hasMatch() ? listening.captured(1).toInt() : 0;
        return port > 0;
    }
    bool readUntil(const QString& text, int timeoutMs = 20000) {
        QDeadlineTimer deadline(timeoutMs);
        // What arrived while the event loop ran (a request awaited meanwhile) is already buffered:
        // read it first, and wait only for what has not come yet.
        output += QString::fromUtf8(process.readAll());
        while (!output.contains(text) && !deadline.hasExpired()) {
            if (process.state() == QProcess::NotRunning) break;
            if (!process.waitForReadyRead(
                    int(qMax<qint64>(1, qMin<qint64>(500, deadline.remainingTime())))))
                continue;
            output += QString::fromUtf8(process.readAll());
        }
        output += QString::fromUtf8(process.readAll());
        return output.contains(text);
    }
    ~ServerProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};
}  // namespace

// The command-line server as a person runs it with ./run.sh.
class TestDevServerProcess : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY2(QFileInfo::exists(serverProgram()), qPrintable(serverProgram()));
    }

    void stopsOnSignal_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }
    void stopsOnSignal() {
        QFETCH(int, signal);
        ServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.output));
        ::kill(pid_t(server.process.processId()), signal);
        QVERIFY2(server.process.waitForFinished(10000), "the server did not stop");
        QCOMPARE(server.process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(server.process.exitCode(), 0);
    }

    void aSecondServerOnABusyPortFails() {
        ServerProcess first;
        QVERIFY2(first.start(), qPrintable(first.output));
        ServerProcess second;
        QVERIFY(!second.start(first.port));
        QVERIFY(second.process.state() == QProcess::NotRunning ||
                second.process.waitForFinished(10000));
        QVERIFY(second.process.exitCode() != 0);
        QVERIFY2(second.output.contains(QStringLiteral("cannot listen")),
                 qPrintable(second.output));
    }

    void resetCodeIsPrintedOnTheConsole() {
        ServerProcess server;
        QVERIFY2(server.start(), qPrintable(server.output));
        QNetworkAccessManager nam;
        QNetworkRequest request(
            QUrl(QStringLiteral("http://127.0.0.1:%1/api/forgot-password").arg(server.port)));
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArrayLiteral("application/json"));
        QNetworkReply* reply =
            nam.post(request, QByteArrayLiteral(R"({"email":"admin@ovra.test"})"));
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(10000));
        QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
        reply->deleteLater();
        QVERIFY2(server.readUntil(QStringLiteral("password-reset code for admin@ovra.test: ")),
                 qPrintable(server.output));
        QVERIFY(QRegularExpression(QStringLiteral("reset code for admin@ovra.test: \\d{6}\\b"))
                    .match(server.output)
                    .hasMatch());
    }
};

}  // namespace tst_devserver_process

OVRA_TEST_GUILESS_MAIN(tst_devserver_process::TestDevServerProcess)
#include "tst_devserver_process.moc"
