// Start-up to the first page shown, on the offscreen platform: the registrations, the theme, the
// route table, the first route (the sign-in page, or a signed-in user's home page) built, laid out
// and painted.
#include "my_app.h"
#include "platform/key_value_store.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "services/time_zones.h"
#include "support/test_env.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {
void startTo(benchmark::State& state, const QString& route) {
    TestEnv env;
    TimeZones::load();
    if (route != QLatin1String("/")) {
        env.signInWith(QJsonObject{{QStringLiteral("role_name"), QStringLiteral("Admin")}});
        Registry::instance().clear();
    }
    for (auto _ : state) {
        MyApp app(route);
        AppWindow* window = app.build();
        window->resize(1280, 800);
        window->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window->grab());  // the first frame, painted
        state.PauseTiming();
        Navigator::instance().reset();
        Registry::instance().clear();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    Navigator::instance().setHost(env.window()->pages());
}

void BM_StartupToSignIn(benchmark::State& state) {
    startTo(state, QStringLiteral("/"));
}
void BM_StartupToDashboard(benchmark::State& state) {
    startTo(state, QStringLiteral("/dashboard"));
}
}  // namespace

BENCHMARK(BM_StartupToSignIn)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartupToDashboard)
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
