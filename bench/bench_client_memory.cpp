// Resident memory of the real client (the ovra program) starting on "/pos" as a signed-in
// cashier, with the demo catalogue and with a large one (20,000 products unless --products N).
// --client PATH measures another build of the client program instead of this build's.
//
// The local server runs in this process; the client is started in a process of its own on the
// offscreen platform, with a session file in a temporary home folder. Its /proc/<pid>/status is
// read every 5 ms: VmHWM is the peak, VmRSS once it has settled the settled figure: every GET
// "/api/products" answered at least 1.5 s ago and read by the client (it has read at least as
// many bytes as the answers hold, /proc/<pid>/io), and less than 256 KB of change over the last
// second. An answer counts from when it was made: a large one may still be on its way for
// seconds, while the memory stays still. Each size is run --runs times (5 by default) and the
// median is printed, with the memory per product of the large catalogue over the demo one.
#include "dev_server.h"
#include "platform/key_value_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <optional>

#ifndef OVRA_CLIENT_BINARY
#error "OVRA_CLIENT_BINARY must name the client program"
#endif

namespace {
struct Sample {
    qint64 peakKb = 0;
    qint64 settledKb = 0;
    // The settled figure's two parts: the process's own pages (heap and other anonymous memory)
    // and the pages of files it maps (the program's and the libraries' code and constant data,
    // shared with other processes, and grown by every page of code the start runs).
    qint64 anonKb = 0;
    qint64 fileKb = 0;
    double settleMs = 0;  // from the start of the client
};

// A field of /proc/<pid>/status (or of another file of the process, such as "io").
qint64 statusField(qint64 pid, const char* name, const char* entry = "status") {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(entry)));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QByteArray prefix = QByteArray(name) + ':';
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

int productRequests(DevServer& server) {
    int n = 0;
    for (const LoggedRequest& r : server.requests()) n += r.path == QLatin1String("/api/products");
    return n;
}

// The product list as the server's own route gives it (the signed-in company's products, newest
// first), counting the answers made.
std::atomic<int> g_answers = 0;
std::atomic<qint64> g_answerBytes = 0;
DevResponse listProducts(const DevRequest& request, DemoState& state) {
    const DemoUser* user = state.userFor(request);
    if (!user) return DevResponse::unauthorized();
    QJsonArray out;
    for (qsizetype i = state.catalogue.products.size() - 1; i >= 0; --i) {
        const QJsonValue p = state.catalogue.products.at(i);
        if (p.toObject().value(QStringLiteral("company_id")).toInteger() == user->companyId())
            out.append(p);
    }
    DevResponse answer =
        DevResponse::json(200, QJsonObject{{QStringLiteral("status"), QStringLiteral("success")},
                                           {QStringLiteral("data"), out}});
    g_answerBytes += answer.body.size();
    ++g_answers;
    return answer;
}

