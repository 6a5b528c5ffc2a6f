/*
 * Checks how NetworkImage and the shared NetworkImageLoader resolve, fetch, cache and show
 * pictures, and when a bearer token may travel with a request. Most tests start a TestEnv with its
 * own DevServer, install picture routes that count requests, set a source and wait until the
 * widget leaves its loading state. The loader's cache is shared by all widgets, so it is emptied
 * before each test. An AnswerGate holds answers back where the order of events matters, and a
 * second DevServer plays the foreign host.
 */
#include "dev_server.h"
#include "platform/api_config.h"
#include "platform/widgets/network_image.h"
#include "support/answer_gate.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "support/test_main.h"

#include <QBuffer>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>

namespace tst_network_image {

namespace {
// The default 8x5 differs from the 3x3 fallback and the 2x2 placeholder used below, so the size
// alone tells which picture is shown.
QImage solid(QColor colour, QSize size = QSize(8, 5)) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// PNG is lossless, so the tests can compare exact pixel colours after the picture has been
// encoded, served and decoded.
QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QPixmap fallbackPixmap() {
    return QPixmap::fromImage(solid(Qt::gray, QSize(3, 3)));
}

// Serves a red 8x5 picture under /uploads/ (held by `gate` when there is one), counting the
// requests.
void servePictures(DevServer& server, std::shared_ptr<std::atomic<int>> hits,
                   const AnswerGate* gate = nullptr) {
    // The handler holds its own share of the counter, so the count stays valid for as long as the
    // server keeps the handler.
    const DevServer::Handler pictures = [hits](const DevRequest& r, DemoState&) {
        // Counted before the name is looked at, so error answers count as requests too.
        ++*hits;
        // The first parameter is what the route's pattern captured: "/uploads/missing.png" gives
        // "missing.png".
        if (r.params.value(0).startsWith(QLatin1String("missing")))
            return DevResponse::error(404, QStringLiteral("Not found."));
        // Status and content type both claim a picture, so this failure can only be noticed when
        // the body is decoded.
        if (r.params.value(0).startsWith(QLatin1String("broken")))
            return DevResponse::raw(200, "not a picture", QStringLiteral("image/png"));
        return DevResponse::raw(
            200,
            png(solid(r.params.value(0).startsWith(QLatin1String("blue")) ? Qt::blue : Qt::red)),
            QStringLiteral("image/png"));
    };
    server.route(QStringLiteral("GET"), QStringLiteral("/uploads/(.*)"),
                 gate ? gate->hold(pictures) : pictures);
}

// Loaded and Failed both count as settled, so callers still have to check which one it was. False
// means the wait ran out.
bool settled(const NetworkImage& image) {
    return waitUntil([&] { return image.state() != NetworkImage::State::Loading; });
}

QStringList requestedPaths(const DevServer& server) {
    QStringList paths;
    for (const LoggedRequest& r : server.requests()) paths << r.path;
    return paths;
}
}  // namespace

class TestNetworkImage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each test function and each data row. Without it a picture kept
    // from an earlier test would change the request counts and skip the loading state.
    void init() { NetworkImageLoader::instance().clearCache(); }

    void resolvesServerPaths_data() {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("url");  // relative to the base address when it starts with "/"
        QTest::newRow("web address") << "https://cdn.example.com/a.png"
                                     << "https://cdn.example.com/a.png";
        QTest::newRow("relative path") << "uploads/a.png"
                                       << "/uploads/a.png";
        QTest::newRow("rooted path") << "/uploads/a.png"
                                     << "/uploads/a.png";
        QTest::newRow("absolute local path") << "/etc/passwd"
                                             << "/etc/passwd";
        QTest::newRow("file address") << "file:///etc/passwd"
                                      << "/file:///etc/passwd";
        QTest::newRow("blank") << "  "
                               << "";
    }
    void resolvesServerPaths() {
        QFETCH(QString, given);
        QFETCH(QString, url);
        // Resolving only builds an address, so a fixed base will do and no server has to run.
        ApiConfig::setBaseUrl(QStringLiteral("http://127.0.0.1:8787"));
        const QUrl resolved = NetworkImageLoader::resolve(given);
        QCOMPARE(resolved.toString(),
                 url.startsWith(QLatin1Char('/')) ? ApiConfig::baseUrl() + url : url);
        // Whatever is given, the result is either empty or an http(s) address, never one with a
        // file scheme.
        if (!resolved.isEmpty()) QVERIFY(resolved.scheme().startsWith(QLatin1String("http")));
    }

