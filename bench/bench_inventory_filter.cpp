// The inventory controller over the 20,000-product demo catalogue: a search keystroke or a
// filter choice applied and the page of eight produced, as the inventory list asks for it.
#include "controllers/inventory/inventory_controller.h"
#include "dev_server.h"
#include "platform/api_config.h"
#include "platform/registry.h"
#include "support/await_task.h"
#include "support/test_env.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {
struct World {
    World() : env(false) {
        server = std::make_unique<DevServer>(DemoState::Options{true});
        server->start();
        ApiConfig::setBaseUrl(server->baseUrl());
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
        waitUntil([this] { return inv->products().size() >= 20000 && !inv->isLoading(); }, 120000);
        if (inv->products().size() < 20000)
            qFatal("the large catalogue did not load (%d products): %s", int(inv->products().size()),
                   qPrintable(inv->errorMessage()));
    }
    TestEnv env;
    std::unique_ptr<DevServer> server;
    InventoryController* inv = nullptr;
};

World& world() {
    static World* w = new World();
    return *w;
}

// What the list reads after a change: the page's rows and the page count.
void readPage(InventoryController* inv) {
    benchmark::DoNotOptimize(inv->pagedProducts());
    benchmark::DoNotOptimize(inv->totalPages());
}

void BM_SearchKeystroke(benchmark::State& state) {
    InventoryController* inv = world().inv;
    inv->filterStock(QStringLiteral("all"));
    inv->filterCategory(QStringLiteral("all"));
    inv->filterStatus(QStringLiteral("all"));
    const QStringList typed{QStringLiteral("r"), QStringLiteral("ri"), QStringLiteral("ric"), QStringLiteral("rice")};
    int i = 0;
    for (auto _ : state) {
        inv->setSearch(typed.at(i++ % typed.size()));
        readPage(inv);
    }
    state.counters["matches"] = inv->filteredCount();
}

void BM_FilterChoice(benchmark::State& state) {
    InventoryController* inv = world().inv;
    inv->setSearch(QString());
    const QStringList stock{QStringLiteral("in"), QStringLiteral("low"), QStringLiteral("out"), QStringLiteral("all")};
    int i = 0;
    for (auto _ : state) {
        inv->filterStock(stock.at(i++ % stock.size()));
        readPage(inv);
    }
}

void BM_AllFiltersAndSearch(benchmark::State& state) {
    InventoryController* inv = world().inv;
    const QString category = inv->products().first().category;
    const QStringList typed{QStringLiteral("a"), QStringLiteral("an")};
    int i = 0;
    for (auto _ : state) {
        inv->filterStatus(QStringLiteral("active"));
        inv->filterCategory(category);
        inv->filterStock(QStringLiteral("in"));
        inv->setSearch(typed.at(i++ % typed.size()));
        readPage(inv);
    }
}
}  // namespace

BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FilterChoice)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_AllFiltersAndSearch)->Unit(benchmark::kMillisecond)->MinTime(1.0);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
