// Reading a large shop's invoice list: the JSON parse alone, and the parse followed by building
// the invoice records (with their lines and products), on the same answer of the local server.
#include "dev_server.h"
#include "models/invoice/invoicemodel.h"
#include "platform/api_config.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <chrono>
#include <cstdio>

namespace {

// GET "/api/invoice" of a server seeded with the large catalogue (10,000 invoices more), as the
// client receives it.
const QByteArray& largeAnswer() {
    static const QByteArray body = [] {
        DemoState::Options options;
        options.largeCatalogue = true;
        DevServer server(options);
        const QString token = server.withState([](DemoState& s) {
            return s.issueToken(s.userByEmail(DemoState::kAdminEmail)->id());
        });
        DevRequest request;
        request.method = QStringLiteral("GET");
        request.path = QStringLiteral("/api/invoice");
        request.headers.insert(QStringLiteral("authorization"), QStringLiteral("Bearer ") + token);
        return server.handle(request).body;
    }();
    return body;
}

QList<Invoicemodel> buildInvoices(const QJsonDocument& doc) {
    return Invoicemodel::listFromJson(doc.object().value(QLatin1StringView("data")).toArray());
}

void BM_JsonParseOnly(benchmark::State& state) {
    const QByteArray& body = largeAnswer();
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(body);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

// The whole read, with the two steps timed apart: "total_per_parse" is the time of the parse and
// the building together for each unit of time the parse alone takes.
void BM_ParseIntoInvoices(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const QByteArray& body = largeAnswer();
    benchmark::DoNotOptimize(buildInvoices(QJsonDocument::fromJson(body)));  // warm the allocator
    double parseSeconds = 0;
    double buildSeconds = 0;
    qsizetype count = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        const auto t1 = Clock::now();
        QList<Invoicemodel> invoices = buildInvoices(doc);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(invoices);
        count = invoices.size();
        parseSeconds += std::chrono::duration<double>(t1 - t0).count();
        buildSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["invoices"] = double(count);
    state.counters["build_per_parse"] = buildSeconds / parseSeconds;
    state.counters["total_per_parse"] = (parseSeconds + buildSeconds) / parseSeconds;
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ParseIntoInvoices)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ApiConfig::setBaseUrl(QStringLiteral("http://127.0.0.1:8787"));
    std::printf("answer: %.1f MB of JSON\n", double(largeAnswer().size()) / (1024.0 * 1024.0));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
