#pragma once

// The yardstick of the list readers' benchmarks: QJsonDocument::fromJson of the same bytes.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QJsonDocument>

#include <chrono>

// The parse alone.
inline void timeRawParse(benchmark::State& state, const QByteArray& body) {
    for (auto _ : state) {
        QJsonDocument doc = QJsonDocument::fromJson(body);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

// `read(body)` alone.
template <typename Read>
void timeRead(benchmark::State& state, const QByteArray& body, Read read) {
    for (auto _ : state) {
        auto records = read(body);
        benchmark::DoNotOptimize(records);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}

// `read(body)`, which gives a list of records, against the parse: its counter "per_raw_parse" is
// the read's time for each unit of time the parse takes, both timed in the same loop, one after
// the other, so that a busy machine weighs on both alike. Each side is timed until what it made
// is freed again (the document, the records), as a reader of the answer pays for both. The
// counter `countName` gives the number of records read.
template <typename Read>
void timeAgainstRawParse(benchmark::State& state, const QByteArray& body, const char* countName,
                         Read read) {
    using Clock = std::chrono::steady_clock;
    benchmark::DoNotOptimize(read(body));  // warm the allocator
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
        {
            auto records = read(body);
            benchmark::DoNotOptimize(records);
            count = records.size();
        }
        const auto t2 = Clock::now();
        parseSeconds += std::chrono::duration<double>(t1 - t0).count();
        readSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters[countName] = double(count);
    state.counters["per_raw_parse"] = readSeconds / parseSeconds;
    state.SetBytesProcessed(int64_t(state.iterations()) * body.size());
}
