// A day at the till in the admin's client (offscreen, 1280 by 800, the local server in this
// process), 500 rounds (--rounds N for another number). A round records a sale at the till (two
// products, "Complete Payment", the success dialog closed), opens the sales history, then taps
// every section of the drawer and ends back at the till; every step is followed until each request
// it started has its answer.
//
// After each round the server's sales and stock go back to what they were before the first one
// (the sale ids go on rising) and its request log is emptied, so every round reads the same data
// and what grows is the client's own.
//
// Reported: the heap in use (mallinfo2: allocated blocks, mapped ones included) after the warm-up
// rounds (--warmup N, 20 by default), halfway and after the last, and its growth per round; the
// same at the end once Qt's pixmap cache is emptied (it is emptied before the warm-up figure too):
// that cache keeps pictures drawn for widgets (pictures of products and people, scaled icons, the
// style's pictures) up to its limit (QPixmapCache::cacheLimit(), 10 MB unless set), so it may grow
// towards that limit and then stays there. The resident memory after the warm-up and at the end
// (once the allocator returned its free pages); the sales the server recorded; the pages and
// route-bound controllers alive after the warm-up and at the end.
#include "controllers/pos/pos_controller.h"
#include "drawer_rounds.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/custom_nav_bar.h"
#include "platform/nav_item.h"
#include "custom/widgets/navtile.h"
#include "dev_server.h"
#include "my_app.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/dialog_host.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/reply_counter.h"
#include "support/test_env.h"

#include <QApplication>
#include <QFile>
#include <QPixmapCache>
#include <QStackedWidget>
#include <QTest>

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace {
using DrawerRounds::follow;
using DrawerRounds::livePages;
using DrawerRounds::residentKb;
using DrawerRounds::settle;
using DrawerRounds::tap;

int g_rounds = 500;
int g_warmup = 20;

double heapInUseMb() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double trimmedResidentMb() {
    malloc_trim(0);
    return double(residentKb()) / 1024.0;
}

// Two products at the till, "Complete Payment", and the success dialog closed.
void sell(TestEnv& env) {
    auto* pos = Registry::instance().find<PosController>();
    if (!pos || pos->products().size() < 2) qFatal("the till has no products");
    follow(env, [pos] {
        pos->addToCart(pos->products().at(0));
        pos->addToCart(pos->products().at(1));
        pos->goToPaymentStep();
        awaitTask(pos->printTotal(), 60000);
    });
    if (!pos->cartItems().isEmpty())
        qFatal("the sale was not recorded: %s", qPrintable(pos->errorMessage()));
    DialogHost::closeAll();
    settle();
}

void round(TestEnv& env) {
    sell(env);
    follow(env, [] { Navigator::instance().toNamed(QStringLiteral("/transactionPage")); });
    follow(env, [] { Navigator::instance().back(); });
    for (const NavItem& item : NavItem::mainEntries())
        if (item.route != QLatin1String("/pos")) tap(env, item.label);
    tap(env, QStringLiteral("Pos"));
}

void BM_TillDay(benchmark::State& state) {
    for (auto _ : state) {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        // As the program registers it at its start: it lives for the whole day.
        auto* pos = Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
        if (!waitUntil([pos] { return !pos->isLoading() && !pos->isCategoriesLoading(); }, 60000))
            qFatal("the till's catalogue did not load");
        const auto [sales, products] = env.server()->withState(
            [](DemoState& s) { return std::make_pair(s.sales, s.catalogue.products); });
        const auto restoreServer = [&] {
            env.server()->withState([&](DemoState& s) {
                s.sales.transactions = sales.transactions;
                s.sales.soldLines = sales.soldLines;
                s.catalogue.products = products;
                return 0;
            });
        };
        const auto nextSaleId = [&] {
            return env.server()->withState([](DemoState& s) { return s.sales.nextTransactionId; });
        };
        const qint64 firstSaleId = nextSaleId();
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
        follow(env, [] { Navigator::instance().offAllNamed(QStringLiteral("/pos")); });
        double heapWarm = 0;
        double heapHalfway = 0;
        double rssWarm = 0;
        int pagesWarm = 0;
        int boundWarm = 0;
        for (int i = 0; i < g_rounds; ++i) {
            round(env);
            restoreServer();
            if (i + 1 == g_warmup) {
                // Measured from an empty pixmap cache, so that what it gathers afterwards shows.
                QPixmapCache::clear();
                heapWarm = heapInUseMb();
                rssWarm = trimmedResidentMb();
                pagesWarm = livePages(env);
                boundWarm = Registry::instance().routeScopedCount();
            }
            if (i + 1 == g_warmup + (g_rounds - g_warmup) / 2) heapHalfway = heapInUseMb();
        }
        const double heapEnd = heapInUseMb();
        const double rssEnd = trimmedResidentMb();
        QPixmapCache::clear();
        const double heapEndNoPixmaps = heapInUseMb();
        const double measured = std::max(1, g_rounds - g_warmup);
        state.counters["rounds"] = g_rounds;
        state.counters["sales_recorded"] = double(nextSaleId() - firstSaleId);
        state.counters["heap_after_warmup_MB"] = heapWarm;
        state.counters["heap_halfway_MB"] = heapHalfway;
        state.counters["heap_at_end_MB"] = heapEnd;
        state.counters["heap_per_round_kB"] = (heapEnd - heapWarm) * 1024.0 / measured;
        state.counters["heap_at_end_pixmap_cache_emptied_MB"] = heapEndNoPixmaps;
        state.counters["heap_per_round_pixmap_cache_emptied_kB"] =
            (heapEndNoPixmaps - heapWarm) * 1024.0 / measured;
        state.counters["rss_after_warmup_MB"] = rssWarm;
        state.counters["rss_at_end_MB"] = rssEnd;
        state.counters["rss_per_round_kB"] = (rssEnd - rssWarm) * 1024.0 / measured;
        state.counters["pages_after_warmup"] = pagesWarm;
        state.counters["pages_at_end"] = livePages(env);
        state.counters["controllers_after_warmup"] = boundWarm;
        state.counters["controllers_at_end"] = Registry::instance().routeScopedCount();
    }
}
}  // namespace

BENCHMARK(BM_TillDay)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const auto takeOption = [&](const char* name, int& value, int least) {
        for (int i = 1; i + 1 < argc; ++i) {
            if (std::strcmp(argv[i], name) != 0) continue;
            value = std::max(least, std::atoi(argv[i + 1]));
            for (int j = i; j + 2 < argc; ++j) argv[j] = argv[j + 2];
            argc -= 2;
            return;
        }
    };
    takeOption("--rounds", g_rounds, 2);
    takeOption("--warmup", g_warmup, 1);
    g_warmup = std::min(g_warmup, g_rounds);
    QApplication app(argc, argv);
    MyApp::applyTheme();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
