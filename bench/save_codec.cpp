// Encoding and decoding a full save: two humans and six bots, every discipline.
#include <benchmark/benchmark.h>

#include "samples/SampleSave.h"
#include "persistence/SaveCodec.h"
#include "persistence/nrbf/NrbfReader.h"

namespace {

void BM_EncodeFullSave(benchmark::State& state) {
    // The sample is built once before the loop, so only encoding is timed. The buffer also lives
    // outside it, so storage grown in one pass can be reused by the next.
    const auto save = veka::SampleFullSave();
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        veka::EncodeSave(*save, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    // Throughput is passes times stream size: 1,000 passes over a 50,000-byte stream count as
    // 50,000,000 bytes.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_EncodeFullSave)->Unit(benchmark::kMicrosecond);

void BM_DecodeFullSave(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    veka::EncodeSave(*veka::SampleFullSave(), bytes);
    for (auto _ : state) {
        // The decoded save is local to the loop body, so destroying it at the end of each pass is
        // part of the measured time.
        auto save = veka::DecodeSave(bytes);
        if (!save) state.SkipWithError(save.error().message.c_str());
        benchmark::DoNotOptimize(save.value().get());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_DecodeFullSave)->Unit(benchmark::kMicrosecond);

// The records alone, before the save is built from them.
void BM_ReadFullSaveRecords(benchmark::State& state) {
    std::vector<uint8_t> bytes;
    veka::EncodeSave(*veka::SampleFullSave(), bytes);
    for (auto _ : state) {
        auto doc = veka::nrbf::ReadDocument(bytes);
        if (!doc) state.SkipWithError(doc.error().message.c_str());
        benchmark::DoNotOptimize(doc.value().objects.data());
    }
    // The documents read in the loop are gone by now, so one more is read, untimed, to supply the
    // object and class counters.
    const auto doc = veka::nrbf::ReadDocument(bytes);
    state.counters["objects"] = double(doc.value().objects.size());
    state.counters["classes"] = double(doc.value().classes.size());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ReadFullSaveRecords)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
