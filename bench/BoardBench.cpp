#include <benchmark/benchmark.h>

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "RatioReport.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "board/LevelController.h"
#include "board/LevelLoader.h"
#include "common/CellIndex.h"
#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Resources.h"
#include "engine/Vector2Int.h"
#include "scene/GameScene.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "session/GameplaySession.h"

namespace {

using GridObjectType = LevelController::GridObjectType;

constexpr int kSide = LevelLoader::kMaxBoardSide;

// A side x side board with the rabbit at (0, 0) and one object on every other cell; the
// largest legal level at kSide.
LevelController::Level FullLevel(int side) {
    LevelController::Level level;
    level.SetMatrixSize({side, side});
    LevelController::ObjectCache rocks;
    rocks.type = GridObjectType::Rocks;
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            if (x != 0 || y != 0) {
                rocks.CachedPositions().emplace_back(x, y);
            }
        }
    }
    rocks.count = static_cast<std::int32_t>(rocks.CachedPositions().size());
    level.ObjectsList().push_back(rocks);
    return level;
}

std::string LevelText(const LevelController::Level& level) {
    const auto cell = [](const char* tag, const CellIndex& at) {
        return "<" + std::string(tag) + "><x>" + std::to_string(at.x) + "</x><y>" +
               std::to_string(at.y) + "</y></" + tag + ">";
    };
    std::string text = "<Level>" + cell("MatrixSize", level.MatrixSize()) +
                       cell("PlayerStart", level.PlayerStart()) + "<Time>" +
                       std::to_string(static_cast<int>(level.Time())) + "</Time><ObjectsList>";
    for (const LevelController::ObjectCache& category : level.ObjectsList()) {
        text += "<ObjectCache><type>" + LevelController::GridObjectTypeName(category.type) +
                "</type><count>" + std::to_string(category.count) + "</count><CachedPositions>";
        for (const CellIndex& at : category.CachedPositions()) {
            text += cell("Vector2Int", at);
        }
        text += "</CachedPositions></ObjectCache>";
    }
    return text + "</ObjectsList></Level>";
}

std::string FullLevelText() {
    LevelController::Level level = FullLevel(kSide);
    level.SetTime(10.0F);
    return LevelText(level);
}

class SetLevelEachFrame final : public engine::Component {
  public:
    LevelController* levels = nullptr;

  protected:
    void Update() override { levels->SetLevel(0, 0, false); }
};

// Closest cell of points sweeping a board of side state.range(0) and the margin around it.
void ClosestIndexTo(benchmark::State& state) {
    engine::Engine engine;
    Grid& grid = engine.GetScene().CreateNode("grid").AddComponent<Grid>();
    const auto side = static_cast<int>(state.range(0));
    grid.m_matrixSize = {side, side};
    grid.m_pivot = {0.5F, 0.5F};
    std::vector<engine::Vector3> points;
    for (int i = 0; i < 1024; ++i) {
        const float t = static_cast<float>(i) / 1024.0F;
        points.emplace_back((t - 0.5F) * static_cast<float>(side) * 1.5F,
                            (0.5F - t * t) * static_cast<float>(side) * 1.5F, 0.0F);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(grid.ClosestIndexTo(points[next]));
        next = (next + 1) % points.size();
    }
}
BENCHMARK(ClosestIndexTo)->Arg(8)->Arg(kSide);

// Reading the largest legal level's file.
void ParseFullLevel(benchmark::State& state) {
    const std::string text = FullLevelText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelLoader::ParseLevel(text, "bench"));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(text.size()));
}
BENCHMARK(ParseFullLevel)->Unit(benchmark::kMillisecond);

