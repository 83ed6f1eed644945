#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "board/LevelController.h"
#include "board/LevelLoader.h"
#include "common/CellIndex.h"
#include "engine/Engine.h"
#include "engine/Node.h"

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

std::string FullLevelText() {
    const LevelController::Level level = FullLevel(kSide);
    std::string text = "<Level><MatrixSize><x>" + std::to_string(kSide) + "</x><y>" +
                       std::to_string(kSide) + "</y></MatrixSize><ObjectsList><ObjectCache>" +
                       "<type>Rocks</type><count>" + std::to_string(level.ObjectsList()[0].count) +
                       "</count><CachedPositions>";
    for (const CellIndex& cell : level.ObjectsList()[0].CachedPositions()) {
        text += "<Vector2Int><x>" + std::to_string(cell.x) + "</x><y>" + std::to_string(cell.y) +
                "</y></Vector2Int>";
    }
    return text + "</CachedPositions></ObjectCache></ObjectsList></Level>";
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

}  // namespace
