// Level files: ParseLevel may refuse any text with LoadError and nothing else, and a level it
// accepts stays within the limits the loader promises: level setup can place all of it.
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
    const auto onBoard = [&size](const CellIndex& cell) {
        return cell.x >= 0 && cell.x < size.x && cell.y >= 0 && cell.y < size.y;
    };
    FuzzCheck(onBoard(level.PlayerStart()), "the start on the board");
    for (const LevelController::ObjectCache& category : level.ObjectsList()) {
        FuzzCheck(category.count <= freeCells, "a count within the free cells");
        const std::size_t placed =
            category.count > 0 ? static_cast<std::size_t>(category.count) : 0;
        FuzzCheck(placed <= category.CachedPositions().size(), "a cell for every object");
        for (std::size_t j = 0; j < placed; ++j) {
            FuzzCheck(onBoard(category.CachedPositions()[j]), "every object on the board");
        }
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
