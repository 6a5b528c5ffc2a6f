// The point of sale over a large catalogue (OVRA_BENCH_PRODUCTS products, 20,000 by default), on
// the offscreen platform:
//  - a search keystroke: filtered, and the grid laid out and repainted;
//  - a category choice: filtered, and the grid laid out and repainted;
//  - opening "/pos" to its first painted frame;
//  - a scanned barcode (Enter) to the cart panel with its new line laid out and painted.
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

// Counts the paint events of one cart line (the line of `productId`) and of what it holds.
class CartLinePaints : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint) return false;
        for (QObject* o = watched; o; o = o->parent()) {
            if (auto* line = qobject_cast<PosCartLine*>(o)) {
                if (line->productId() == productId) ++paints;
                break;
            }
        }
        return false;
    }
    QString productId;
    int paints = 0;
};

// What the event loop does after a scan until the cart panel shows the scanned product's line:
// passes over what is posted (the new line is shown from there, as a widget added to a shown
// layout is; its column grows, and the scroll area places its content again only after that),
// each followed by the pending layouts and the painting of what was marked, until the line has
// been painted. Gives the number of passes it took.
int showScannedLine(CartLinePaints& counter, const QString& productId) {
    counter.productId = productId;
    counter.paints = 0;
    for (int pass = 1; pass <= 8; ++pass) {
        QCoreApplication::processEvents();
        showChange();
        if (counter.paints > 0) return pass;
    }
    qFatal("a scan did not paint its cart line");
}

// A scanned barcode (Enter) to the cart panel showing its new line, laid out and painted.
//
// The cashier is in the middle of a sale: the cart already holds a line and its panel is open.
// Each scan adds the line of another product; after a few the lines added are taken out again
// (untimed), so that every new line is in view. The panel keeps the lines taken out for the
// products added next, as it does between sales: after the first round a scan's line is a kept
// one, filled, shown, laid out and painted, not one built anew. Every timed scan lasts until its
// own line has been painted: a figure whose scans paint no line would not measure the line.
void BM_ScanToCart(benchmark::State& state) {
    World& w = world();
    PosBody* body = w.freshPage();
    const QList<Product>& products = w.pos->products();
    // The line already in the cart, and the products scanned after it.
    const Product& first = products.at(products.size() / 2);
    QList<Product> scanned;
    for (int i = 0; i < 3; ++i) scanned << products.at(qsizetype(i) * (products.size() / 3) + 1);
    w.pos->onSearchSubmitted(*first.barcode);
    PosCartSection* cart = body->cart();
    if (!waitUntil([cart] { return cart->width() == cart->targetWidth() && cart->width() > 0; },
                   10000))
        qFatal("the cart panel did not open");
    QCoreApplication::processEvents();
    showChange();

    CartLinePaints counter;
    qApp->installEventFilter(&counter);
    qsizetype i = 0;
    qint64 passes = 0;
    for (auto _ : state) {
        const Product& product = scanned.at(i);
        w.pos->onSearchSubmitted(*product.barcode);
        passes += showScannedLine(counter, product.id);
        benchmark::DoNotOptimize(body->cart()->headerText());
        if (++i == scanned.size()) {
            state.PauseTiming();
            for (const Product& added : std::as_const(scanned)) w.pos->removeFromCart(added.id);
            QCoreApplication::processEvents();
            showChange();
            i = 0;
            state.ResumeTiming();
        }
    }
    qApp->removeEventFilter(&counter);
    state.counters["passes_per_scan"] =
        benchmark::Counter(double(passes), benchmark::Counter::kAvgIterations);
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
