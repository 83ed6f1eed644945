#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/CellIndex.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "session/StarRating.h"

namespace engine {
class Node;
}  // namespace engine

class Grid;
class GridObject;
class BoardPlayer;
class TilemapController;

// Owns the level packs and sets up the board for one level. The level records themselves are
// the nested types below; the running game only reads them, the editing operations serve the
// preparation of level data.
class LevelController final : public engine::Component {
  public:
    // The kinds of level objects; the value is also the index of the kind's template.
    enum class GridObjectType : std::int32_t {
        Treasure = 0,
        Carrot = 1,
        Meat = 2,
        Boots = 3,
        Cave = 4,
        Trees = 5,
        Rocks = 6,
        Wolf_easy = 7,
        Wolf_medium = 8,
        Wolf_hard = 9,
    };
    static constexpr int kGridObjectTypeCount = 10;
    // The name as written in level files ("Wolf_easy"); a value outside the enumeration gives
    // its number.
    static std::string GridObjectTypeName(GridObjectType type);
    // Exact, case-sensitive match of a name from the enumeration.
    static std::optional<GridObjectType> GridObjectTypeFromName(std::string_view name);

    // One category of a level's objects: one kind and the cells of its instances. A value:
    // copies are taken, changed and stored back.
    class ObjectCache final {
      public:
        GridObjectType type = GridObjectType::Treasure;
        // How many objects level setup creates; independent of the number of cells.
        std::int32_t count = 0;

        // In creation order.
        const std::vector<CellIndex>& CachedPositions() const { return m_cachedPositions; }
        std::vector<CellIndex>& CachedPositions() { return m_cachedPositions; }
        void SetCachedPositions(std::vector<CellIndex> positions);

      private:
        std::vector<CellIndex> m_cachedPositions;
    };

    // One level: board size, the rabbit's start cell, the time limit, an optional tutorial text
    // key, the object categories in creation order and, from its pack row only (level files do
    // not hold them), the shares of the clock its stars ask for.
    class Level final {
      public:
        Level() = default;

        const CellIndex& MatrixSize() const { return m_matrixSize; }
        void SetMatrixSize(const CellIndex& size) { m_matrixSize = size; }
        const CellIndex& PlayerStart() const { return m_playerStart; }
        void SetPlayerStart(const CellIndex& start) { m_playerStart = start; }
        // Seconds.
        float Time() const { return m_time; }
        void SetTime(float seconds) { m_time = seconds; }
        const std::optional<std::string>& TutorialTextKey() const { return m_tutorialTextKey; }
        void SetTutorialTextKey(std::optional<std::string> key);
        const std::vector<ObjectCache>& ObjectsList() const { return m_objects; }
        std::vector<ObjectCache>& ObjectsList() { return m_objects; }
        void SetObjectsList(std::vector<ObjectCache> objects);
        const StarThresholds& Stars() const { return m_stars; }
        void SetStars(const StarThresholds& stars) { m_stars = stars; }

        // Appends an empty Treasure category.
        void AddCategory();
        // Adds one object to category groupID on a cell from RandomFreePosition(*this).
        // std::out_of_range for an unknown category or a full board; nothing changes then.
        void AddObject(int groupID);
        // Takes one from the count of category groupID and removes its cell objectID.
        // std::out_of_range for an unknown category or cell; nothing changes then.
        void RemoveObject(int groupID, int objectID);
        // The sum of count over the categories of that type; cells are not counted.
        std::int32_t GetObjectsCount(GridObjectType type) const;

      private:
        CellIndex m_matrixSize{12, 8};
        CellIndex m_playerStart{0, 0};
        float m_time = 0.0F;
        std::optional<std::string> m_tutorialTextKey;
        std::vector<ObjectCache> m_objects;
        StarThresholds m_stars;
    };

    // Levels of one difficulty; a level's id is its position in Levels, from 0.
    class LevelPack final {
      public:
        LevelPack() = default;

        const std::string& NameKey() const { return m_nameKey; }
        void SetNameKey(std::string key);
        // The localized text of NameKey, through TextLookup.
        std::string Name() const;
        int LevelsCount() const { return static_cast<int>(m_levels.size()); }
        const std::vector<Level>& Levels() const { return m_levels; }
        std::vector<Level>& Levels() { return m_levels; }

        // Appends a fresh 12 x 8 level.
        void AddLevel();
        // std::out_of_range when no level has that id.
        void RemoveLevel(int levelID);

      private:
        std::string m_nameKey = "pack_name_easy";
        std::vector<Level> m_levels;
    };

    static constexpr int PACK_EASY = 0;
    static constexpr int PACK_MEDIUM = 1;
    static constexpr int PACK_HARD = 2;

