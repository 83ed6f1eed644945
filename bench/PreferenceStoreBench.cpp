#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/Log.h"
#include "engine/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A store file of its own, removed afterwards.
class StoreFolder final {
  public:
    StoreFolder()
        : m_root(fs::temp_directory_path() /
                 ("meadowdash-store-bench-" + std::to_string(::getpid()))) {
        fs::create_directories(m_root);
    }
    ~StoreFolder() {
        std::error_code error;
        fs::remove_all(m_root, error);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    fs::path File() const { return m_root / "preferences.db"; }

  private:
    fs::path m_root;
};

// The end of a frame that changed one value; with range(0) set, while another program holds the
// file's write lock, so the commit gives up and keeps the change. A frame lasts 16.7 ms at 60
// frames a second: a commit that waited for the lock would show here in whole milliseconds.
void CommitOfAFrame(benchmark::State& state) {
    const bool locked = state.range(0) != 0;
    // The store's one warning per run would fill the report.
    engine::Log::SetPrintLevel(engine::LogLevel::Error);
    const StoreFolder folder;
    engine::PreferenceStore store(folder.File());
    sqlite3* other = nullptr;
    if (locked) {
        sqlite3_open(folder.File().c_str(), &other);
        sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    int value = 0;
    for (auto _ : state) {
        store.SetInt("carrots", ++value);
        store.Commit();
    }
    state.counters["kept"] = store.HasPendingChanges() ? 1.0 : 0.0;
    if (other != nullptr) {
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
}
BENCHMARK(CommitOfAFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
