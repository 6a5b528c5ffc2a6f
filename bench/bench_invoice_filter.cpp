// The invoice list over the 10,000 extra invoices of the large demo, on the offscreen platform at
// 1280 by 800: a search keystroke, a status choice or a date-range choice applied, and the page
// of eight refilled, laid out and repainted (what the change marked for repainting, as the event
// loop paints it).
#include "controllers/invoice/invoice_controller.h"
#include "dev_server.h"
#include "my_app.h"
#include "page_repaint.h"
#include "platform/api_config.h"
#include "platform/registry.h"
#include "platform/widgets/app_window.h"
#include "platform/widgets/navigator.h"
#include "routes/app_routes.h"
#include "support/await_task.h"
#include "support/test_env.h"

#include <QApplication>
#include <QPixmap>

#include <benchmark/benchmark.h>

namespace {
// Holds what the three benchmarks share: the demo server, a signed-in session, the invoice
// controller and the shown window. The filters live on the one controller and outlast a benchmark,
// so each benchmark sets all three before it opens its page.
struct World {
    World() : env(false) {
        DemoState::Options options;
        options.largeCatalogue = true;
        server = std::make_unique<DevServer>(options);
        server->start();
        ApiConfig::setBaseUrl(server->baseUrl());
        QString token;
        QJsonObject user;
        // The token and the user's JSON are copied out here, so the DemoUser pointer is used only
        // inside the callback.
        server->withState([&](DemoState& s) {
            DemoUser* u = s.userByEmail(DemoState::kAdminEmail);
            token = s.issueToken(u->id());
            user = u->json;
            return 0;
        });
        env.signInWith(user, token);
        invoices = InvoiceController::findOrRegister();
        // Both conditions matter: enough invoices must have arrived and loading must have ended,
        // or late answers could land inside a timed step.
        waitUntil(
            [this] { return invoices->allInvoices().size() >= 10000 && !invoices->isLoading(); },
            120000);
        // The wait can also end by running out of time. Stopping here keeps a short list from
        // giving flattering figures.
        if (invoices->allInvoices().size() < 10000)
            qFatal("the large demo did not load (%d invoices)",
                   int(invoices->allInvoices().size()));
        MyApp::applyTheme();
        Navigator::instance().setRoutes(AppRoutes::routes());
        env.window()->resize(1280, 800);
        env.window()->show();
    }

    // Closes what is open and opens the invoice list anew, laid out and painted.
    void freshPage() { openPageAfresh(QStringLiteral("/invoicepage"), env.window()); }
    TestEnv env;
    std::unique_ptr<DevServer> server;
    InvoiceController* invoices = nullptr;
};

// Built on the first call, which comes from a running benchmark and so after main has created the
// QApplication that widgets need. It is never deleted, so no window is torn down after the
// application has gone.
World& world() {
    static World* w = new World();
    return *w;
}

// Opens the page afresh and makes sure `change` repaints something of it.
void freshPageRepaintedBy(const std::function<void()>& change) {
    requireRepaintOfPage([] { world().freshPage(); }, change);
}

void BM_SearchKeystroke(benchmark::State& state) {
    InvoiceController* c = world().invoices;
    c->setStatus(InvoiceController::kAll);
    c->setDateRange(std::nullopt, std::nullopt);
    c->setSearch(QString());
    // Neighbouring entries differ, also where "12" wraps round to "a", so each step changes the
    // query.
    const QStringList typed{QStringLiteral("a"), QStringLiteral("ad"), QStringLiteral("ada"),
                            QStringLiteral("12")};
    int i = 0;
    freshPageRepaintedBy([&] { c->setSearch(typed.at(i++ % typed.size())); });
    for (auto _ : state) {
        c->setSearch(typed.at(i++ % typed.size()));
        showChange();
    }
    // Counts the matches of the last text applied, so it depends on where in the cycle of four the
    // run stopped.
    state.counters["matches"] = c->totalCount();
}

void BM_StatusChoice(benchmark::State& state) {
    InvoiceController* c = world().invoices;
    c->setSearch(QString());
    c->setDateRange(std::nullopt, std::nullopt);
    const QStringList statuses{QStringLiteral("Paid"), QStringLiteral("Part Payment"),
                               QStringLiteral("Overdue"), InvoiceController::kAll};
    // Starting from kAll, which is also the last entry, makes the first choice, "Paid", a real
    // change, as is every later one.
    c->setStatus(InvoiceController::kAll);
    int i = 0;
    freshPageRepaintedBy([&] { c->setStatus(statuses.at(i++ % statuses.size())); });
    for (auto _ : state) {
        c->setStatus(statuses.at(i++ % statuses.size()));
        showChange();
    }
}

void BM_DateRangeChoice(benchmark::State& state) {
    InvoiceController* c = world().invoices;
    c->setSearch(QString());
    c->setStatus(InvoiceController::kAll);
    c->setDateRange(std::nullopt, std::nullopt);
    const QDate today = QDate::currentDate();
    int i = 0;
    const auto choose = [&] {
        // Steps through twelve adjoining 30-day windows: i = 0 gives 30 days ago to yesterday, i =
        // 11 gives 360 to 331 days ago, and i = 12 starts over.
        const int back = 30 * (1 + i++ % 12);
        c->setDateRange(today.addDays(-back), today.addDays(-back + 29));
    };
    freshPageRepaintedBy(choose);
    for (auto _ : state) {
        choose();
        showChange();
    }
}
}  // namespace

// The function is entered anew for every repetition, so its untimed setup runs again each time.
BENCHMARK(BM_SearchKeystroke)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StatusChoice)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DateRangeChoice)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

int main(int argc, char** argv) {
    // Must precede the QApplication, which picks its platform plugin while being constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
