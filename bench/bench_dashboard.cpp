// The dashboard on the offscreen platform:
//  - one frame of "/dashboard" at 1280 px with every answer loaded (the whole window painted);
//  - a bar chart of 365 bars given new data and painted.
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
#include <QDate>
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

// A chart of 365 bars given new data and painted: each round has other values and other labels,
// so nothing worked out for the previous data (the range, the labels cut to their room) is used.
// Argument 0: crowded labels thinned, as the period charts do; 1: every bar keeps its label, cut
// to its own slot, as the category chart does.
void BM_Chart365NewDataPaint(benchmark::State& state) {
    world();
    BarChart chart;
    if (state.range(0) == 1) {
        BarChart::Style style;
        style.labelEveryBar = true;
        chart.setStyle(style);
    }
    chart.resize(1000, 240);
    QImage target(chart.size(), QImage::Format_ARGB32_Premultiplied);
    // Two years of daily bars, shown a year at a time from a moving first day.
    QList<BarChart::Bar> days;
    for (int i = 0; i < 730; ++i) {
        const double value = 4 + 5 * std::sin(i / 9.0) + (i % 17 == 0 ? -2 : 0) + (i % 101) / 10.0;
        days.append(
            {QDate(2025, 1, 1).addDays(i).toString(QStringLiteral("d MMM yyyy")), value, {}});
    }
    int first = 0;
    for (auto _ : state) {
        chart.setBars(days.mid(first, 365));
        first = (first + 1) % 365;
        target.fill(Qt::white);
        chart.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
}  // namespace

BENCHMARK(BM_DashboardFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_Chart365NewDataPaint)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
