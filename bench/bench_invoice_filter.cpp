// The invoice controller over the 10,000 extra invoices of the large demo: a search keystroke, a
// status choice or a date-range choice applied and the new page of eight produced, as the
// invoice list asks for it.
#include "controllers/invoice/invoice_controller.h"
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
        DemoState::Options options;
        options.largeCatalogue = true;
        server = std::make_unique<DevServer>(options);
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
        invoices = InvoiceController::findOrRegister();
        waitUntil([this] { return invoices->allInvoices().size() >= 10000 && !invoices->isLoading(); }, 120000);
        if (invoices->allInvoices().size() < 10000)
            qFatal("the large demo did not load (%d invoices)", int(invoices->allInvoices().size()));
    }
    TestEnv env;
    std::unique_ptr<DevServer> server;
    InvoiceController* invoices = nullptr;
};

World& world() {
    static World* w = new World();
    return *w;
}

// What the list reads after a change: the page's rows and the page count.
void readPage(InvoiceController* c) {
    benchmark::DoNotOptimize(c->pagedInvoices());
    benchmark::DoNotOptimize(c->totalPages());
}

void BM_SearchKeystroke(benchmark::State& state) {
    InvoiceController* c = world().invoices;
    c->setStatus(InvoiceController::kAll);
    c->setDateRange(std::nullopt, std::nullopt);
    const QStringList typed{QStringLiteral("a"), QStringLiteral("ad"), QStringLiteral("ada"), QStringLiteral("12")};
    int i = 0;
    for (auto _ : state) {
        c->setSearch(typed.at(i++ % typed.size()));
        readPage(c);
    }
    state.counters["matches"] = c->totalCount();
}

void BM_StatusChoice(benchmark::State& state) {
    InvoiceController* c = world().invoices;
    c->setSearch(QString());
    c->setDateRange(std::nullopt, std::nullopt);
    const QStringList statuses{QStringLiteral("Paid"), QStringLiteral("Part Payment"), QStringLiteral("Overdue"),
                               InvoiceController::kAll};
    int i = 0;
    for (auto _ : state) {
        c->setStatus(statuses.at(i++ % statuses.size()));
        readPage(c);
    }
}

void BM_DateRangeChoice(benchmark::State& state) {
    InvoiceController* c = world().invoices;
    c->setSearch(QString());
    c->setStatus(InvoiceController::kAll);
    const QDate today = QDate::currentDate();
    int i = 0;
    for (auto _ : state) {
        const int back = 30 * (1 + i++ % 12);
        c->setDateRange(today.addDays(-back), today.addDays(-back + 29));
        readPage(c);
    }
}
}  // namespace

BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_StatusChoice)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_DateRangeChoice)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
