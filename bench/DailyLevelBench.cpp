#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>

#include "RatioReport.h"
#include "levelgen/DailyLevel.h"
#include "levelgen/DailyLevelMaker.h"

namespace {

constexpr double kBudgetMs = 1000.0 / 60.0;
// 2027-01-02; the benchmark walks on from day to day.
constexpr std::int64_t kFirstDay = 20820;

// What the daily level's proof costs the game: one frame's share of it (the maker's
// kFramesPerCall frames of the bot, or a generation), against the frame budget, over the whole
// search of one day after another; and the days' searches themselves, start to end.
void DailyProofShare(benchmark::State& state) {
    std::int64_t day = kFirstDay;
    auto daily = std::make_unique<DailyLevel>(day);
    double total = 0.0;
    double most = 0.0;
    std::int64_t calls = 0;
    int days = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const DailyLevel::Proven* proven = daily->Advance(DailyLevelMaker::kFramesPerCall);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        const double ms = took.count() * 1000.0;
        total += ms;
        most = std::max(most, ms);
        ++calls;
        if (proven != nullptr) {
            ++days;
            daily = std::make_unique<DailyLevel>(++day);
        }
    }
    const double mean = calls > 0 ? total / static_cast<double>(calls) : 0.0;
    state.counters["worst_ms"] = most;
    state.counters["days"] = days;
    bench_support::RatioReport::Set("daily proof, one frame's share / frame budget", mean,
                                    kBudgetMs, "ms", 30.0);
    if (days > 0) {
        bench_support::RatioReport::Set("daily proof, a whole day's search / a second",
                                        total / static_cast<double>(days), 1000.0, "ms", 0.0);
    }
}
BENCHMARK(DailyProofShare)->UseManualTime()->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