// Setting up a full level of side state.range(0) again and again: clearing the last set-up,
// then one object copied and placed per cell. Time per object should not grow with the side.
void SetUpFullLevel(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    scene.CreateNode("registry").AddComponent<GridObjectsController>().m_grid = &grid;
    LevelController& levels = scene.CreateNode("levels").AddComponent<LevelController>();
    levels.SetGrid(&grid);
    levels.m_objectsHolder = &scene.CreateNode("holder");
    for (int value = 0; value < LevelController::kGridObjectTypeCount; ++value) {
        levels.m_gridObjectTemplates.emplace_back(
            "object", [](engine::Node& root) { root.AddComponent<GridObject>(); });
    }
    levels.AddPack();
    levels.Packs()[0].Levels().push_back(FullLevel(static_cast<int>(state.range(0))));
    // The game sets a level up from a frame's callbacks, so the old objects go at its end.
    auto& trigger = scene.CreateNode("trigger").AddComponent<SetLevelEachFrame>();
    trigger.levels = &levels;
    for (auto _ : state) {
        engine.Tick(1.0F / 60.0F);
    }
    const auto objects = static_cast<double>(GridObjectsController::Objects().size());
    state.counters["objects"] = objects;
    state.counters["per_object"] =
        benchmark::Counter(objects * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SetUpFullLevel)->Arg(16)->Arg(32)->Arg(kSide)->Unit(benchmark::kMillisecond);

// What a glide asks of the registry every frame, on a board full of objects.
void ObjectsAtOnAFullBoard(benchmark::State& state) {
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    Grid& grid = scene.CreateNode("grid").AddComponent<Grid>();
    grid.m_matrixSize = {kSide, kSide};
    for (int x = 0; x < kSide; ++x) {
        for (int y = 0; y < kSide; ++y) {
            scene.CreateNode("object").AddComponent<GridObject>().Snap(&grid, {x, y});
        }
    }
    int next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            GridObjectsController::GetObjectsAt({next % kSide, (next / kSide) % kSide}));
        ++next;
    }
}
BENCHMARK(ObjectsAtOnAFullBoard);

constexpr float kFrame = 1.0F / 60.0F;
constexpr double kBudgetMs = 1000.0 / 60.0;
// The 3-2-1 countdown and a little more, so that every frame measured is one of play.
constexpr int kPastCountdown = 200;
constexpr int kLogicFramesPerLevel = 120;

// The shipped game, as a returning player starts it, on one level past its countdown.
std::unique_ptr<engine::Engine> StartLevel(const engine::Vector2Int& level) {
    UpdateManager::ResetClock();
    auto engine = std::make_unique<engine::Engine>();
    engine->GetPreferences().SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
    GameScene::Build(engine->GetScene(), level);
    for (int i = 0; i < kPastCountdown; ++i) {
        engine->Tick(kFrame);
    }
    return engine;
}

// Mean milliseconds of `frames` logic frames of level (no drawing); the level is started again
// whenever it ends (caught or out of time), outside the measured time.
double MeanLogicFrameMs(const engine::Vector2Int& level, int frames) {
    std::unique_ptr<engine::Engine> engine = StartLevel(level);
    std::chrono::steady_clock::duration total{};
    for (int i = 0; i < frames; ++i) {
        if (!GameplaySession::Instance().IsPlaying()) {
            engine.reset();
            engine = StartLevel(level);
        }
        const auto start = std::chrono::steady_clock::now();
        engine->Tick(kFrame);
        total += std::chrono::steady_clock::now() - start;
    }
    engine.reset();
    UpdateManager::ResetClock();
    return std::chrono::duration<double, std::milli>(total).count() / frames;
}

