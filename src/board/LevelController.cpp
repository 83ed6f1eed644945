/*
 * Sets up the board for a level and edits the records that levels are made of. Both SetLevel forms
 * check grid and holder, clear the old objects and hand a level to Build, which sizes the grid,
 * places the rabbit, copies templates onto their cells and finally stores the level as the current
 * one. That level is read from a file, copied from its pack record or passed in by the caller.
 * Packs, levels and objects are addressed by position, with CheckedAt turning a bad id into
 * std::out_of_range, and RandomFreePosition picks cells for new objects.
 */
#include "board/LevelController.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <stdexcept>
#include <unordered_set>
#include <utility>

#include "board/BoardPlayer.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/LevelLoader.h"
#include "board/TilemapController.h"
#include "common/MeadowdashUtils.h"
#include "common/TextLookup.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "services/GameStats.h"

namespace {

// Entry n names enum value n, and both lookups rely on it, so a new kind needs the same position
// here, in GridObjectType and in the template list.
constexpr std::array<std::string_view, LevelController::kGridObjectTypeCount> kTypeNames = {
    "Treasure", "Carrot", "Meat",      "Boots",       "Cave",
    "Trees",    "Rocks",  "Wolf_easy", "Wolf_medium", "Wolf_hard",
};

constexpr const char* kBoardFull = "Existing list is bigger than the matrix!";

// The sign is tested before the cast, because -1 would become a huge unsigned number. Index 5 into
// three levels throws "No level 5 (of 3)"; Build logs such texts for missing cells.
template <class Items>
auto& CheckedAt(Items& items, int index, const char* what) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        throw std::out_of_range(std::string("No ") + what + " " + std::to_string(index) + " (of " +
                                std::to_string(items.size()) + ")");
    }
    return items[static_cast<std::size_t>(index)];
}

// Reads the controller's grid as it is sized now, not the MatrixSize of the level being edited, so
// the grid must have that level's size before cells are drawn for it.
CellIndex AuthoringBoardSize() {
    const Grid* grid = LevelController::Instance().Grid();
    if (grid == nullptr) {
        throw std::runtime_error("LevelController has no grid assigned");
    }
    return grid->MatrixSize();
}

}  // namespace

std::string LevelController::GridObjectTypeName(GridObjectType type) {
    const auto value = static_cast<std::int32_t>(type);
    if (value >= 0 && value < kGridObjectTypeCount) {
        return std::string(kTypeNames[static_cast<std::size_t>(value)]);
    }
    return std::to_string(value);
}

std::optional<LevelController::GridObjectType> LevelController::GridObjectTypeFromName(
    std::string_view name) {
    const auto found = std::find(kTypeNames.begin(), kTypeNames.end(), name);
    if (found == kTypeNames.end()) {
        return std::nullopt;
    }
    return static_cast<GridObjectType>(found - kTypeNames.begin());
}

// ---- ObjectCache ------------------------------------------------------------------------

void LevelController::ObjectCache::SetCachedPositions(std::vector<CellIndex> positions) {
    m_cachedPositions = std::move(positions);
}

// ---- Level ------------------------------------------------------------------------------

void LevelController::Level::SetTutorialTextKey(std::optional<std::string> key) {
    m_tutorialTextKey = std::move(key);
}

void LevelController::Level::SetObjectsList(std::vector<ObjectCache> objects) {
    m_objects = std::move(objects);
}

void LevelController::Level::AddCategory() {
    m_objects.emplace_back();
}

void LevelController::Level::AddObject(int groupID) {
    // Worked on a copy and stored back, so that a failure leaves the category as it was.
    ObjectCache category = CheckedAt(m_objects, groupID, "category");
    category.count += 1;
    // The draw reads the stored categories through *this; if it throws, only the copy has changed.
    category.CachedPositions().push_back(RandomFreePosition(*this));
    m_objects[static_cast<std::size_t>(groupID)] = std::move(category);
}

void LevelController::Level::RemoveObject(int groupID, int objectID) {
    ObjectCache category = CheckedAt(m_objects, groupID, "category");
    category.count -= 1;
    std::vector<CellIndex>& cells = category.CachedPositions();
    CheckedAt(cells, objectID, "cell");
    // Later cells move down by one: once cell 1 of three is removed, the former cell 2 answers to
    // objectID 1.
    cells.erase(cells.begin() + objectID);
    m_objects[static_cast<std::size_t>(groupID)] = std::move(category);
}

std::int32_t LevelController::Level::GetObjectsCount(GridObjectType type) const {
    std::int32_t total = 0;
    for (const ObjectCache& category : m_objects) {
        if (category.type == type) {
            total += category.count;
        }
    }
    return total;
}

// ---- LevelPack --------------------------------------------------------------------------

void LevelController::LevelPack::SetNameKey(std::string key) {
    m_nameKey = std::move(key);
}

std::string LevelController::LevelPack::Name() const {
    return TextLookup::Get(m_nameKey);
}

