#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "RatioReport.h"
#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Vector2Int.h"
#include "scene/GameScene.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "session/GameplaySession.h"

namespace {

constexpr float kFrame = 1.0F / 60.0F;
constexpr double kBudgetMs = 1000.0 / 60.0;
// The busiest shipped level: the most wolves (five, two of them chasing) on the largest board,
// with 57 objects.
const engine::Vector2Int kBusiestLevel{2, 10};
// The 3-2-1 countdown and a little more, so that every frame measured is one of play.
constexpr int kPastCountdown = 200;

// The shipped game, as a returning player starts it, on the busiest level past its countdown.
std::unique_ptr<engine::Engine> StartBusiestLevel() {
    UpdateManager::ResetClock();
    auto engine = std::make_unique<engine::Engine>();
    engine->GetPreferences().SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
    GameScene::Build(engine->GetScene(), kBusiestLevel);
    for (int i = 0; i < kPastCountdown; ++i) {
        engine->Tick(kFrame);
    }
    return engine;
}

// One frame of game logic (no drawing) while the level is played; the level is started again
// whenever it ends (caught or out of time), outside the measured time.
void LogicFrameBusiestLevel(benchmark::State& state) {
    engine::Resources::SetRoot(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data");
    std::unique_ptr<engine::Engine> engine = StartBusiestLevel();
    std::vector<double> frames;
    for (auto _ : state) {
        if (!GameplaySession::Instance().IsPlaying()) {
            engine.reset();
            engine = StartBusiestLevel();
        }
        const auto start = std::chrono::steady_clock::now();
        engine->Tick(kFrame);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        frames.push_back(took.count() * 1000.0);
    }
    double total = 0.0;
    for (const double ms : frames) {
        total += ms;
    }
    const double mean = frames.empty() ? 0.0 : total / static_cast<double>(frames.size());
    state.counters["budget_pct"] = 100.0 * mean / kBudgetMs;
    bench_support::RatioReport::Set("logic frame (busiest level) / frame budget", mean, kBudgetMs,
                                    "ms", 1.0);
    engine.reset();
    UpdateManager::ResetClock();
}
BENCHMARK(LogicFrameBusiestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
