// Loading the catalogue of a large shop into the client, on the offscreen platform, against the
// local server in-process (its threads answer; the figures are the client's UI thread), with the
// point of sale ("/pos", a cashier) or the inventory list ("/inventory", an admin) on screen:
//  - BM_StartToProductsShown: a start-up on the page until it shows the products, with the GET
//    "/api/products" requests it sent, and the longest stretch the UI thread spent without
//    returning to its event loop once the first frame was shown (stall_ms, wall time, and
//    stall_cpu_ms, the thread's processor time in it);
//  - BM_ReloadStall: a reload of the products while the page is shown: the longest such stretch
//    (wall and thread CPU time), and the whole reload.
// OVRA_BENCH_PRODUCTS sets the size of the catalogue (20,000 by default). Run it on two
// processors (`taskset -c A,B`): the server's threads then keep to the second one, as a server
// elsewhere would, and do not take the client's processor while it answers the thumbnails. The
// first repetition of a start is the first time its page is shown in the process, its fonts,
// styles and laid-out texts not yet warm: the figures a launch meets (run one page alone, with
// --benchmark_filter, for a process where nothing else was shown before).
#include "controllers/inventory/inventory_controller.h"
#include "controllers/pos/pos_controller.h"
#include "dev_server.h"
#include "my_app.h"
#include "platform/api_config.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "views/inventory/widgets/inventory_table.h"
#include "views/pos/pospage.h"
#include "views/pos/widget/pos_body.h"
#include "views/pos/widget/pos_product_grid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QThread>

#include <benchmark/benchmark.h>

#include <sched.h>
#include <ctime>
#include <optional>
#include <vector>

namespace {
qint64 catalogueSize() {
    const qint64 n = qEnvironmentVariableIntValue("OVRA_BENCH_PRODUCTS");
    return n > 0 ? n : 20000;
}

std::vector<int> allowedCpus() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof(set), &set) != 0) return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &set)) cpus.push_back(cpu);
    return cpus;
}

// Keeps the calling thread, and the threads it starts from now on, to one processor.
void keepToCpu(int cpu) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(cpu, &set);
    if (sched_setaffinity(0, sizeof(set), &set) != 0) qFatal("cannot keep to processor %d", cpu);
}

enum class Screen { Pos, Inventory };

QString routeOf(Screen screen) {
    return screen == Screen::Pos ? QStringLiteral("/pos") : QStringLiteral("/inventory");
}

// A server with the large catalogue, kept for the run, and a session on it: a cashier's for the
// point of sale, an admin's for the inventory.
struct World {
    World() : env(false) {
        DemoState::Options options;
        options.largeCatalogue = true;
        options.largeCatalogueSize = catalogueSize();
        server = std::make_unique<DevServer>(options);
        // Given two processors or more, the server's threads (made as it starts, from this
        // thread) keep to the second and the client to the first, as a server elsewhere would:
        // its answering the thumbnails is then no stall of the client's.
        const std::vector<int> cpus = allowedCpus();
        if (cpus.size() >= 2) keepToCpu(cpus[1]);
        server->start();
        if (cpus.size() >= 2) keepToCpu(cpus[0]);
        ApiConfig::setBaseUrl(server->baseUrl());
        MyApp::applyTheme();
    }
    void signInFor(Screen screen) {
        QString token;
        QJsonObject user;
        server->withState([&](DemoState& s) {
            DemoUser* u = s.userByEmail(screen == Screen::Pos ? DemoState::kCashierEmail
                                                              : DemoState::kAdminEmail);
            token = s.issueToken(u->id());
            user = u->json;
            return 0;
        });
        env.signInWith(user, token);
        Registry::instance().clear();
    }
    int productRequests() const {
        int n = 0;
        for (const LoggedRequest& r : server->requests())
            n += r.path == QLatin1String("/api/products");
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

bool productsShown(Screen screen) {
    if (screen == Screen::Pos) {
        auto* pos = Registry::instance().find<PosController>();
        PosBody* body = shownPos();
        return pos && pos->products().size() == catalogueSize() && !pos->isLoading() && body &&
               !body->grid()->visibleCards().isEmpty();
    }
    auto* inv = Registry::instance().find<InventoryController>();
    QWidget* page = Navigator::instance().currentPage();
    auto* table = page ? page->findChild<InventoryTable*>() : nullptr;
    return inv && inv->products().size() == catalogueSize() && !inv->isLoading() && table &&
           table->rowCount() > 0;
}

bool loading(Screen screen) {
    auto* pos = Registry::instance().find<PosController>();
    auto* inv = Registry::instance().find<InventoryController>();
    return (pos && pos->isLoading()) || (screen == Screen::Inventory && inv && inv->isLoading());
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

TimedApplication* timedApp() {
    return static_cast<TimedApplication*>(QCoreApplication::instance());
}

void startToProductsShown(benchmark::State& state, Screen screen) {
    World& w = world();
    w.signInFor(screen);
    int requests = 0;
    double stall = 0;
    double stallCpu = 0;
    for (auto _ : state) {
        w.server->clearLog();
        std::optional<MyApp> app(std::in_place, routeOf(screen));
        AppWindow* window = app->build();
        window->resize(1280, 800);
        window->show();
        QCoreApplication::processEvents();  // the first frame
        timedApp()->resetWatch();
        if (!waitUntil([&] { return productsShown(screen); }, 600000))
            qFatal("the products were not shown");
        stall = timedApp()->longestWallMs;
        stallCpu = timedApp()->longestCpuMs;
        benchmark::DoNotOptimize(window->grab());  // painted
        state.PauseTiming();
        // Answers of reloads still under way are counted too.
        waitUntil([&] { return !loading(screen); }, 60000);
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
    state.counters["stall_ms"] = stall;
    state.counters["stall_cpu_ms"] = stallCpu;
}
void BM_StartToProductsShown_Pos(benchmark::State& state) {
    startToProductsShown(state, Screen::Pos);
}
void BM_StartToProductsShown_Inventory(benchmark::State& state) {
    startToProductsShown(state, Screen::Inventory);
}

void reloadStall(benchmark::State& state, Screen screen) {
    World& w = world();
    w.signInFor(screen);
    std::optional<MyApp> app(std::in_place, routeOf(screen));
    AppWindow* window = app->build();
    window->resize(1280, 800);
    window->show();
    if (!waitUntil([&] { return productsShown(screen); }, 600000))
        qFatal("the products were not shown");
    waitUntil([&] { return !loading(screen); }, 60000);
    for (auto _ : state) {
        QCoreApplication::processEvents();
        timedApp()->resetWatch();
        if (screen == Screen::Pos)
            Registry::instance().find<PosController>()->fetchProducts();
        else
            Registry::instance().find<InventoryController>()->fetchProducts();
        if (!waitUntil([&] { return !loading(screen); }, 600000)) qFatal("the reload did not end");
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
void BM_ReloadStall_Pos(benchmark::State& state) {
    reloadStall(state, Screen::Pos);
}
void BM_ReloadStall_Inventory(benchmark::State& state) {
    reloadStall(state, Screen::Inventory);
}
}  // namespace

BENCHMARK(BM_StartToProductsShown_Pos)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_StartToProductsShown_Inventory)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_ReloadStall_Pos)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_ReloadStall_Inventory)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
