#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "RatioReport.h"
#include "StartFloor.h"
#include "engine/PreferenceStore.h"
#include "services/GDPR/GDPRConsentPanel.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr double kStartGoalMs = 40.0;
constexpr double kStartFloorGoal = 1.5;
constexpr double kMemoryGoalMb = 150.0;
constexpr const char* kMemoryRunFrames = "300";
constexpr const char* kMemorySize = "3840x2160";

// Temporary data and cache folders for the game's runs, removed afterwards. The data folder
// holds a returning player's answer to the privacy question, so every run opens on the plain
// main menu.
class Folders final {
  public:
    Folders() {
        m_root = fs::temp_directory_path() / ("meadowdash-bench-" + std::to_string(::getpid()));
        fs::create_directories(Data());
        engine::PreferenceStore store(Data() / "preferences.db");
        store.SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
        store.Commit();
    }
    ~Folders() {
        std::error_code error;
        fs::remove_all(m_root, error);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    fs::path Data() const { return m_root / "data"; }
    fs::path Cache() const { return m_root / "cache"; }
    void EmptyCache() const {
        std::error_code error;
        fs::remove_all(Cache(), error);
    }

  private:
    fs::path m_root;
};

// The peak of a run is measured by a small process of its own: this program run again with
// kPeakOf set, which starts the game and reports the game's high-water mark. A game started
// by the benchmark itself would carry the benchmark's own high-water mark, which its in-process
// boards have grown, through the fork into its figure.
constexpr const char* kPeakOf = "MEADOWDASH_BENCH_PEAK_OF";
constexpr std::string_view kPeakLine = "peak resident kB ";

std::vector<std::string> OwnArguments() {
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    for (std::string arg; std::getline(in, arg, '\0');) {
        args.push_back(arg);
    }
    return args;
}

const bool kRunAsPeakMeasurer = [] {
    if (std::getenv(kPeakOf) == nullptr) {
        return false;
    }
    ::unsetenv(kPeakOf);
    std::vector<std::string> args = OwnArguments();
    std::vector<char*> argv;
    for (std::size_t i = 1; i < args.size(); ++i) {
        argv.push_back(args[i].data());
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    if (argv.size() < 2 ||
        posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::_Exit(1);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    std::fprintf(stderr, "%s%ld\n", std::string(kPeakLine).c_str(), usage.ru_maxrss);
    std::fflush(stderr);
    std::_Exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}();

struct Run {
    // From just before the process is made to the game's "First frame shown" line, and to the
    // process's end.
    double firstFrameMs = 0.0;
    double wallMs = 0.0;
    // Processor time of the child, user and system: what the run costs even on a busy machine,
    // where the wall time also holds the wait for a free core.
    double cpuMs = 0.0;
    double maxRssMb = 0.0;
    // The game's own high-water mark as its measuring process reported it; 0 when not asked.
    double peakOfMb = 0.0;
};

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

// The game built beside the benchmarks, or the one MEADOWDASH_BENCH_GAME names (to compare
// builds).
std::string GameProgram() {
    const char* chosen = std::getenv("MEADOWDASH_BENCH_GAME");
    return chosen != nullptr && *chosen != '\0' ? chosen : MEADOWDASH_EXE;
}

// Why the game to measure cannot be run, for the benchmark's one line; empty when it can.
std::string GameProblem() {
    const std::string program = GameProgram();
    if (::access(program.c_str(), X_OK) != 0) {
        return "the game to measure, '" + program + "' (MEADOWDASH_BENCH_GAME or the build's), " +
               "cannot be run: " + std::strerror(errno);
    }
    return {};
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    pointers.reserve(strings.size() + 1);
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// The environment with the cache folder pointed at the run's own.
std::vector<std::string> Environment(const Folders& folders) {
    std::vector<std::string> env = {"MEADOWDASH_CACHE_DIR=" + folders.Cache().string()};
    for (char** e = environ; *e != nullptr; ++e) {
        if (!std::string(*e).starts_with("MEADOWDASH_CACHE_DIR=")) {
            env.emplace_back(*e);
        }
    }
    return env;
}

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Reads the game's log until it closes, noting when the first frame was shown.
double ReadLog(int fd, Clock::time_point start, std::string& seen) {
    constexpr std::string_view kFirstFrame = "First frame shown";
    double firstFrame = 0.0;
    std::array<char, 4096> buffer{};
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got <= 0) {
            break;
        }
        seen.append(buffer.data(), static_cast<std::size_t>(got));
        if (firstFrame == 0.0 && seen.find(kFirstFrame) != std::string::npos) {
            firstFrame = MillisecondsSince(start);
        }
    }
    return firstFrame;
}

// Runs a program as a child process, its log (stderr) read for the first-frame line.
Run RunProgram(std::vector<std::string> args, std::vector<std::string> env) {
    const std::vector<char*> argv = Pointers(args);
    const std::vector<char*> envp = Pointers(env);
    std::array<int, 2> log{};
    if (::pipe(log.data()) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, log[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, log[0]);
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(log[1]);
    if (spawned != 0) {
        ::close(log[0]);
        throw std::runtime_error("cannot start " + args[0]);
    }
    Run run;
    std::string seen;
    run.firstFrameMs = ReadLog(log[0], start, seen);
    if (const std::size_t at = seen.rfind(kPeakLine); at != std::string::npos) {
        run.peakOfMb = std::strtod(seen.c_str() + at + kPeakLine.size(), nullptr) / 1024.0;
    }
    ::close(log[0]);
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    run.wallMs = MillisecondsSince(start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(args[0] + "'s run failed");
    }
    // A build that does not say when its first frame was shown is timed to its end.
    if (run.firstFrameMs == 0.0) {
        run.firstFrameMs = run.wallMs;
    }
    run.cpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    // Linux gives ru_maxrss in kilobytes.
    run.maxRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

// Runs the game headless (and verbose, for its first-frame line) with the given extra
// arguments.
Run RunGame(const Folders& folders, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {GameProgram(), "--headless", "--verbose", "--data-dir",
                                     folders.Data().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunProgram(std::move(args), Environment(folders));
}

// The start's floor: this program run again as the floor process on the frame in file.
Run RunFloor(const fs::path& file) {
    std::vector<std::string> env = {std::string(bench_support::StartFloor::kEnvironment) + "=" +
                                    file.string()};
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    return RunProgram({fs::read_symlink("/proc/self/exe").string()}, std::move(env));
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// What ran before a measured start: nothing with the cache emptied (cold), the same start
// (warm), or a start at another window size, whose pictures the cache then holds as well.
enum class Before { EmptyCache, SameStart, OtherSize };

void MeasureStart(benchmark::State& state, Before before);

// Start to first frame: the main menu at 1600 x 900, in processor time to the end of a
// one-frame run, against its floor run side by side (StartFloor.h); the wall time to the game's
// line after its first frame was shown is kept as a counter.
void StartToFirstFrame(benchmark::State& state, Before before) {
    if (const std::string problem = GameProblem(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    try {
        MeasureStart(state, before);
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
    }
}

std::string StartRowName(Before before) {
    const std::string row = "start to first frame floor, main menu, 1600x900, ";
    switch (before) {
        case Before::EmptyCache:
            return row + "cold cache: game CPU / floor CPU";
        case Before::SameStart:
            return row + "warm: game CPU / floor CPU";
        case Before::OtherSize:
            return row + "after a run at 1280x720: game CPU / floor CPU";
    }
    return row;
}

void MeasureStart(benchmark::State& state, Before before) {
    const Folders folders;
    const fs::path frame = folders.Data().parent_path() / "first-frame";
    if (!bench_support::StartFloor::WriteFirstFrame(frame, 1600, 900)) {
        throw std::runtime_error("the first frame's floor could not be written");
    }
    const std::vector<std::string> oneFrame = {"--frames", "1", "--window-size", "1600x900"};
    const std::vector<std::string> otherSize = {"--frames", "1", "--window-size", "1280x720"};
    RunGame(folders, oneFrame);
    RunFloor(frame);
    std::vector<double> firstFrame;
    std::vector<double> cpu;
    std::vector<double> floorCpu;
    for (auto _ : state) {
        if (before == Before::EmptyCache) {
            folders.EmptyCache();
        } else if (before == Before::OtherSize) {
            RunGame(folders, otherSize);
        }
        const Run run = RunGame(folders, oneFrame);
        const Run floor = RunFloor(frame);
        state.SetIterationTime(run.firstFrameMs / 1000.0);
        firstFrame.push_back(run.firstFrameMs);
        cpu.push_back(run.cpuMs);
        floorCpu.push_back(floor.cpuMs);
    }
    const double gameMs = Median(cpu);
    const double floorMs = Median(floorCpu);
    state.counters["first_frame_median_ms"] = Median(firstFrame);
    state.counters["cpu_median_ms"] = gameMs;
    state.counters["floor_cpu_median_ms"] = floorMs;
    state.counters["wall_goal_pct"] = 100.0 * Median(firstFrame) / kStartGoalMs;
    bench_support::RatioReport::Set(StartRowName(before), gameMs, floorMs, "ms",
                                    // A first start paints everything once: reported, not judged.
                                    before == Before::EmptyCache ? 0.0 : kStartFloorGoal * 100.0);
}

void StartColdCache(benchmark::State& state) {
    StartToFirstFrame(state, Before::EmptyCache);
}
BENCHMARK(StartColdCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

void StartWarmCache(benchmark::State& state) {
    StartToFirstFrame(state, Before::SameStart);
}
BENCHMARK(StartWarmCache)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

void StartAfterOtherSize(benchmark::State& state) {
    StartToFirstFrame(state, Before::OtherSize);
}
BENCHMARK(StartAfterOtherSize)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(11);

// Peak resident memory of a headless run of 300 frames on the busiest level (countdown and five
// seconds of play) in a 3840 x 2160 window, warm cache: the child's own high-water mark.
void MeasurePeakMemory(benchmark::State& state);

void PeakMemoryBusiestLevel(benchmark::State& state) {
    if (const std::string problem = GameProblem(); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    try {
        MeasurePeakMemory(state);
    } catch (const std::runtime_error& error) {
        state.SkipWithError(error.what());
    }
}

void MeasurePeakMemory(benchmark::State& state) {
    const Folders folders;
    const std::vector<std::string> run = {"--frames", kMemoryRunFrames, "--level",  "2",
                                          "10",       "--window-size",  kMemorySize};
    RunGame(folders, run);
    std::vector<std::string> measurer = {fs::read_symlink("/proc/self/exe").string(),
                                         GameProgram(),
                                         "--headless",
                                         "--verbose",
                                         "--data-dir",
                                         folders.Data().string()};
    measurer.insert(measurer.end(), run.begin(), run.end());
    std::vector<std::string> env = Environment(folders);
    env.push_back(std::string(kPeakOf) + "=1");
    double peak = 0.0;
    for (auto _ : state) {
        const Run measured = RunProgram(measurer, env);
        if (measured.peakOfMb <= 0.0) {
            throw std::runtime_error("the measuring process gave no peak");
        }
        state.SetIterationTime(measured.wallMs / 1000.0);
        peak = std::max(peak, measured.peakOfMb);
    }
    state.counters["max_rss_mb"] = peak;
    state.counters["goal_pct"] = 100.0 * peak / kMemoryGoalMb;
    bench_support::RatioReport::Set(
        std::string("peak memory, level 2 10 at ") + kMemorySize + " / goal", peak, kMemoryGoalMb,
        "MB", 100.0);
}
BENCHMARK(PeakMemoryBusiestLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
