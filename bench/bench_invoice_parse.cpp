// Reading a large shop's invoice list (10,000 invoices more than the demo's), on the same answer
// of the local server:
//  - BM_JsonParseOnly: QJsonDocument::fromJson alone, the yardstick;
//  - BM_ReadInvoices: the client's reading, from the bytes to the invoice records with their lines
//    and products;
//  - BM_ReadThroughDocument: the general reading, through QJsonDocument.
#include "dev_server.h"
#include "models/invoice/invoicemodel.h"
#include "platform/api_config.h"
#include "repo/invoice/invoice_list_answer.h"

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

QList<Invoicemodel> readInvoices(const QByteArray& body) {
    ApiResponse response;
    response.status = 200;
    response.body = body;
    return InvoiceListAnswer::read(response);
}

void BM_JsonParseOnly(benchmark::State& state) {
    const QByteArray& body = largeAnswer();
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(body);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

// The client's reading, from the bytes to the invoice records. Its counter "per_raw_parse" is its
// time for each unit of time the parse alone takes, both timed in the same loop, one after the
// other, so that a busy machine weighs on both alike.
void BM_ReadInvoices(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const QByteArray& body = largeAnswer();
    benchmark::DoNotOptimize(readInvoices(body));  // warm the allocator
    double parseSeconds = 0;
    double readSeconds = 0;
    qsizetype count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto t0 = Clock::now();
        {
            QJsonDocument doc = QJsonDocument::fromJson(body);
            benchmark::DoNotOptimize(doc);
        }
        const auto t1 = Clock::now();
        state.ResumeTiming();
        QList<Invoicemodel> invoices = readInvoices(body);
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(invoices);
        count = invoices.size();
        state.PauseTiming();
        invoices = {};
        state.ResumeTiming();
        parseSeconds += std::chrono::duration<double>(t1 - t0).count();
        readSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["invoices"] = double(count);
    state.counters["per_raw_parse"] = readSeconds / parseSeconds;
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

// The general reading (QJsonDocument, then Invoicemodel::listFromJson), which the client falls
// back to for answers of an unusual shape.
void BM_ReadThroughDocument(benchmark::State& state) {
    const QByteArray& body = largeAnswer();
    for (auto _ : state) {
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        QList<Invoicemodel> invoices =
            Invoicemodel::listFromJson(doc.object().value(QLatin1StringView("data")).toArray());
        benchmark::DoNotOptimize(invoices);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadInvoices)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadThroughDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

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