    // Scene settings
    // The board that level setup sizes; its matrix size bounds RandomFreePosition.
    engine::Ref<::Grid> m_grid;
    // Floor and walls, laid out at every level setup; none means nothing is drawn.
    engine::Ref<TilemapController> m_tilemap;
    // The rabbit. Level setup snaps its grid object (its motor's, else the one on its node or
    // below) to the level's start cell; none means there is no rabbit to place.
    engine::Ref<BoardPlayer> m_player;
    // Parent of every object created for the current level; required by SetLevel.
    engine::Ref<engine::Node> m_objectsHolder;
    // The template copied for each object kind, indexed by the GridObjectType value; each
    // template's root (or one of its nodes) carries a GridObject.
    std::vector<engine::Template> m_gridObjectTemplates;
    // In pack-id order. The running game takes the number of packs and levels from here; the
    // rest of each level's row copies its file, which is what the game plays (SetLevel reports
    // a row that disagrees).
    std::vector<LevelPack> m_levelPacks;

    ::Grid* Grid() const { return m_grid.Get(); }
    void SetGrid(::Grid* grid);
    TilemapController* Tilemap() const { return m_tilemap.Get(); }
    void SetTilemap(TilemapController* tilemap);
    const std::vector<engine::Template>& GridObjectTemplates() const {
        return m_gridObjectTemplates;
    }
    const std::vector<LevelPack>& Packs() const { return m_levelPacks; }
    std::vector<LevelPack>& Packs() { return m_levelPacks; }
    int PacksCount() const { return static_cast<int>(m_levelPacks.size()); }
    // The pack with that id; std::out_of_range when the controller holds none.
    const LevelPack& PackAt(int packID) const;
    // The pack record of a level (not its file); std::out_of_range when the packs hold no such
    // level.
    const Level& LevelAt(int packID, int levelID) const;

    // The controller in the scene, found on first use and remembered while it lives. Throws
    // std::runtime_error when the scene has none.
    static LevelController& Instance();

    // Authoring: a random cell of the controller's board outside every category of the level
    // and away from its player start.
    static CellIndex RandomFreePosition(const Level& level);
    // Authoring: a random cell of the controller's board that is neither in existing nor
    // playerPosition. std::out_of_range "Existing list is bigger than the matrix!" when existing
    // has at least as many entries as the board has cells, or when no such cell is left.
    static CellIndex RandomFreePosition(const std::vector<CellIndex>& existing,
                                        const CellIndex& playerPosition);

    // (pack id, level id) of the level last set up; (0, 0) before the first.
    const CellIndex& CurrentLevelIndex() const { return m_currentLevel; }
    // The current level as it was set up: read from its file when SetLevel loaded it, else its
    // pack record. Before the first setup, the pack record of level (0, 0); std::out_of_range
    // when the packs hold none.
    const Level& CurrentLevel() const;
    CellIndex CurrentPlayerStart() const { return CurrentLevel().PlayerStart(); }
    bool IsCurrentLevel(int packID, int levelID) const;
    // True when the saved progress of the pack has not reached levelID yet; a pack's level 0
    // is never locked.
    static bool IsLevelLocked(int packID, int levelID);

    // Sets up the board for the level: the previous level's objects leave play at once (they
    // are deactivated, and destroyed at the end of the frame while one runs), the level is read
    // from its file when load is set (otherwise taken from the packs), the grid takes its size,
    // floor and walls are laid out, the rabbit goes to the start cell and every object is
    // copied from its kind's template under the holder onto its cell. A category with fewer
    // cells than its count logs "<category> / <object> / <reason>" at error level per missing
    // cell and leaves that copy unplaced. A loaded file that disagrees with the level's pack
    // row logs one warning naming the differences; the file is played.
    // Throws: std::runtime_error without a grid or a holder (nothing changes then);
    // LevelLoader::LoadError (std::out_of_range for an unknown level when load is not set)
    // after the old objects are gone; std::out_of_range for a kind without a template entry,
    // which stops the setup at that object. On any throw the current level stays as it was.
    void SetLevel(int packID, int levelID, bool load);
    // Sets up the board, as above, for a level of no pack (one made by the game, such as the
    // daily level); CurrentLevelIndex becomes kNoPack. Throws LevelLoader::LoadError, before
    // anything changes, for a level the loader would refuse (LevelLoader::FindFault).
    void SetLevel(Level level);
    // The index of a level set up from a record of no pack.
    static constexpr CellIndex kNoPack{-1, -1};

    // Authoring: appends an empty pack.
    void AddPack();
    // Authoring: appends a fresh level to the pack; std::out_of_range for an unknown pack.
    void AddLevel(int packID);

  private:
    // Throws std::runtime_error without a grid or a holder.
    void RequireBoard() const;
    void Build(Level level, const CellIndex& id);
    void ClearObjects(engine::Node& holder);
    // Reads the level's file and compares it with its pack row, when the packs hold one.
    Level LoadChecked(int packID, int levelID) const;
    GridObject* PlayerGridObject() const;

    CellIndex m_currentLevel{0, 0};
    std::optional<Level> m_level;
};