    void loadsOnceAndSharesTheCache() {
        TestEnv env(true);
        auto hits = std::make_shared<std::atomic<int>>(0);
        servePictures(*env.server(), hits);
        NetworkImage first;
        first.setFallback(fallbackPixmap());
        first.setSource(QStringLiteral("uploads/red.png"));
        QCOMPARE(first.state(), NetworkImage::State::Loading);
        NetworkImage second;  // asked while the first request is on its way
        // The full address here and the relative path above resolve to the same URL, which is what
        // lets both widgets share one request.
        second.setSource(env.server()->baseUrl() + QStringLiteral("/uploads/red.png"));
        QVERIFY(settled(first));
        QVERIFY(settled(second));
        QCOMPARE(first.state(), NetworkImage::State::Loaded);
        QCOMPARE(second.state(), NetworkImage::State::Loaded);
        QCOMPARE(first.shownPixmap().size(), QSize(8, 5));
        QCOMPARE(first.shownPixmap().toImage().pixelColor(2, 2), QColor(Qt::red));

        NetworkImage third;  // later: straight from the cache
        third.setSource(QStringLiteral("/uploads/red.png"));
        // No wait comes before this check: a cached picture must be shown within setSource itself.
        QCOMPARE(third.state(), NetworkImage::State::Loaded);
        // Three widgets, one request: the second joined the first one's load and the third used
        // the cache.
        QCOMPARE(hits->load(), 1);
    }

    void failuresShowTheFallback_data() {
        QTest::addColumn<QString>("source");
        QTest::newRow("not found") << "uploads/missing.png";
        QTest::newRow("not a picture") << "uploads/broken.png";
        // Nothing answers at this address, so the load ends in a connection error instead of an
        // HTTP status.
        QTest::newRow("nothing listening") << TestEnv::refusingBaseUrl() + QStringLiteral("/a.png");
    }
    void failuresShowTheFallback() {
        QFETCH(QString, source);
        TestEnv env(true);
        auto hits = std::make_shared<std::atomic<int>>(0);
        servePictures(*env.server(), hits);
        NetworkImage image;
        image.setPlaceholder(QPixmap::fromImage(solid(Qt::white, QSize(2, 2))));
        image.setFallback(fallbackPixmap());
        image.setSource(source);
        // Read before any event loop runs, so the placeholder must be set by setSource itself.
        QCOMPARE(image.shownPixmap().size(), QSize(2, 2));  // the placeholder while it loads
        QVERIFY(settled(image));
        QCOMPARE(image.state(), NetworkImage::State::Failed);
        QCOMPARE(image.shownPixmap().toImage(), fallbackPixmap().toImage());
        QVERIFY(!NetworkImageLoader::instance().cached(image.url()));  // a failure is not kept
    }

