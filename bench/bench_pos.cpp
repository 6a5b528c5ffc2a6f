// The point of sale over the 20,000-product demo catalogue, on the offscreen platform:
//  - a search keystroke or a category choice, re-filtered and shown in the grid;
//  - opening "/pos" to its first painted frame;
//  - a scanned barcode (Enter) to the updated cart panel.
#include "controllers/pos/pos_controller.h"
#include "dev_server.h"
#include "my_app.h"
#include "platform/api_config.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "platform/widgets/snackbar.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "views/pos/pospage.h"
#include "views/pos/widget/pos_body.h"
#include "views/pos/widget/pos_cart_section.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {
// A signed-in session over the large catalogue with the point of sale loaded, kept for the run.
struct World {
    World() : env(false) {
        server = std::make_unique<DevServer>(DemoState::Options{true});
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
        pos = Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
        if (!waitUntil([this] { return pos->products().size() == 20000 && !pos->isCategoriesLoading(); }, 300000))
            qFatal("the catalogue did not load: %lld products, loading %d, %s", qint64(pos->products().size()), int(pos->isLoading()),
                   qPrintable(pos->errorMessage()));
        // Opening "/pos" reloads the catalogue after the first frame. Here the reloads fail at
        // once (the loaded products stay, as after any failed load), so that no reply of one
        // opening lands inside another timed step.
        server->override(QStringLiteral("GET"), QStringLiteral("/api/products"),
                         [](const DevRequest&, DemoState&) { return DevResponse::dropped(); });
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
    }
    PosBody* openPos() {
        Navigator::instance().offAllNamed(QStringLiteral("/pos"));
        QCoreApplication::processEvents();
        auto* page = qobject_cast<PosPage*>(Navigator::instance().currentPage());
        return page ? page->currentWidget()->findChild<PosBody*>() : nullptr;
    }
    TestEnv env;
    std::unique_ptr<DevServer> server;
    PosController* pos = nullptr;
};

World& world() {
    static World* w = new World();
    return *w;
}

void BM_SearchKeystroke(benchmark::State& state) {
    World& w = world();
    w.openPos();
    const QStringList typed{QStringLiteral("c"), QStringLiteral("co"), QStringLiteral("coc"), QStringLiteral("coca")};
    int i = 0;
    for (auto _ : state) {
        w.pos->searchProducts(typed.at(i++ % typed.size()));
        benchmark::DoNotOptimize(w.pos->filteredCount());
    }
    w.pos->searchProducts(QString());
}

void BM_CategoryChoice(benchmark::State& state) {
    World& w = world();
    w.openPos();
    const QList<ProductCategory> categories = w.pos->activeCategories();
    int i = 0;
    for (auto _ : state) {
        w.pos->selectCategory(categories.at(i++ % categories.size()).id);
        benchmark::DoNotOptimize(w.pos->filteredCount());
    }
    w.pos->selectCategory(std::nullopt);
}

void BM_OpenPosToFirstFrame(benchmark::State& state) {
    World& w = world();
    for (auto _ : state) {
        PosBody* body = w.openPos();
        benchmark::DoNotOptimize(w.env.window()->grab());  // laid out and painted
        benchmark::DoNotOptimize(body);
        state.PauseTiming();
        QCoreApplication::processEvents();
        waitUntil([&w] { return !w.pos->isLoading(); }, 10000);  // the (failing) reload
        Navigator::instance().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_ScanToCart(benchmark::State& state) {
    World& w = world();
    PosBody* body = w.openPos();
    QStringList codes;
    for (int i = 0; i < 64; ++i) codes << *w.pos->products().at(i * 311).barcode;
    int i = 0;
    for (auto _ : state) {
        w.pos->onSearchSubmitted(codes.at(i++ % codes.size()));
        benchmark::DoNotOptimize(body->cart()->headerText());
        if (i % codes.size() == 0) {
            state.PauseTiming();
            w.pos->clearCart();
            QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    w.pos->clearCart();
}
}  // namespace

BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CategoryChoice)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenPosToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_ScanToCart)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
