// Level files: ParseLevel may refuse any text with LoadError and nothing else, and a level it
// accepts stays within the limits the loader promises.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "board/LevelLoader.h"
#include "engine/Log.h"
#include "fuzz/FuzzCheck.h"

namespace {

void CheckLimits(const LevelController::Level& level) {
    const CellIndex size = level.MatrixSize();
    FuzzCheck(size.x >= 1 && size.x <= LevelLoader::kMaxBoardSide, "columns within the limit");
    FuzzCheck(size.y >= 1 && size.y <= LevelLoader::kMaxBoardSide, "rows within the limit");
    FuzzCheck(std::isfinite(level.Time()), "a finite time");
    const std::int32_t freeCells = size.x * size.y - 1;
    std::int64_t total = 0;
    for (const LevelController::ObjectCache& category : level.ObjectsList()) {
        FuzzCheck(category.count <= freeCells, "a count within the free cells");
        total += category.count > 0 ? category.count : 0;
    }
    FuzzCheck(total <= LevelLoader::kMaxObjects, "all counts within the object limit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Log::Capture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const LevelController::Level level = LevelLoader::ParseLevel(text, "fuzz");
        CheckLimits(level);
        FuzzCheck(!LevelLoader::DescribeLevel(level).empty(), "a description");
    } catch (const LevelLoader::LoadError&) {
        // The documented refusal; every other exception escapes and is reported.
    }
    return 0;
}