// Every shipped level's logic frame; the slowest one is held to its goal.
void LogicFrameShippedLevels(benchmark::State& state) {
    engine::Resources::SetRoot(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data");
    double slowest = 0.0;
    int levels = 0;
    for (auto _ : state) {
        slowest = 0.0;
        levels = 0;
        for (int pack = 0; GameScene::HasLevel(pack, 0); ++pack) {
            for (int level = 0; GameScene::HasLevel(pack, level); ++level) {
                slowest = std::max(slowest, MeanLogicFrameMs({pack, level}, kLogicFramesPerLevel));
                ++levels;
            }
        }
    }
    state.counters["levels"] = levels;
    state.counters["slowest_ms"] = slowest;
    bench_support::RatioReport::Set("logic frame, slowest shipped level / frame budget", slowest,
                                    kBudgetMs, "ms", 1.0);
}
BENCHMARK(LogicFrameShippedLevels)->Iterations(1)->Unit(benchmark::kMillisecond);

// A resource folder that is the shipped one but for level 2 10, which is a full 64x64 board.
class BigBoardResources final {
  public:
    BigBoardResources() {
        namespace fs = std::filesystem;
        const fs::path data = fs::path(MEADOWDASH_SOURCE_DIR) / "data";
        m_root =
            fs::temp_directory_path() / ("meadowdash-board-bench-" + std::to_string(::getpid()));
        fs::create_directories(m_root / "Levels");
        for (const fs::directory_entry& entry : fs::directory_iterator(data)) {
            if (entry.path().filename() != "Levels") {
                fs::create_directory_symlink(entry.path(), m_root / entry.path().filename());
            }
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(data / "Levels")) {
            fs::create_symlink(entry.path(), m_root / "Levels" / entry.path().filename());
        }
        fs::remove(m_root / "Levels" / "level_2_10.xml");
        std::ofstream(m_root / "Levels" / "level_2_10.xml") << LevelText(BigLevel());
    }
    ~BigBoardResources() {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    BigBoardResources(const BigBoardResources&) = delete;
    BigBoardResources& operator=(const BigBoardResources&) = delete;

    const std::filesystem::path& Root() const { return m_root; }

    static constexpr int kObjects = 4000;

  private:
    // Rocks and trees on every other cell both ways, a dozen wolves of all three kinds on the
    // right part of the board with a free cell on each side (a wolf walks only onto empty
    // cells), treasures with some carrots, meat and boots everywhere else; the rabbit starts on
    // the left with a free patch around it.
    static LevelController::Level BigLevel() {
        LevelController::Level level;
        level.SetMatrixSize({kSide, kSide});
        const CellIndex start{1, kSide / 2};
        level.SetPlayerStart(start);
        level.SetTime(999.0F);
        std::vector<LevelController::ObjectCache> categories(LevelController::kGridObjectTypeCount);
        for (int type = 0; type < LevelController::kGridObjectTypeCount; ++type) {
            categories[static_cast<std::size_t>(type)].type = static_cast<GridObjectType>(type);
        }
        const auto put = [&categories](GridObjectType type, const CellIndex& at) {
            categories[static_cast<std::size_t>(type)].CachedPositions().push_back(at);
        };
        const auto wolfAt = [](int x, int y) { return x >= 20 && x % 16 == 4 && y % 16 == 4; };
        int placed = 0;
        for (int y = 0; y < kSide && placed < kObjects; ++y) {
            for (int x = 0; x < kSide && placed < kObjects; ++x) {
                const bool besideWolf =
                    wolfAt(x - 1, y) || wolfAt(x + 1, y) || wolfAt(x, y - 1) || wolfAt(x, y + 1);
                if ((std::abs(x - start.x) <= 1 && std::abs(y - start.y) <= 1) || besideWolf) {
                    continue;
                }
                if (x % 2 == 1 && y % 2 == 1) {
                    put((x + y) % 4 == 0 ? GridObjectType::Trees : GridObjectType::Rocks, {x, y});
                } else if (wolfAt(x, y)) {
                    const int kind = (x / 16 + y / 16) % 3;
                    put(kind == 0   ? GridObjectType::Wolf_easy
                        : kind == 1 ? GridObjectType::Wolf_medium
                                    : GridObjectType::Wolf_hard,
                        {x, y});
                } else if ((x + 3 * y) % 29 == 0) {
                    put(GridObjectType::Carrot, {x, y});
                } else if ((x + 5 * y) % 37 == 0) {
                    put(GridObjectType::Meat, {x, y});
                } else if ((3 * x + y) % 41 == 0) {
                    put(GridObjectType::Boots, {x, y});
                } else {
                    put(GridObjectType::Treasure, {x, y});
                }
                ++placed;
            }
        }
        for (LevelController::ObjectCache& category : categories) {
            category.count = static_cast<std::int32_t>(category.CachedPositions().size());
        }
        std::erase_if(categories, [](const auto& category) { return category.count == 0; });
        level.SetObjectsList(std::move(categories));
        return level;
    }

    std::filesystem::path m_root;
};

// One logic frame of play on a 64x64 board with 4000 objects.
void LogicFrameFullBoard(benchmark::State& state) {
    const BigBoardResources resources;
    engine::Resources::SetRoot(resources.Root());
    std::unique_ptr<engine::Engine> engine = StartLevel({2, 10});
    std::chrono::steady_clock::duration total{};
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (!GameplaySession::Instance().IsPlaying()) {
            state.PauseTiming();
            engine.reset();
            engine = StartLevel({2, 10});
            state.ResumeTiming();
        }
        const auto start = std::chrono::steady_clock::now();
        engine->Tick(kFrame);
        const auto took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(std::chrono::duration<double>(took).count());
        total += took;
        ++frames;
    }
    engine.reset();
    UpdateManager::ResetClock();
    engine::Resources::SetRoot(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data");
    const double mean =
        frames > 0 ? std::chrono::duration<double, std::milli>(total).count() / frames : 0.0;
    state.counters["objects"] = BigBoardResources::kObjects;
    bench_support::RatioReport::Set("logic frame, 64x64 board, 4000 objects / frame budget", mean,
                                    kBudgetMs, "ms", 10.0);
}
BENCHMARK(LogicFrameFullBoard)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
