// How much one drawn frame costs against its floor: the game's own SDL calls of that frame,
// recorded by the renderer, made again by a bare loop on the same renderer and target (see
// FloorFrame.h); and how little a frame costs when nothing on screen changed.

#include <benchmark/benchmark.h>

#if MEADOWDASH_BENCH_HAVE_DESKTOP

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "FloorFrame.h"
#include "RatioReport.h"
#include "board/LevelLoader.h"
#include "engine/Log.h"
#include "flow/GameController.h"

namespace {

namespace fs = std::filesystem;
using bench_support::FloorFrame;
using bench_support::FrameCase;

constexpr double kBudgetMs = 1000.0 / 60.0;
constexpr double kWindowGoal = 1.1;
constexpr double kLargeBoardGoal = 1.3;
constexpr double kStillGoalMs = 0.1;
const engine::Vector2Int kBusiestLevel{2, 10};

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

std::string SizeName(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

// A resource folder holding the shipped data with level 2 10 replaced by a side x side board of
// about objects objects (trees and rocks spread over the board, treasures, caves), so that the
// game builds it as it builds any level. Removed with the benchmark's run.
class LargeBoardData final {
  public:
    LargeBoardData(int side, int objects) {
        const fs::path shipped = fs::path(MEADOWDASH_SOURCE_DIR) / "data";
        m_root = fs::temp_directory_path() /
                 ("meadowdash-board-" + std::to_string(::getpid()) + "-" + std::to_string(objects));
        fs::create_directories(m_root / "Levels");
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
            if (entry.path().filename() != "Levels") {
                fs::create_directory_symlink(entry.path(), m_root / entry.path().filename());
            }
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(shipped / "Levels")) {
            fs::create_symlink(entry.path(), m_root / "Levels" / entry.path().filename());
        }
        fs::remove(m_root / "Levels" / "level_2_10.xml");
        std::ofstream(m_root / "Levels" / "level_2_10.xml") << LevelText(side, objects);
    }
    ~LargeBoardData() {
        std::error_code error;
        fs::remove_all(m_root, error);
    }
    LargeBoardData(const LargeBoardData&) = delete;
    LargeBoardData& operator=(const LargeBoardData&) = delete;
    const fs::path& Root() const { return m_root; }

  private:
    static std::string Cells(const std::vector<std::pair<int, int>>& cells) {
        std::string text;
        for (const auto& [x, y] : cells) {
            text += "<Vector2Int><x>" + std::to_string(x) + "</x><y>" + std::to_string(y) +
                    "</y></Vector2Int>";
        }
        return text;
    }
    static std::string Cache(const char* type, const std::vector<std::pair<int, int>>& cells) {
        return std::string("<ObjectCache><type>") + type + "</type><count>" +
               std::to_string(cells.size()) + "</count><CachedPositions>" + Cells(cells) +
               "</CachedPositions></ObjectCache>";
    }
    static std::string LevelText(int side, int objects) {
        // Every cell in a fixed scrambled order, so the objects spread over the whole board.
        std::vector<std::pair<int, int>> cells;
        for (int i = 0; i < side * side; ++i) {
            const int scrambled = (i * 2749 + 17) % (side * side);
            const int x = scrambled % side;
            const int y = scrambled / side;
            if (x > 2 || y > 2) {
                cells.emplace_back(x, y);
            }
        }
        const auto take = [&cells](std::size_t n) {
            std::vector<std::pair<int, int>> taken(cells.end() - static_cast<long>(n), cells.end());
            cells.resize(cells.size() - n);
            return taken;
        };
        const std::size_t rest = static_cast<std::size_t>(objects) - 20;
        return "<Level><MatrixSize><x>" + std::to_string(side) + "</x><y>" + std::to_string(side) +
               "</y></MatrixSize><PlayerStart><x>1</x><y>1</y>" +
               "</PlayerStart><Time>600</Time><ObjectsList>" + Cache("Treasure", take(12)) +
               Cache("Cave", take(4)) + Cache("Carrot", take(4)) + Cache("Trees", take(rest / 2)) +
               Cache("Rocks", take(rest - rest / 2)) + "</ObjectsList></Level>";
    }

    fs::path m_root;
};

// Each iteration draws the game's frame in full and then its floor, timing both, so that the
// two share the machine's state at that moment; the ratio is of their medians.
void FrameAgainstFloor(benchmark::State& state, const FrameCase& shown, const std::string& name,
                       double goal) {
    FloorFrame frame(shown);
    // The first frame paints every picture at its size on screen and builds the layers.
    frame.DrawGame();
    frame.DrawGame();
    frame.CaptureFloor();
    if (!frame.FloorMatchesGame()) {
        state.SkipWithError("the floor does not draw the game's pixels");
        return;
    }
    std::vector<double> game;
    std::vector<double> floor;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        frame.DrawGame();
        game.push_back(MillisecondsSince(start));
        const auto middle = std::chrono::steady_clock::now();
        frame.DrawFloor();
        floor.push_back(MillisecondsSince(middle));
        benchmark::DoNotOptimize(frame.surface->pixels);
    }
    const double gameMs = Median(game);
    const double floorMs = Median(floor);
    state.counters["game_ms"] = gameMs;
    state.counters["floor_ms"] = floorMs;
    state.counters["calls"] = static_cast<double>(frame.Floor().Commands().size());
    // Copies and fills that replace what is under them rather than blend with it.
    state.counters["unblended"] = static_cast<double>(
        std::count_if(frame.Floor().Commands().begin(), frame.Floor().Commands().end(),
                      [](const DrawList::Command& c) {
                          return c.kind != DrawList::Kind::Clear && c.blend == SDL_BLENDMODE_NONE;
                      }));
    state.counters["ratio"] = floorMs > 0.0 ? gameMs / floorMs : 0.0;
    state.counters["budget_pct"] = 100.0 * gameMs / kBudgetMs;
    char note[96];
    std::snprintf(note, sizeof note, "; %.1f %% of the %.2f ms frame budget",
                  100.0 * gameMs / kBudgetMs, kBudgetMs);
    bench_support::RatioReport::Set(name, gameMs, floorMs, "ms", goal * 100.0, note);
}

