// Loading the catalogue of a large shop into the client, on the offscreen platform, against the
// local server in-process (its threads answer; the figures are the client's UI thread):
//  - BM_StartToProductsShown: a cashier's start-up on "/pos" until the grid shows the products,
//    with the GET "/api/products" requests it sent;
//  - BM_ReloadStall: a reload of the products while the point of sale is shown: the longest
//    stretch the UI thread spent without returning to its event loop (wall and thread CPU time),
//    and the whole reload.
// OVRA_BENCH_PRODUCTS sets the size of the catalogue (20,000 by default).
#include "controllers/pos/pos_controller.h"
#include "dev_server.h"
#include "my_app.h"
#include "platform/api_config.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "views/pos/pospage.h"
#include "views/pos/widget/pos_body.h"
#include "views/pos/widget/pos_product_grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QThread>

#include <benchmark/benchmark.h>

#include <ctime>
#include <optional>

namespace {
qint64 catalogueSize() {
    const qint64 n = qEnvironmentVariableIntValue("OVRA_BENCH_PRODUCTS");
    return n > 0 ? n : 20000;
}

// A cashier's session on a server with the large catalogue, kept for the run.
struct World {
    World() : env(false) {
        DemoState::Options options;
        options.largeCatalogue = true;
        options.largeCatalogueSize = catalogueSize();
        server = std::make_unique<DevServer>(options);
        server->start();
        ApiConfig::setBaseUrl(server->baseUrl());
        MyApp::applyTheme();
        QString token;
        QJsonObject user;
        server->withState([&](DemoState& s) {
            DemoUser* u = s.userByEmail(DemoState::kCashierEmail);
            token = s.issueToken(u->id());
            user = u->json;
            return 0;
        });
        env.signInWith(user, token);
        Registry::instance().clear();
    }
    int productRequests() const {
        int n = 0;
        for (const LoggedRequest& r : server->requests()) n += r.path == QLatin1String("/api/products");
        return n;
    }
    TestEnv env;
    std::unique_ptr<DevServer> server;
};

World& world() {
    static World* w = new World();
    return *w;
}

PosBody* shownPos() {
    auto* page = qobject_cast<PosPage*>(Navigator::instance().currentPage());
    return page && page->currentWidget() ? page->currentWidget()->findChild<PosBody*>() : nullptr;
}

bool productsShown(PosController* pos) {
    PosBody* body = shownPos();
    return pos && pos->products().size() == catalogueSize() && !pos->isLoading() && body &&
           !body->grid()->visibleCards().isEmpty();
}

void BM_StartToProductsShown(benchmark::State& state) {
    World& w = world();
    int requests = 0;
    for (auto _ : state) {
        w.server->clearLog();
        std::optional<MyApp> app(std::in_place, QStringLiteral("/pos"));
        AppWindow* window = app->build();
        window->resize(1280, 800);
        window->show();
        auto* pos = Registry::instance().find<PosController>();
        if (!waitUntil([&] { return productsShown(pos); }, 600000)) qFatal("the products were not shown");
        benchmark::DoNotOptimize(window->grab());  // painted
        state.PauseTiming();
        // Answers of reloads still under way are counted too.
        waitUntil([&] { return !pos->isLoading(); }, 60000);
        QCoreApplication::processEvents();
        requests = w.productRequests();
        Navigator::instance().reset();
        app.reset();
        Registry::instance().clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    Navigator::instance().setHost(w.env.window()->pages());
    state.counters["product_requests"] = requests;
    state.counters["products"] = double(catalogueSize());
}

// The application, timing every event it delivers on the UI thread: the longest delivery is the
// longest stretch the thread spent without returning to its event loop.
class TimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (QThread::currentThread() != thread()) return QApplication::notify(receiver, event);
        if (m_depth++ > 0) {
            const bool done = QApplication::notify(receiver, event);
            --m_depth;
            return done;
        }
        QElapsedTimer wall;
        wall.start();
        const double cpu = threadCpuMs();
        const bool done = QApplication::notify(receiver, event);
        longestWallMs = qMax(longestWallMs, double(wall.nsecsElapsed()) / 1e6);
        longestCpuMs = qMax(longestCpuMs, threadCpuMs() - cpu);
        --m_depth;
        return done;
    }
    void resetWatch() {
        longestWallMs = 0;
        longestCpuMs = 0;
    }
    static double threadCpuMs() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
    }
    double longestWallMs = 0;
    double longestCpuMs = 0;

private:
    int m_depth = 0;
};

TimedApplication* timedApp() { return static_cast<TimedApplication*>(QCoreApplication::instance()); }

void BM_ReloadStall(benchmark::State& state) {
    World& w = world();
    std::optional<MyApp> app(std::in_place, QStringLiteral("/pos"));
    AppWindow* window = app->build();
    window->resize(1280, 800);
    window->show();
    auto* pos = Registry::instance().find<PosController>();
    if (!waitUntil([&] { return productsShown(pos); }, 600000)) qFatal("the products were not shown");
    waitUntil([&] { return !pos->isLoading(); }, 60000);
    for (auto _ : state) {
        QCoreApplication::processEvents();
        timedApp()->resetWatch();
        pos->fetchProducts();
        if (!waitUntil([&] { return !pos->isLoading(); }, 600000)) qFatal("the reload did not end");
        QCoreApplication::processEvents();  // what the views do with the new list
        state.counters["stall_ms"] = timedApp()->longestWallMs;
        state.counters["stall_cpu_ms"] = timedApp()->longestCpuMs;
    }
    Navigator::instance().reset();
    app.reset();
    Registry::instance().clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    Navigator::instance().setHost(w.env.window()->pages());
}
}  // namespace

BENCHMARK(BM_StartToProductsShown)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ReloadStall)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