void LevelController::LevelPack::AddLevel() {
    m_levels.emplace_back();
}

void LevelController::LevelPack::RemoveLevel(int levelID) {
    // Called for its throw alone, since erasing past the end is undefined. Levels behind the
    // removed one get ids one lower.
    CheckedAt(m_levels, levelID, "level");
    m_levels.erase(m_levels.begin() + levelID);
}

// ---- LevelController --------------------------------------------------------------------

void LevelController::SetGrid(::Grid* grid) {
    m_grid = grid;
}

void LevelController::SetTilemap(TilemapController* tilemap) {
    m_tilemap = tilemap;
}

const LevelController::LevelPack& LevelController::PackAt(int packID) const {
    return CheckedAt(m_levelPacks, packID, "pack");
}

const LevelController::Level& LevelController::LevelAt(int packID, int levelID) const {
    return CheckedAt(PackAt(packID).Levels(), levelID, "level");
}

// The reference is to m_level after a setup, and the next setup overwrites it, so copy what must
// last longer. The pack lookup serves only the time before the first setup, so kNoPack never
// reaches it.
const LevelController::Level& LevelController::CurrentLevel() const {
    return m_level ? *m_level : LevelAt(m_currentLevel.x, m_currentLevel.y);
}

bool LevelController::IsCurrentLevel(int packID, int levelID) const {
    return m_currentLevel == CellIndex(packID, levelID);
}

bool LevelController::IsLevelLocked(int packID, int levelID) {
    // The last unlocked level is itself open: with 3 stored, levels 0 to 3 are open and 4 is
    // locked.
    return GameStats::GetLastLevelUnlocked(packID) < levelID;
}

void LevelController::SetLevel(int packID, int levelID, bool load) {
    RequireBoard();
    ClearObjects(*m_objectsHolder);
    Build(load ? LoadChecked(packID, levelID) : LevelAt(packID, levelID), {packID, levelID});
}

void LevelController::SetLevel(Level level) {
    RequireBoard();
    // Checked while the old objects still stand, so a refused level leaves the board as it was;
    // the overload that takes ids clears first and reads afterwards.
    if (const auto fault = LevelLoader::FindFault(level)) {
        throw LevelLoader::LoadError("The level given cannot be set up: " + fault->reason);
    }
    ClearObjects(*m_objectsHolder);
    Build(std::move(level), kNoPack);
}

void LevelController::RequireBoard() const {
    if (m_grid.Get() == nullptr) {
        throw std::runtime_error("LevelController has no grid assigned");
    }
    if (m_objectsHolder.Get() == nullptr) {
        // Objects made without a holder would never be cleared by the next setup.
        throw std::runtime_error("LevelController has no objects holder assigned");
    }
}

// Order matters: the grid gets its size before the rabbit and the copies are snapped to it.
// Callers run RequireBoard first, so grid and holder are not tested here.
void LevelController::Build(Level level, const CellIndex& id) {
    ::Grid* grid = m_grid.Get();
    engine::Node* holder = m_objectsHolder.Get();
    // Raises OnResize: active grid objects snap again, an active tilemap lays itself out.
    grid->SetMatrixSize(level.MatrixSize());
    // Again on purpose, so that the board is drawn while the tilemap is inactive too.
    if (TilemapController* tilemap = m_tilemap.Get()) {
        tilemap->Initialize();
    }
    if (GridObject* rabbit = PlayerGridObject()) {
        rabbit->Snap(grid, level.PlayerStart());
    }

    // Refers into level, which is therefore moved into m_level only after the loop.
    const std::vector<ObjectCache>& categories = level.ObjectsList();
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const ObjectCache& category = categories[i];
        // The count drives the loop, not the list of cells. With count 3 and two cells, the third
        // copy is made, fails with "No cell 2 (of 2)" and is left unplaced; surplus cells are
        // ignored.
        for (int j = 0; j < category.count; ++j) {
            // Looked up outside the try, so a kind without a template ends the whole setup,
            // whereas a failure to place one copy is logged and the loop goes on. A category with
            // count 0 needs no template.
            const engine::Template& prefab = CheckedAt(
                m_gridObjectTemplates, static_cast<std::int32_t>(category.type), "template");
            // A hook of the copy may destroy it at once when no frame runs.
            const engine::Ref<engine::Node> copy = &GetScene().Instantiate(prefab, holder);
            if (!copy) {
                continue;
            }
            GridObject* object = copy->GetComponentInChildren<GridObject>(true);
            try {
                if (object == nullptr) {
                    throw std::runtime_error("the template has no GridObject");
                }
                object->Snap(grid, CheckedAt(category.CachedPositions(), j, "cell"));
            } catch (const std::exception& error) {
                const std::string description =
                    object != nullptr ? object->Description() : copy->Name();
                engine::Log::Error(std::to_string(i) + " / " + description + " / " + error.what());
            }
        }
    }

    // Reached only when nothing threw, so after an aborted setup the old index and the old level
    // still belong together.
    m_currentLevel = id;
    m_level = std::move(level);
}