std::optional<Sample> runClient(DevServer& server, const QString& program) {
    QTemporaryDir home;
    QDir(home.path()).mkpath(QStringLiteral("Documents"));
    {
        QString token;
        QJsonObject user;
        server.withState([&](DemoState& s) {
            DemoUser* u = s.userByEmail(DemoState::kCashierEmail);
            token = s.issueToken(u->id());
            user = u->json;
            return 0;
        });
        KeyValueStore store;
        store.open(QDir(home.path()).filePath(QStringLiteral("Documents/ovra_session.json")));
        store.setValue(QStringLiteral("token"), token);  // read in the clear, then stored protected
        store.setValue(QStringLiteral("user"), user);
        store.setValue(QStringLiteral("loggedIn"), true);
        store.flush();
    }
    server.clearLog();
    g_answers = 0;
    g_answerBytes = 0;

    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path() + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path() + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home.path() + QStringLiteral("/.cache"));
    env.remove(QStringLiteral("XDG_DOCUMENTS_DIR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    client.setProcessEnvironment(env);
    client.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    client.start(program, {QStringLiteral("--api-base"), server.baseUrl()});
    if (!client.waitForStarted(10000)) return std::nullopt;
    const qint64 pid = client.processId();

    Sample sample;
    int answers = 0;
    qint64 lastAnswerMs = -1;
    QList<QPair<qint64, qint64>> history;  // (ms, rss)
    while (clock.elapsed() < 120000) {
        QThread::msleep(5);
        const qint64 rss = statusField(pid, "VmRSS");
        if (rss < 0) return std::nullopt;  // the client ended
        sample.peakKb = std::max(sample.peakKb, statusField(pid, "VmHWM"));
        const qint64 now = clock.elapsed();
        history.append({now, rss});
        const int made = g_answers.load();
        if (made != answers) {
            answers = made;
            lastAnswerMs = now;
        }
        if (lastAnswerMs < 0 || answers < productRequests(server) || now - lastAnswerMs < 1500)
            continue;
        if (statusField(pid, "rchar", "io") < g_answerBytes.load()) continue;  // still receiving
        qint64 low = rss;
        qint64 high = rss;
        for (auto it = history.crbegin(); it != history.crend() && now - it->first <= 1000; ++it) {
            low = std::min(low, it->second);
            high = std::max(high, it->second);
        }
        if (high - low < 256) {
            sample.settledKb = rss;
            sample.anonKb = statusField(pid, "RssAnon");
            sample.fileKb = statusField(pid, "RssFile");
            sample.settleMs = double(now);
            break;
        }
    }
    client.kill();
    client.waitForFinished(10000);
    if (sample.settledKb == 0) return std::nullopt;
    return sample;
}

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

struct Figures {
    double peakKb = 0;
    double settledKb = 0;
};

Figures measure(qint64 products, int runs, const QString& program) {
    DemoState::Options options;
    options.largeCatalogue = products > 0;
    if (products > 0) options.largeCatalogueSize = products;
    DevServer server(options);
    server.override(QStringLiteral("GET"), QStringLiteral("/api/products"), listProducts);
    server.start();
    QList<double> peaks;
    QList<double> settled;
    for (int i = 0; i < runs; ++i) {
        const auto sample = runClient(server, program);
        if (!sample) qFatal("the client did not settle");
        peaks << double(sample->peakKb);
        settled << double(sample->settledKb);
        std::printf(
            "  %lld products, run %d: peak %.1f MB, settled %.1f MB (anonymous %.1f MB, "
            "mapped files %.1f MB) (after %.1f s)\n",
            products > 0 ? products : 60, i + 1, double(sample->peakKb) / 1024.0,
            double(sample->settledKb) / 1024.0, double(sample->anonKb) / 1024.0,
            double(sample->fileKb) / 1024.0, sample->settleMs / 1000.0);
        std::fflush(stdout);
    }
    return {median(peaks), median(settled)};
}
}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    qint64 products = DemoState::kDefaultLargeCatalogueSize;
    int runs = 5;
    QString program = QStringLiteral(OVRA_CLIENT_BINARY);
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--products")) products = args.at(i + 1).toLongLong();
        if (args.at(i) == QLatin1String("--runs")) runs = args.at(i + 1).toInt();
        if (args.at(i) == QLatin1String("--client")) program = args.at(i + 1);
    }
    const Figures demo = measure(0, runs, program);
    const Figures large = measure(products, runs, program);
    std::printf("median of %d runs\n", runs);
    std::printf("demo (60 products):  peak %.1f MB, settled %.1f MB\n", demo.peakKb / 1024,
                demo.settledKb / 1024);
    std::printf("%lld products:       peak %.1f MB, settled %.1f MB\n", products,
                large.peakKb / 1024, large.settledKb / 1024);
    std::printf("per product:         peak %.2f KB, settled %.2f KB\n",
                (large.peakKb - demo.peakKb) / double(products),
                (large.settledKb - demo.settledKb) / double(products));
    return 0;
}
