// The dashboard on the offscreen platform:
//  - one frame of "/dashboard" at 1280 px with every answer loaded (the whole window painted);
//  - one paint of a bar chart of 365 bars.
#include "controllers/dashboard/revenue_metrics_controller.h"
#include "controllers/dashboard/sales_metrics_controller.h"
#include "controllers/dashboard/statistics_controller.h"
#include "controllers/dashboard/top_products_controller.h"
#include "controllers/dashboard/top_selling_category_controller.h"
#include "custom/widgets/bar_chart.h"
#include "dev_server.h"
#include "my_app.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "views/dashboard/dashboard.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {
bool everyAnswerLoaded() {
    auto* s = Registry::instance().find<StatisticsController>();
    auto* r = Registry::instance().find<RevenueMetricsController>();
    auto* m = Registry::instance().find<SalesMetricsController>();
    auto* c = Registry::instance().find<TopSellingCategoryController>();
    auto* p = Registry::instance().find<TopProductsController>();
    return s && r && m && c && p && s->statistics() && r->hasMetrics() && m->hasMetrics() &&
           c->response() && !p->topProducts().isEmpty();
}

// The admin's dashboard at 1280 by 800, every card loaded from the local server.
struct World {
    World() : env(true) {
        MyApp::applyTheme();
        env.signInAs(DemoState::kAdminEmail);
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
        Navigator::instance().offAllNamed(QStringLiteral("/dashboard"));
        if (!waitUntil(everyAnswerLoaded, 30000)) qFatal("the dashboard did not load");
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
    }
    TestEnv env;
};

World& world() {
    static World* w = new World();
    return *w;
}

void BM_DashboardFrame(benchmark::State& state) {
    World& w = world();
    QWidget* window = w.env.window();
    for (auto _ : state) benchmark::DoNotOptimize(window->grab());
}

void BM_Chart365Paint(benchmark::State& state) {
    world();
    BarChart chart;
    QList<BarChart::Bar> bars;
    for (int i = 0; i < 365; ++i) {
        const double value = 4 + 5 * std::sin(i / 9.0) + (i % 17 == 0 ? -2 : 0);
        bars.append({QStringLiteral("Day %1, 2025").arg(i + 1), value, {}});
    }
    chart.setBars(bars);
    chart.resize(1000, 240);
    QImage target(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::white);
        chart.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
}  // namespace

BENCHMARK(BM_DashboardFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_Chart365Paint)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