LevelController::Level LevelController::LoadChecked(int packID, int levelID) const {
    const LevelLoader& loader = LevelLoader::Instance();
    Level level = loader.LoadLevel(packID, levelID);
    // Tested here because LevelAt would throw: a level file without a pack row is still played,
    // just not compared.
    const bool hasRow = packID >= 0 && packID < PacksCount() && levelID >= 0 &&
                        levelID < m_levelPacks[static_cast<std::size_t>(packID)].LevelsCount();
    if (hasRow) {
        if (const auto mismatch = LevelLoader::PackRowMismatch(level, LevelAt(packID, levelID))) {
            engine::Log::Warning("Level file " + loader.ResourcePath(packID, levelID) +
                                 " disagrees with its pack row, the file is played: " + *mismatch);
        }
    }
    return level;
}

void LevelController::AddPack() {
    m_levelPacks.emplace_back();
}

void LevelController::AddLevel(int packID) {
    CheckedAt(m_levelPacks, packID, "pack").AddLevel();
}

void LevelController::ClearObjects(engine::Node& holder) {
    // Handles are collected first, because deactivating a child can run hooks that change the
    // holder's list; a handle whose node is gone reads empty and is skipped below.
    std::vector<engine::Ref<engine::Node>> children;
    children.reserve(holder.ChildCount());
    for (std::size_t k = 0; k < holder.ChildCount(); ++k) {
        children.emplace_back(holder.Child(k));
    }
    // Destruction waits for the end of a running frame; deactivating first takes the old
    // objects out of the registry and out of the frame's updates now, so that the new level
    // starts without them.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (engine::Node* child = it->Get()) {
            child->SetActive(false);
        }
    }
    MeadowdashUtils::ClearChildren(holder);
}

// Null makes Build leave the rabbit out. A missing player is accepted silently, while a player
// without a GridObject is logged.
GridObject* LevelController::PlayerGridObject() const {
    const BoardPlayer* player = m_player.Get();
    if (player == nullptr) {
        return nullptr;
    }
    GridObject* object = player->GridObject();
    if (object == nullptr) {
        // A rabbit that has never been active has not taken its motor's grid object yet.
        object = player->GetNode().GetComponentInChildren<GridObject>(true);
    }
    if (object == nullptr) {
        engine::Log::Error("LevelController's player has no GridObject");
    }
    return object;
}

LevelController& LevelController::Instance() {
    return engine::SceneInstance<LevelController>::Require("No LevelController in the scene");
}

CellIndex LevelController::RandomFreePosition(const Level& level) {
    std::vector<CellIndex> existing;
    for (const ObjectCache& category : level.ObjectsList()) {
        const std::vector<CellIndex>& cells = category.CachedPositions();
        existing.insert(existing.end(), cells.begin(), cells.end());
    }
    return RandomFreePosition(existing, level.PlayerStart());
}

CellIndex LevelController::RandomFreePosition(const std::vector<CellIndex>& existing,
                                              const CellIndex& playerPosition) {
    const CellIndex size = AuthoringBoardSize();
    // Negative sizes count as 0 and the product is formed in 64 bits, so it cannot overflow. An
    // empty board gives 0 cells and is refused just below, before a number is drawn from an empty
    // range.
    const std::int64_t cells = static_cast<std::int64_t>(std::max(size.x, 0)) *
                               static_cast<std::int64_t>(std::max(size.y, 0));
    if (static_cast<std::int64_t>(existing.size()) >= cells) {
        throw std::out_of_range(kBoardFull);
    }
    // The draw below only ends on a free cell, so make sure one is left: duplicates, cells off
    // the board and a player start on a listed cell take nothing extra.
    const auto onBoard = [&](const CellIndex& cell) {
        return cell.x >= 0 && cell.x < size.x && cell.y >= 0 && cell.y < size.y;
    };
    std::unordered_set<CellIndex> taken;
    for (const CellIndex& cell : existing) {
        if (onBoard(cell)) {
            taken.insert(cell);
        }
    }
    if (onBoard(playerPosition)) {
        taken.insert(playerPosition);
    }
    // On a 2 x 2 board with three distinct cells listed the first test passes (3 < 4), but a
    // player start on the fourth fills the set to 4 and ends here.
    if (static_cast<std::int64_t>(taken.size()) >= cells) {
        throw std::out_of_range(kBoardFull);
    }
    // Redraws until a free cell comes up, so it takes longer the fewer are left: with even draws,
    // about 96 tries on average for the single free cell of a 12 x 8 board.
    while (true) {
        const int x = engine::Random::Range(0, size.x);
        const int y = engine::Random::Range(0, size.y);
        const CellIndex cell{x, y};
        if (cell != playerPosition && taken.count(cell) == 0) {
            return cell;
        }
    }
}
