// Reading one JSON object with many keys, the shape of a damaged or hostile stored "SkinData" (a
// skin record of 80,000 keys) and of a storage record of 100,000 keys. engine::ParseJson against the
// JSON library's own insertion-ordered builder on the same text in the same run; the library's cost
// grows with the square of the key count, ParseJson's in proportion. Reported: ms per read and the
// ratio (library / ParseJson).
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "engine/data/Json.h"

namespace {

std::string ObjectText(int keys) {
    std::string text = "{\"GridData\":[{\"skinId\":1,\"price\":100,\"isUnlock\":false";
    for (int i = 0; i < keys; ++i) {
        text += ",\"key" + std::to_string(i) + "\":" + std::to_string(i);
    }
    return text + "}]}";
}

template <class Read>
double Milliseconds(Read read) {
    auto start = std::chrono::steady_clock::now();
    read();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_ReadObjectWithManyKeys(benchmark::State& state) {
    const std::string text = ObjectText(static_cast<int>(state.range(0)));
    double ours = 0, library = 0;
    int64_t rounds = 0;
    for (auto _ : state) {
        ours += Milliseconds([&] {
            engine::Json json;
            std::string error;
            benchmark::DoNotOptimize(engine::ParseJson(text, json, error));
        });
        library += Milliseconds([&] { benchmark::DoNotOptimize(engine::Json::parse(text)); });
        ++rounds;
    }
    state.counters["ParseJson_ms"] = ours / static_cast<double>(rounds);
    state.counters["library_ms"] = library / static_cast<double>(rounds);
    state.counters["ratio"] = library / ours;
}
BENCHMARK(BM_ReadObjectWithManyKeys)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(80000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
