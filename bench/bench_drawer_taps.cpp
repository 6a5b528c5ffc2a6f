// 500 taps on the drawer between "Customers" and "Reports" in the admin's client (offscreen, 1280
// by 800, the local server in this process), each tap followed until every request it started
// has its answer. Reported: the resident memory grown from after the second tap to after the
// last (as the system sees it, and after the allocator has returned its free pages), and the pages
// and route-bound controllers alive after two taps and after all of them.
// --taps N sets another number of taps.
#include "drawer_rounds.h"
#include "custom/layout/main_page_frame.h"
#include "custom/widgets/custom_nav_bar.h"
#include "custom/widgets/navtile.h"
#include "dev_server.h"
#include "my_app.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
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

namespace {
using DrawerRounds::livePages;
using DrawerRounds::residentKb;
using DrawerRounds::tap;

int g_taps = 500;

void BM_DrawerTaps(benchmark::State& state) {
    for (auto _ : state) {
        TestEnv env(true);
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
        {
            ReplyCounter replies;
            Navigator::instance().offAllNamed(QStringLiteral("/dashboard"));
            waitUntil([&] { return replies.count >= env.server()->requests().size(); }, 30000);
            DrawerRounds::settle();
        }
        const QString sections[2] = {QStringLiteral("Customers"), QStringLiteral("Reports")};
        tap(env, sections[0]);
        tap(env, sections[1]);
        const qint64 rssAfterTwo = residentKb();
        const int pagesAfterTwo = livePages(env);
        const int boundAfterTwo = Registry::instance().routeScopedCount();
        for (int i = 2; i < g_taps; ++i) tap(env, sections[i % 2]);
        state.counters["taps"] = g_taps;
        state.counters["rss_after_2_MB"] = double(rssAfterTwo) / 1024.0;
        state.counters["rss_growth_MB"] = double(residentKb() - rssAfterTwo) / 1024.0;
        // The same once the allocator has handed its free pages back: what is still in use.
        malloc_trim(0);
        state.counters["rss_growth_trimmed_MB"] = double(residentKb() - rssAfterTwo) / 1024.0;
        QPixmapCache::clear();
        malloc_trim(0);
        state.counters["rss_growth_no_pixmap_cache_MB"] =
            double(residentKb() - rssAfterTwo) / 1024.0;
        state.counters["pages_after_2"] = pagesAfterTwo;
        state.counters["pages_after_all"] = livePages(env);
        state.counters["controllers_after_2"] = boundAfterTwo;
        state.counters["controllers_after_all"] = Registry::instance().routeScopedCount();
        state.counters["stack_depth"] = Navigator::instance().depth();
    }
}
}  // namespace

BENCHMARK(BM_DrawerTaps)->Unit(benchmark::kSecond)->Iterations(1);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--taps") == 0) {
            g_taps = std::max(2, std::atoi(argv[i + 1]));
            for (int j = i; j + 2 < argc; ++j) argv[j] = argv[j + 2];
            argc -= 2;
            break;
        }
    }
    QApplication app(argc, argv);
    MyApp::applyTheme();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