void LevelFrame(benchmark::State& state, int width, int height) {
    FrameCase shown;
    shown.level = kBusiestLevel;
    shown.width = width;
    shown.height = height;
    FrameAgainstFloor(state, shown,
                      "frame floor, level 2 10, " + SizeName(width, height) + ": game / floor",
                      kWindowGoal);
}

void MenuFrame(benchmark::State& state) {
    FrameCase shown;
    FrameAgainstFloor(state, shown, "frame floor, main menu, 1600x900: game / floor", kWindowGoal);
}

void LargeBoardFrame(benchmark::State& state, int objects) {
    const LargeBoardData data(LevelLoader::kMaxBoardSide, objects);
    // The board stands in for level 2 10, whose pack row the game then finds changed: said once
    // here rather than at every build of the level.
    std::fprintf(stderr, "bench: level 2 10 replaced by a 64 x 64 board of %d objects\n", objects);
    const engine::LogLevel printed = engine::Log::PrintLevel();
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    FrameCase shown;
    shown.level = kBusiestLevel;
    shown.resources = data.Root();
    const std::string board = std::to_string(LevelLoader::kMaxBoardSide);
    FrameAgainstFloor(state, shown,
                      "frame floor, " + board + "x" + board + " board, " + std::to_string(objects) +
                          " objects, 1600x900: game / floor",
                      kLargeBoardGoal);
    engine::Log::SetPrintLevel(printed);
}

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A screen that shows the same frame over and over: each iteration is one frame of the game
// loop's work (the engine's tick and the renderer's frame, which finds nothing changed), in
// processor time, so that other engineers' load on the machine does not count.
void StillScreen(benchmark::State& state, const FrameCase& shown, bool paused,
                 const std::string& name) {
    FloorFrame frame(shown);
    if (paused) {
        auto* game = frame.engine.GetScene().FindObjectOfType<GameController>();
        if (game == nullptr) {
            state.SkipWithError("the level has no game controller to pause");
            return;
        }
        game->Pause();
    }
    // Long enough for the pause panel to finish appearing.
    for (int i = 0; i < 120; ++i) {
        frame.engine.Tick(1.0F / 60.0F);
        frame.DrawAsPlayed();
    }
    std::vector<double> cpu;
    std::vector<double> ticks;
    long drawn = 0;
    for (auto _ : state) {
        const double start = ThreadCpuMs();
        frame.engine.Tick(1.0F / 60.0F);
        const double ticked = ThreadCpuMs();
        frame.DrawAsPlayed();
        cpu.push_back(ThreadCpuMs() - start);
        ticks.push_back(ticked - start);
        drawn += frame.renderer->Drew() ? 1 : 0;
    }
    const double median = Median(cpu);
    state.counters["cpu_ms"] = median;
    state.counters["tick_cpu_ms"] = Median(ticks);
    state.counters["frames_drawn"] = static_cast<double>(drawn);
    char note[96];
    std::snprintf(note, sizeof note, "; %ld of %zu frames drawn", drawn, cpu.size());
    bench_support::RatioReport::Set(name, median, kStillGoalMs, "ms", 100.0, note);
}

void StillMenu(benchmark::State& state) {
    StillScreen(state, FrameCase{}, false,
                "still screen, main menu, 1600x900: CPU per frame / goal");
}

void PausedLevel(benchmark::State& state) {
    FrameCase shown;
    shown.level = kBusiestLevel;
    StillScreen(state, shown, true,
                "still screen, paused level 2 10, 1600x900: CPU per frame / goal");
}

}  // namespace

BENCHMARK_CAPTURE(LevelFrame, level_2_10 / 1280x720, 1280, 720)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelFrame, level_2_10 / 1600x900, 1600, 900)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelFrame, level_2_10 / 1920x1080, 1920, 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LevelFrame, level_2_10 / 3840x2160, 3840, 2160)->Unit(benchmark::kMillisecond);
BENCHMARK(MenuFrame)->Name("MenuFrame/1600x900")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LargeBoardFrame, board_64x64 / 1000_objects, 1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LargeBoardFrame, board_64x64 / 4000_objects, 4000)->Unit(benchmark::kMillisecond);
BENCHMARK(StillMenu)->Name("StillScreen/main_menu")->Unit(benchmark::kMicrosecond);
BENCHMARK(PausedLevel)->Name("StillScreen/paused_level_2_10")->Unit(benchmark::kMicrosecond);

#endif
