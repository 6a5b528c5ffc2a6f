// Reading the product list of a large shop (OVRA_BENCH_PRODUCTS products, 20,000 by default), on
// the same answer of the local server:
//  - BM_JsonParseOnly: QJsonDocument::fromJson alone, the yardstick;
//  - BM_ReadProducts: the client's reading, from the bytes to the Product records; its counter
//    "per_raw_parse" is its time for each unit of time the yardstick takes, both timed in the same
//    loop, one after the other, so that a busy machine weighs on both alike;
//  - BM_ReadThroughDocument: the general reading (QJsonDocument, then Product::fromJson per
//    element), which the client falls back to for answers of an unusual shape.
#include "dev_server.h"
#include "models/product.h"
#include "raw_parse_yardstick.h"
#include "repo/product/product_list_answer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {
// What the products' image paths are resolved against.
const QString kBase = QStringLiteral("http://127.0.0.1:8787");

qint64 catalogueSize() {
    const qint64 n = qEnvironmentVariableIntValue("OVRA_BENCH_PRODUCTS");
    return n > 0 ? n : 20000;
}

// GET "/api/products" of a server seeded with the large catalogue, as the client receives it.
const QByteArray& largeAnswer() {
    static const QByteArray body = [] {
        DemoState::Options options;
        options.largeCatalogue = true;
        options.largeCatalogueSize = catalogueSize();
        DevServer server(options);
        const QString token = server.withState([](DemoState& s) {
            return s.issueToken(s.userByEmail(DemoState::kAdminEmail)->id());
        });
        DevRequest request;
        request.method = QStringLiteral("GET");
        request.path = QStringLiteral("/api/products");
        request.headers.insert(QStringLiteral("authorization"), QStringLiteral("Bearer ") + token);
        return server.handle(request).body;
    }();
    return body;
}

QList<Product> readProducts(const QByteArray& body) {
    ProductReadContext context(kBase);
    return ProductListAnswer::read(200, body, context);
}

void BM_JsonParseOnly(benchmark::State& state) { timeRawParse(state, largeAnswer()); }

void BM_ReadProducts(benchmark::State& state) { timeAgainstRawParse(state, largeAnswer(), "products", readProducts); }

void BM_ReadThroughDocument(benchmark::State& state) {
    timeRead(state, largeAnswer(), [](const QByteArray& body) {
        const QJsonDocument doc = QJsonDocument::fromJson(body);
        return Product::listFromJson(doc.object().value(QLatin1StringView("data")).toArray(),
                                     kBase);
    });
}

// Repeated, reporting mean and median: single runs are noisy on a busy machine.
BENCHMARK(BM_JsonParseOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadProducts)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_ReadThroughDocument)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    std::printf("answer: %.1f MB of JSON, %lld products\n", double(largeAnswer().size()) / (1024.0 * 1024.0),
                catalogueSize());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
