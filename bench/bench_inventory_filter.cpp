// The inventory list over a large catalogue (OVRA_BENCH_PRODUCTS products, 20,000 by default), on
// the offscreen platform: a search keystroke, a filter choice, or all the filters with a search,
// applied, and the table of the page of eight refilled, laid out and repainted (what the change
// marked for repainting, as the event loop paints it; for one keystroke benchmark the whole table).
// Each benchmark starts on an inventory page of its own with no search and no filter, the
// previous page closed and deleted, so a figure does not depend on what ran before.
#include "controllers/inventory/inventory_controller.h"
#include "dev_server.h"
#include "my_app.h"
#include "platform/api_config.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"
#include "views/inventory/widgets/inventory_table.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {
qint64 catalogueSize() {
    const qint64 n = qEnvironmentVariableIntValue("OVRA_BENCH_PRODUCTS");
    return n > 0 ? n : 20000;
}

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
            DemoUser* u = s.userByEmail(DemoState::kAdminEmail);
            token = s.issueToken(u->id());
            user = u->json;
            return 0;
        });
        env.signInWith(user, token);
        inv = InventoryController::findOrRegister(Registry::Lifetime::Permanent);
        waitUntil([this] { return inv->products().size() >= catalogueSize() && !inv->isLoading(); },
                  600000);
        if (inv->products().size() < catalogueSize())
            qFatal("the large catalogue did not load (%d products): %s",
                   int(inv->products().size()), qPrintable(inv->errorMessage()));
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
    }

    // Closes what is open, clears the search and the filters and opens "/inventory" anew, laid out
    // and painted.
    InventoryTable* freshPage() {
        closeAll();
        inv->setSearch(QString());
        inv->filterStock(QStringLiteral("all"));
        inv->filterCategory(QStringLiteral("all"));
        inv->filterStatus(QStringLiteral("all"));
        Navigator::instance().offAllNamed(QStringLiteral("/inventory"));
        QCoreApplication::processEvents();
        auto* table = Navigator::instance().currentPage()->findChild<InventoryTable*>();
        if (!table) qFatal("no inventory table");
        benchmark::DoNotOptimize(env.window()->grab());
        return table;
    }

    void closeAll() {
        Navigator::instance().reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TestEnv env;
    std::unique_ptr<DevServer> server;
    InventoryController* inv = nullptr;
};

World& world() {
    static World* w = new World();
    return *w;
}

// Counts the paint events the table and its rows receive.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

// What is repainted after a change: what the change itself marked for repainting, delivered as
// the event loop delivers it (the window's pending update request), or, as an upper bound, the
// whole table with its header and scroll bar.
enum class Repaint { Changed, WholeTable };

// What the window does before it shows a change: the rows the table replaced go, pending
// layouts run, and the table is painted.
void showTable(InventoryTable* table, Repaint repaint) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (repaint == Repaint::WholeTable)
        table->repaint();
    else
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    // The rest of what was posted, as the event loop's pass delivers it; this also clears the
    // delivered events from the queue, which would otherwise grow with every change.
    QCoreApplication::sendPostedEvents();
}

// Makes sure a change of the benchmark repaints something of the table: a figure that paints
// nothing would measure nothing.
template <class Change>
void requirePainting(InventoryTable* table, Repaint repaint, Change change) {
    PaintCounter counter;
    const QList<QWidget*> widgets = table->findChildren<QWidget*>() << table;
    for (QWidget* w : widgets) w->installEventFilter(&counter);
    change();
    showTable(table, repaint);
    for (QWidget* w : widgets) w->removeEventFilter(&counter);
    if (counter.paints == 0) qFatal("the change repainted nothing of the table");
}

void searchKeystroke(benchmark::State& state, Repaint repaint) {
    World& w = world();
    InventoryTable* table = w.freshPage();
    const QStringList typed{QStringLiteral("r"), QStringLiteral("ri"), QStringLiteral("ric"),
                            QStringLiteral("rice")};
    int i = 0;
    requirePainting(table, repaint, [&] { w.inv->setSearch(typed.at(i++ % typed.size())); });
    for (auto _ : state) {
        w.inv->setSearch(typed.at(i++ % typed.size()));
        showTable(table, repaint);
    }
    state.counters["matches"] = w.inv->filteredCount();
    w.closeAll();
}
void BM_SearchKeystroke(benchmark::State& state) {
    searchKeystroke(state, Repaint::Changed);
}
void BM_SearchKeystrokeWholeTable(benchmark::State& state) {
    searchKeystroke(state, Repaint::WholeTable);
}

// One stock filter chosen and shown. Kept out of line, so that a profiler can count the choices
// alone (valgrind --tool=callgrind '--toggle-collect=*chooseStock*').
[[gnu::noinline]] void chooseStock(InventoryController* inv, InventoryTable* table,
                                   const QString& stock) {
    inv->filterStock(stock);
    showTable(table, Repaint::Changed);
}

void BM_FilterChoice(benchmark::State& state) {
    World& w = world();
    InventoryTable* table = w.freshPage();
    const QStringList stock{QStringLiteral("in"), QStringLiteral("low"), QStringLiteral("out"),
                            QStringLiteral("all")};
    int i = 0;
    for (auto _ : state) chooseStock(w.inv, table, stock.at(i++ % stock.size()));
    w.closeAll();
}

void BM_AllFiltersAndSearch(benchmark::State& state) {
    World& w = world();
    InventoryTable* table = w.freshPage();
    const QString category = w.inv->products().first().category;
    const QStringList typed{QStringLiteral("a"), QStringLiteral("an")};
    int i = 0;
    for (auto _ : state) {
        w.inv->filterStatus(QStringLiteral("active"));
        w.inv->filterCategory(category);
        w.inv->filterStock(QStringLiteral("in"));
        w.inv->setSearch(typed.at(i++ % typed.size()));
        showTable(table, Repaint::Changed);
    }
    w.closeAll();
}
}  // namespace

BENCHMARK(BM_SearchKeystroke)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SearchKeystrokeWholeTable)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FilterChoice)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_AllFiltersAndSearch)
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