    // A path from the server that names a file on this machine is asked of the server; the file
    // is never read.
    void serverPathsNeverReadLocalFiles_data() {
        QTest::addColumn<bool>("asFileUrl");
        QTest::newRow("plain path") << false;
        QTest::newRow("file address") << true;
    }
    void serverPathsNeverReadLocalFiles() {
        QFETCH(bool, asFileUrl);
        TestEnv env(true);
        QTemporaryDir dir;
        const QString local = dir.filePath(QStringLiteral("secret.png"));
        // A real, readable picture is written so that a local read would succeed and show as
        // Loaded; the Failed state below therefore means something.
        QVERIFY(solid(Qt::green).save(local, "PNG"));
        NetworkImage image;
        image.setFallback(fallbackPixmap());
        image.setSource(asFileUrl ? QUrl::fromLocalFile(local).toString() : local);
        QVERIFY(settled(image));
        QCOMPARE(image.state(), NetworkImage::State::Failed);  // the server has no such picture
        QCOMPARE(image.url().scheme(), QStringLiteral("http"));
        // Exactly one request, ending in the file's name, shows that the path went to the server
        // and was not just rejected on this side.
        QCOMPARE(requestedPaths(*env.server()).size(), 1);
        QVERIFY(requestedPaths(*env.server()).constFirst().endsWith(QLatin1String("secret.png")));

        // The same file picked by the user is read from disk.
        NetworkImage picked;
        picked.setLocalFile(local);
        QCOMPARE(picked.state(), NetworkImage::State::Loaded);
        QCOMPARE(picked.shownPixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
        // Still the one request from before: the picked file caused no traffic.
        QCOMPARE(requestedPaths(*env.server()).size(), 1);
    }

    // A widget and a bare callback wait for the same picture, and both are destroyed before the
    // answer is let through. The load must finish without calling either.
    void deletedBeforeTheAnswer() {
        TestEnv env(true);
        auto hits = std::make_shared<std::atomic<int>>(0);
        AnswerGate gate;
        servePictures(*env.server(), hits, &gate);
        auto* image = new NetworkImage();
        image->setSource(QStringLiteral("uploads/red.png"));
        int calls = 0;
        auto* context = new QObject();
        // The second load of the same address joins the request already on its way, which is why
        // one hit is expected at the end.
        NetworkImageLoader::instance().load(image->url(), context, [&](const QImage&) { ++calls; });
        delete image;
        delete context;
        gate.release();
        const QUrl url = NetworkImageLoader::resolve(QStringLiteral("uploads/red.png"));
        // The picture reaching the cache shows that the answer has been handled. Without this
        // wait, zero calls could just mean that nothing had arrived yet.
        QVERIFY(waitUntil([&] { return NetworkImageLoader::instance().cached(url).has_value(); }));
        QCOMPARE(calls, 0);
        QCOMPARE(hits->load(), 1);
    }

    // A source replaced while it loads must not overwrite the newer picture when it arrives.
    void theNewestSourceWins() {
        TestEnv env(true);
        auto hits = std::make_shared<std::atomic<int>>(0);
        servePictures(*env.server(), hits);
        AnswerGate gate;
        // Only this one address is held back; the blue picture is answered at once by the general
        // route, which fixes the order as newer first, older last.
        env.server()->override(QStringLiteral("GET"), QStringLiteral("/uploads/slow-red.png"),
                               gate.hold([](const DevRequest&, DemoState&) {
                                   return DevResponse::raw(200, png(solid(Qt::red)),
                                                           QStringLiteral("image/png"));
                               }));
        NetworkImage image;
        image.setSource(QStringLiteral("uploads/slow-red.png"));
        image.setSource(QStringLiteral("uploads/blue.png"));
        QVERIFY(settled(image));
        QCOMPARE(image.shownPixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
        // Released only after blue is shown. The wait on the cache then proves that the red answer
        // did arrive before the colour is checked again.
        gate.release();
        const QUrl slow = NetworkImageLoader::resolve(QStringLiteral("uploads/slow-red.png"));
        QVERIFY(waitUntil([&] { return NetworkImageLoader::instance().cached(slow).has_value(); }));
        QCOMPARE(image.shownPixmap().toImage().pixelColor(1, 1), QColor(Qt::blue));
    }

    // A load with the bearer token goes only to the API itself; anywhere else it goes without.
    void theTokenGoesOnlyToTheApi_data() {
        QTest::addColumn<QString>("where");  // "api", "other port", "user part"
        QTest::addColumn<bool>("withToken");
        QTest::newRow("the API") << "api" << true;
        QTest::newRow("another server") << "other port" << false;
        QTest::newRow("a user part naming the API") << "user part" << false;
    }
    void theTokenGoesOnlyToTheApi() {
        QFETCH(QString, where);
        QFETCH(bool, withToken);
        TestEnv env(true);
        DevServer foreign;
        QVERIFY(foreign.start());
        auto hits = std::make_shared<std::atomic<int>>(0);
        servePictures(*env.server(), hits);
        servePictures(foreign, hits);
        QString url = env.server()->baseUrl() + QStringLiteral("/uploads/red.png");
        if (where == QLatin1String("other port")) url = foreign.baseUrl() + QStringLiteral("/uploads/red.png");
        // A text test on the address ("starts with the base") would let this one through.
        if (where == QLatin1String("user part"))
            url = env.server()->baseUrl() + QLatin1Char('@') + foreign.baseUrl().mid(7) + QStringLiteral("/uploads/red.png");
        NetworkImage image;
        // Accept should reach whichever server is asked, while Authorization is the header that
        // must be dropped for a foreign one. The pair shows that only the token is removed.
        image.setSource(url, {{"Accept", "application/json"}, {"Authorization", "Bearer secret"}});
        QVERIFY(settled(image));
        QCOMPARE(image.state(), NetworkImage::State::Loaded);
        const QList<LoggedRequest> ours = env.server()->requests();
        const QList<LoggedRequest> theirs = foreign.requests();
        // One request over both servers, so the token is not tried on one of them first and the
        // load then repeated elsewhere.
        QCOMPARE(ours.size() + theirs.size(), 1);
        // value(0) gives an empty entry when the list is empty, so a request sent to the wrong
        // server fails the checks below instead of reading out of range.
        const LoggedRequest sent = withToken ? ours.value(0) : theirs.value(0);
        QCOMPARE(withToken ? ours.size() : theirs.size(), 1);
        QCOMPARE(sent.headers.value(QStringLiteral("accept")), QStringLiteral("application/json"));
        if (withToken) QCOMPARE(sent.headers.value(QStringLiteral("authorization")), QStringLiteral("Bearer secret"));
        else QVERIFY(!sent.headers.value(QStringLiteral("authorization")).contains(QStringLiteral("secret")));
        // The second argument picks the cache entry made with the token. A load whose token was
        // dropped is kept as an ordinary one.
        QCOMPARE(NetworkImageLoader::instance().cached(image.url(), withToken).has_value(), true);
    }

    // With the token a redirect is not followed (it would carry the token along); without it,
    // a redirect is followed as before.
    void redirectsOfTokenLoads_data() {
        QTest::addColumn<bool>("withToken");
        QTest::newRow("with the token") << true;
        QTest::newRow("without") << false;
    }
    void redirectsOfTokenLoads() {
        QFETCH(bool, withToken);
        TestEnv env(true);
        DevServer foreign;
        QVERIFY(foreign.start());
        auto hits = std::make_shared<std::atomic<int>>(0);
        servePictures(foreign, hits);
        const QString target = foreign.baseUrl() + QStringLiteral("/uploads/red.png");
        // The API's own server sends the loader on to the foreign one, so the first address passes
        // the origin test and only the redirect leaves it.
        env.server()->route(QStringLiteral("GET"), QStringLiteral("/storage/moved.png"),
                            [target](const DevRequest&, DemoState&) { return DevResponse::redirect(302, target); });
        ImageHeaders headers{{"Accept", "application/json"}};
        if (withToken) headers.append(qMakePair(QByteArray("Authorization"), QByteArray("Bearer secret")));
        NetworkImage image;
        image.setSource(QStringLiteral("/storage/moved.png"), headers);
        QVERIFY(settled(image));
        // With the token the 302 ends the load as Failed and the foreign server hears nothing;
        // without it the picture arrives through one foreign request.
        QCOMPARE(image.state(), withToken ? NetworkImage::State::Failed : NetworkImage::State::Loaded);
        QCOMPARE(foreign.requests().size(), withToken ? 0 : 1);
        for (const LoggedRequest& r : foreign.requests())
            QVERIFY(!r.headers.value(QStringLiteral("authorization")).contains(QStringLiteral("secret")));
    }

    // A picture fetched with the token is not handed to a load without it.
    void theCacheKeepsTokenLoadsApart() {
        TestEnv env(true);
        auto hits = std::make_shared<std::atomic<int>>(0);
        servePictures(*env.server(), hits);
        NetworkImage withToken;
        withToken.setSource(QStringLiteral("uploads/red.png"), {{"Authorization", "Bearer secret"}});
        QVERIFY(settled(withToken));
        // Asked without the token flag, the cache must not admit to having the picture, although
        // it was just loaded from the same address.
        QVERIFY(!NetworkImageLoader::instance().cached(withToken.url()));
        NetworkImage without;
        without.setSource(QStringLiteral("uploads/red.png"));
        // Loading rather than Loaded shows that a new request was needed, which makes the second
        // hit.
        QCOMPARE(without.state(), NetworkImage::State::Loading);
        QVERIFY(settled(without));
        QCOMPARE(hits->load(), 2);
        NetworkImage again;
        again.setSource(QStringLiteral("uploads/red.png"), {{"Authorization", "Bearer secret"}});
        // The first entry is still there for a load with the token, so this one is served at once
        // and the count stays at 2.
        QCOMPARE(again.state(), NetworkImage::State::Loaded);
        QCOMPARE(hits->load(), 2);
    }

    // An asset name is looked up among the resources built into the program, so
    // "assets/profile.png" is found as ":/assets/profile.png".
    void assetsComeOnlyFromTheProgram() {
        NetworkImage image;
        image.setFallback(fallbackPixmap());
        image.setAsset(QStringLiteral("assets/profile.png"));
        QCOMPARE(image.state(), NetworkImage::State::Loaded);
        QCOMPARE(image.shownPixmap().toImage(),
                 QPixmap(QStringLiteral(":/assets/profile.png")).toImage());
        QTemporaryDir dir;
        const QString local = dir.filePath(QStringLiteral("a.png"));
        // The file exists and is a valid picture, so the failure below comes from where it lies
        // and not from its content.
        QVERIFY(solid(Qt::green).save(local, "PNG"));
        image.setAsset(local);
        QCOMPARE(image.state(), NetworkImage::State::Failed);
    }
};

}  // namespace tst_network_image

OVRA_TEST_MAIN(tst_network_image::TestNetworkImage)
#include "tst_network_image.moc"
