#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/LevelLoader.h"
#include "levelgen/LevelValidator.h"
#include "levelgen/PlacedObject.h"

namespace {

using Level = LevelController::Level;
using GridObjectType = LevelController::GridObjectType;
using Cell = std::pair<long, long>;

// Past this share of cells holding the same objects, two boards play alike; a few cells in
// common say nothing (a one-treasure tutorial board shares its only cell with any board that
// puts a treasure there).
constexpr double kMaxSharedShare = 0.35;
constexpr std::size_t kMinSharedCells = 4;

struct ShippedLevel {
    std::string name;
    // Every placed object by its cell.
    std::map<Cell, GridObjectType> objects;
    // The treasures' cells in tenths of the board's width and height, so that boards of
    // different sizes compare by layout: four corners are four corners on any board.
    std::map<Cell, GridObjectType> treasureLayout;
    bool opensPack = false;
};

long Tenths(int coordinate, int side) {
    return std::lround(10.0 * coordinate / std::max(1, side - 1));
}

ShippedLevel Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const Level level = LevelLoader::ParseLevel(text.str(), file.filename().string());
    ShippedLevel shipped;
    shipped.name = file.stem().string();
    shipped.opensPack = shipped.name.substr(shipped.name.rfind('_')) == "_0";
    for (const PlacedObject& object : PlacedObject::AllOf(level)) {
        shipped.objects[{object.cell.x, object.cell.y}] = object.type;
        if (object.type == GridObjectType::Treasure) {
            shipped.treasureLayout[{Tenths(object.cell.x, level.MatrixSize().x),
                                    Tenths(object.cell.y, level.MatrixSize().y)}] = object.type;
        }
    }
    return shipped;
}

// The share of the smaller set's cells that the other holds with the same kind of object; 0
// below kMinSharedCells cells in common.
double SharedShare(const std::map<Cell, GridObjectType>& a,
                   const std::map<Cell, GridObjectType>& b) {
    std::size_t shared = 0;
    for (const auto& [cell, type] : a) {
        const auto other = b.find(cell);
        shared += other != b.end() && other->second == type ? 1 : 0;
    }
    if (shared < kMinSharedCells) {
        return 0.0;
    }
    const std::size_t smaller = std::min(a.size(), b.size());
    return static_cast<double>(shared) / static_cast<double>(smaller);
}

// Each level should teach or test an idea of its own, so no two boards repeat each other's
// objects cell for cell, and the packs do not open on one layout drawn at different sizes.
TEST(ShippedLevelsTest, NoTwoLevelsRepeatOneLayout) {
    std::vector<ShippedLevel> levels;
    for (const auto& file :
         LevelValidator::ShippedLevels(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data")) {
        levels.push_back(Load(file));
    }
    ASSERT_GE(levels.size(), 3U);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        for (std::size_t j = i + 1; j < levels.size(); ++j) {
            const ShippedLevel& a = levels[i];
            const ShippedLevel& b = levels[j];
            SCOPED_TRACE(a.name + " and " + b.name);
            EXPECT_LT(SharedShare(a.objects, b.objects), kMaxSharedShare);
            if (a.opensPack && b.opensPack) {
                EXPECT_LT(SharedShare(a.treasureLayout, b.treasureLayout), kMaxSharedShare);
            }
        }
    }
}

}  // namespace
