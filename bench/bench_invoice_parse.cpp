// Reading a large shop's invoice list (10,000 invoices more than the demo's), on the same answer
// of the local server:
//  - BM_JsonParseOnly: QJsonDocument::fromJson alone, the yardstick;
//  - BM_ReadInvoices: the client's reading, from the bytes to the invoice records with their lines
//    and products;
//  - BM_ReadThroughDocument: the general reading, through QJsonDocument.
#include "dev_server.h"
#include "models/invoice/invoicemodel.h"
#include "raw_parse_yardstick.h"
#include "repo/invoice/invoice_list_answer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {
// What the products' image paths are resolved against.
const QString kBase = QStringLiteral("http://127.0.0.1:8787");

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
    return InvoiceListAnswer::read(response, kBase);
}

void BM_JsonParseOnly(benchmark::State& state) { timeRawParse(state, largeAnswer()); }

void BM_ReadInvoices(benchmark::State& state) { timeAgainstRawParse(state, largeAnswer(), "invoices", readInvoices); }

// The general reading (QJsonDocument, then Invoicemodel::listFromJson), which the client falls
// back to for answers of an unusual shape.
void BM_ReadThroughDocument(benchmark::State& state) {
    timeRead(state, largeAnswer(), [](const QByteArray& body) {
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        return Invoicemodel::listFromJson(doc.object().value(QLatin1StringView("data")).toArray(),
                                          kBase);
    });
}

BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadInvoices)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadThroughDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("answer: %.1f MB of JSON\n", double(largeAnswer().size()) / (1024.0 * 1024.0));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
