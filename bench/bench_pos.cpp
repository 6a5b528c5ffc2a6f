// The point of sale over a large catalogue (OVRA_BENCH_PRODUCTS products, 20,000 by default), on
// the offscreen platform:
//  - a search keystroke: filtered, and the grid laid out and repainted;
//  - a category choice: filtered, and the grid laid out and repainted;
//  - opening "/pos" to its first painted frame;
//  - a scanned barcode (Enter) to the cart panel with its line laid out and painted.
// Each benchmark starts on a page of its own: the previous page is closed and deleted, and the
// query, the category and the cart are emptied, so a figure does not depend on what ran before.
#include "controllers/pos/pos_controller.h"
#include "dev_server.h"
#include "my_app.h"
#include "page_repaint.h"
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
#include "views/pos/widget/pos_product_grid.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {
qint64 catalogueSize() {
    const qint64 n = qEnvironmentVariableIntValue("OVRA_BENCH_PRODUCTS");
    return n > 0 ? n : 20000;
}

// A signed-in cashier with the point of sale loaded, kept for the run.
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
        pos = Registry::instance().put(new PosController(), Registry::Lifetime::Permanent);
        if (!waitUntil(
                [this] {
                    return pos->products().size() == catalogueSize() &&
                           !pos->isCategoriesLoading() && !pos->isLoading();
                },
                600000))
            qFatal("the catalogue did not load: %lld products, %s", qint64(pos->products().size()),
                   qPrintable(pos->errorMessage()));
        // Opening "/pos" reloads the catalogue after the first frame. Here the reloads fail at
        // once (the loaded products stay, as after any failed load), so that no answer of one
        // opening lands inside a timed step.
        server->override(QStringLiteral("GET"), QStringLiteral("/api/products"),
                         [](const DevRequest&, DemoState&) { return DevResponse::dropped(); });
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
    }

    // Closes what is open, empties the query, the category and the cart, and opens "/pos" anew,
    // laid out and painted.
    PosBody* freshPage() {
        closeAll();
        pos->clearCart();
        pos->searchProducts(QString());
        pos->selectCategory(std::nullopt);
        Navigator::instance().offAllNamed(QStringLiteral("/pos"));
        QCoreApplication::processEvents();
        waitUntil([this] { return !pos->isLoading(); }, 10000);  // the (failing) reload
        QCoreApplication::processEvents();
        auto* page = qobject_cast<PosPage*>(Navigator::instance().currentPage());
        PosBody* body = page ? page->currentWidget()->findChild<PosBody*>() : nullptr;
        if (!body) qFatal("no point-of-sale page");
        benchmark::DoNotOptimize(env.window()->grab());
        return body;
    }

    void closeAll() {
        Snackbar::closeCurrent();
        Navigator::instance().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TestEnv env;
    std::unique_ptr<DevServer> server;
    PosController* pos = nullptr;
};

World& world() {
    static World* w = new World();
    return *w;
}

// What the window does before it shows a change: pending layouts, then the grid painted.
void showGrid(PosBody* body) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    body->grid()->repaint();
}

void BM_SearchKeystroke(benchmark::State& state) {
    World& w = world();
    PosBody* body = w.freshPage();
    const QStringList typed{QStringLiteral("c"), QStringLiteral("co"), QStringLiteral("coc"),
                            QStringLiteral("coca")};
    int i = 0;
    for (auto _ : state) {
        w.pos->searchProducts(typed.at(i++ % typed.size()));
        showGrid(body);
        benchmark::DoNotOptimize(w.pos->filteredCount());
    }
    w.closeAll();
}

void BM_CategoryChoice(benchmark::State& state) {
    World& w = world();
    PosBody* body = w.freshPage();
    const QList<ProductCategory> categories = w.pos->activeCategories();
    int i = 0;
    for (auto _ : state) {
        w.pos->selectCategory(categories.at(i++ % categories.size()).id);
        showGrid(body);
        benchmark::DoNotOptimize(w.pos->filteredCount());
    }
    w.closeAll();
}

void BM_OpenPosToFirstFrame(benchmark::State& state) {
    World& w = world();
    w.freshPage();
    for (auto _ : state) {
        state.PauseTiming();
        w.closeAll();
        state.ResumeTiming();
        Navigator::instance().offAllNamed(QStringLiteral("/pos"));
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(w.env.window()->grab());  // laid out and painted
        state.PauseTiming();
        waitUntil([&w] { return !w.pos->isLoading(); }, 10000);  // the (failing) reload
        state.ResumeTiming();
    }
    w.closeAll();
}

// Counts the paint events of the cart's lines and what they hold.
class CartLinePaints : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        for (QObject* o = watched; o; o = o->parent()) {
            if (qobject_cast<PosCartLine*>(o)) {
                ++paints;
                break;
            }
        }
        return false;
    }
    int paints = 0;
};

// A scanned barcode (Enter) to the cart panel shown with it: its line added (or its quantity
// raised), laid out and painted.
void BM_ScanToCart(benchmark::State& state) {
    World& w = world();
    PosBody* body = w.freshPage();
    QStringList codes;
    const QList<Product>& products = w.pos->products();
    for (int i = 0; i < 64; ++i)
        codes << *products.at(qsizetype(i) * (products.size() / 64)).barcode;
    // The paints of cart lines per scan, as a counter: a figure whose scans paint no line does
    // not measure the line.
    CartLinePaints counter;
    qApp->installEventFilter(&counter);
    int i = 0;
    for (auto _ : state) {
        w.pos->onSearchSubmitted(codes.at(i++ % codes.size()));
        showChange();
        benchmark::DoNotOptimize(body->cart()->headerText());
        if (i % codes.size() == 0) {
            state.PauseTiming();
            w.pos->clearCart();
            Snackbar::closeCurrent();
            QCoreApplication::processEvents();
            showChange();
            state.ResumeTiming();
        }
    }
    qApp->removeEventFilter(&counter);
    state.counters["cart_line_paints_per_scan"] =
        benchmark::Counter(counter.paints, benchmark::Counter::kAvgIterations);
    w.closeAll();
    w.pos->clearCart();
}
}  // namespace

BENCHMARK(BM_SearchKeystroke)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_CategoryChoice)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_OpenPosToFirstFrame)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ScanToCart)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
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
