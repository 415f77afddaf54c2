// Encoding and decoding a full save: two humans and six bots, every discipline.
#include <benchmark/benchmark.h>

#include "samples/SampleSave.h"
#include "persistence/SaveCodec.h"

namespace {

void BM_EncodeFullSave(benchmark::State& state) {
    const auto save = veka::SampleFullSave();
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        veka::EncodeSave(*save, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_EncodeFullSave)->Unit(benchmark::kMicrosecond);

void BM_DecodeFullSave(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    // Encoded once before the loop, so only decoding is timed.
    veka::EncodeSave(*veka::SampleFullSave(), bytes);
    for (auto _ : state) {
        auto save = veka::DecodeSave(bytes);
        if (!save) state.SkipWithError(save.error().message.c_str());
        benchmark::DoNotOptimize(save.value().get());
    }
    // Throughput counts the encoded bytes read, not the size of the decoded objects: one encoded
    // save times the number of passes. The figure can therefore be set beside the encoder's, which
    // uses the same measure.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeFullSave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
