// What the art cache costs a start: every picture at its size on one screen, read back from a
// cache that runs at other window sizes have written to since, against the same read from a
// cache that only ever saw this size. Both should be reads; a cache that kept only the last
// run's pictures would paint them all again.

#include <benchmark/benchmark.h>

#if MEADOWDASH_BENCH_HAVE_DESKTOP

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "RatioReport.h"
#include "desktop/ArtLibrary.h"
#include "desktop/AssetCache.h"
#include "desktop/PixelPainter.h"
#include "engine/Sprite.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kKey = "bench";
// As the start as a whole: within half as much again as the warm read. What is left is the
// longer index of a file that holds several screens.
constexpr double kGoalPercent = 150.0;

// Each picture's share of its own size on a screen: about what 1600x900, 720x1280 and
// 3840x2160 show.
constexpr float kThisScreen = 0.55F;
const std::vector<float> kOtherScreens = {0.8F, 2.4F};

const std::vector<engine::Sprite>& Pictures() {
    static const std::vector<engine::Sprite> pictures = ArtLibrary::DrawAll();
    return pictures;
}

// Every picture at share of its own size, through the cache in folder; the painted ones are
// kept.
void PaintAll(const fs::path& folder, float share) {
    AssetCache cache(folder, "art", kKey);
    for (const engine::Sprite& sprite : Pictures()) {
        const PixelPainter::Size size{
            std::max(1, static_cast<int>(static_cast<float>(sprite.texture->Width()) * share)),
            std::max(1, static_cast<int>(static_cast<float>(sprite.texture->Height()) * share))};
        benchmark::DoNotOptimize(ArtLibrary::RepaintCached(sprite, size, cache));
    }
    cache.Save();
}

class Folder final {
  public:
    explicit Folder(const std::string& name)
        : m_path(fs::temp_directory_path() /
                 ("meadowdash-artcache-" + name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(m_path);
    }
    ~Folder() {
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;
    const fs::path& Path() const { return m_path; }

  private:
    fs::path m_path;
};

double g_warmMs = 0.0;

enum class Before { ThisSize, OtherSizes, Nothing };

void MeasureScreen(benchmark::State& state, Before before) {
    const bool othersSince = before == Before::OtherSizes;
    const Folder folder(othersSince ? "others" : "warm");
    const Folder run(othersSince ? "others-run" : "warm-run");
    if (before != Before::Nothing) {
        PaintAll(folder.Path(), kThisScreen);
    }
    if (othersSince) {
        for (const float share : kOtherScreens) {
            PaintAll(folder.Path(), share);
        }
    }
    double totalMs = 0.0;
    for (auto _ : state) {
        // Each run starts from the prepared file, so that one run's painting does not serve
        // the next.
        state.PauseTiming();
        fs::remove_all(run.Path());
        if (fs::exists(folder.Path())) {
            fs::copy(folder.Path(), run.Path());
        }
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        PaintAll(run.Path(), kThisScreen);
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
    }
    const double meanMs = totalMs / static_cast<double>(state.iterations());
    state.counters["mean_ms"] = meanMs;
    if (before == Before::ThisSize) {
        g_warmMs = meanMs;
    } else if (g_warmMs > 0.0) {
        // Painting afresh is what a cache that kept only the last run's pictures paid.
        bench_support::RatioReport::Set(
            othersSince ? "art of one screen after runs at other window sizes / warm cache"
                        : "art of one screen painted afresh / warm cache",
            meanMs, g_warmMs, "ms", othersSince ? kGoalPercent : 0.0);
    }
}

void ArtCacheWarm(benchmark::State& state) {
    MeasureScreen(state, Before::ThisSize);
}
BENCHMARK(ArtCacheWarm)->Unit(benchmark::kMillisecond)->Iterations(10);

void ArtCacheAfterOtherSizes(benchmark::State& state) {
    MeasureScreen(state, Before::OtherSizes);
}
BENCHMARK(ArtCacheAfterOtherSizes)->Unit(benchmark::kMillisecond)->Iterations(10);

void ArtCachePaintedAfresh(benchmark::State& state) {
    MeasureScreen(state, Before::Nothing);
}
BENCHMARK(ArtCachePaintedAfresh)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

#endif
