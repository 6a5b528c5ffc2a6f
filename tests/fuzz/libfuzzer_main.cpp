// The readers as libFuzzer targets, for long runs with clang (scripts/fuzz.sh). The reader is
// named by OVRA_FUZZ_READER; scripts/fuzz.sh --list names them all.

#include "fuzz_reader.h"

#include <QByteArray>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
const Fuzz::Reader* g_reader = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* name = std::getenv("OVRA_FUZZ_READER");
    g_reader = name ? Fuzz::Readers::find(QString::fromLatin1(name)) : nullptr;
    if (!g_reader) {
        std::fprintf(stderr, "Set OVRA_FUZZ_READER to one of:\n");
        for (const Fuzz::Reader& reader : Fuzz::Readers::all())
            std::fprintf(stderr, "  %s\n", reader.name);
        std::exit(2);
    }
    Fuzz::setUp();
    Fuzz::setEveryStatus(true);
    std::atexit(Fuzz::tearDown);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fuzz::Input input(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    Fuzz::setCurrent(g_reader, &input);
    g_reader->run(input);
    return 0;
}
