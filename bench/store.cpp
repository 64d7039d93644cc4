// 10,000 saved-settings writes: the SQLite store on a temporary file, and the memory store.
#include "platform/prefs.h"
#include "platform/sqlite_prefs.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <stdexcept>
#include <stdlib.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace pp;

// Spread over 100 keys, one pass writes each key 100 times.
constexpr int writes = 10000;

struct TempFolder {
    fs::path path;
    TempFolder() {
        // mkdtemp fills in the X's inside pattern itself, so the real name can be copied to path
        // only after it succeeds. On failure the constructor throws, and the destructor, which
        // removes path, doesn't run.
        std::string pattern = (fs::temp_directory_path() / "pp-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path = pattern;
    }
    ~TempFolder() {
        // The error_code overload reports a failed removal without throwing, which matters in a
        // destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// The keys a list save writes ("P0" .. "P99"), made once so the loop measures only the store.
const std::vector<std::string>& keys() {
    static const std::vector<std::string> all = [] {
        std::vector<std::string> k;
        for (int i = 0; i < 100; ++i)
            k.push_back(std::string("P").append(std::to_string(i)));
        return k;
    }();
    return all;
}

// A key gets a new value at every write: P7 takes 7, 107 and so on up to 9907, then 7 again in the
// next pass. No write repeats what the key already holds.
void writeInts(Prefs& prefs) {
    for (int i = 0; i < writes; ++i)
        prefs.setInt(keys()[i % 100], i);
}

void BM_SqliteWrites(benchmark::State& state) {
    // Declared before prefs so that it is destroyed after it: the store goes first, then its
    // folder.
    TempFolder folder;
    SqlitePrefs prefs(folder.path);
    for (auto _ : state)
        writeInts(prefs);
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_SqliteWrites)->Unit(benchmark::kMillisecond);

void BM_SqliteTextWrites(benchmark::State& state) {
    TempFolder folder;
    SqlitePrefs prefs(folder.path);
    // Unlike in writeInts, the value stays the same, so after the first 100 writes each one stores
    // text the key already has.
    const std::string text = "12/22/2026 7:05:09 PM";
    for (auto _ : state)
        for (int i = 0; i < writes; ++i)
            prefs.setString(keys()[i % 100], text);
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_SqliteTextWrites)->Unit(benchmark::kMillisecond);

void BM_SqliteWritesInOneTransaction(benchmark::State& state) {
    TempFolder folder;
    SqlitePrefs prefs(folder.path);
    // The same writes as BM_SqliteWrites, grouped into one transaction per pass; its opening and
    // closing are timed as well.
    for (auto _ : state)
        prefs.transaction([&] { writeInts(prefs); });
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_SqliteWritesInOneTransaction)->Unit(benchmark::kMillisecond);

void BM_SqliteWritesThenFlush(benchmark::State& state) {
    TempFolder folder;
    SqlitePrefs prefs(folder.path);
    for (auto _ : state) {
        writeInts(prefs);
        // Inside the timed loop, so a pass also pays for whatever the store put off until a flush.
        prefs.flush();
    }
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_SqliteWritesThenFlush)->Unit(benchmark::kMillisecond);

// One write and a flush: what a sound switch costs.
void BM_SqliteWriteAndFlush(benchmark::State& state) {
    TempFolder folder;
    SqlitePrefs prefs(folder.path);
    int i = 0;
    for (auto _ : state) {
        // The increment comes before the mask, giving 1, 0, 1, 0, so the switch really changes
        // each time.
        prefs.setInt("Sound", ++i & 1);
        prefs.flush();
    }
}
BENCHMARK(BM_SqliteWriteAndFlush)->Unit(benchmark::kMicrosecond);

void BM_SqliteReads(benchmark::State& state) {
    TempFolder folder;
    SqlitePrefs prefs(folder.path);
    // Filled before timing, so every read finds its key and the default 0 is never returned.
    writeInts(prefs);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (int i = 0; i < writes; ++i)
            sum += prefs.getInt(keys()[i % 100], 0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_SqliteReads)->Unit(benchmark::kMillisecond);

// The same loop with no SQLite behind it, as a baseline for BM_SqliteWrites.
void BM_MemoryWrites(benchmark::State& state) {
    MemoryPrefs prefs;
    for (auto _ : state)
        writeInts(prefs);
    state.SetItemsProcessed(state.iterations() * writes);
}
BENCHMARK(BM_MemoryWrites)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
