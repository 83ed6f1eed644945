#pragma once

#include <string_view>

#include "board/LevelController.h"
#include "engine/Texture2D.h"

// Draws a level with the game's own sprites, taken by name from engine::AssetLibrary (the
// front end's ArtLibrary::RegisterAll fills it): the board's floor in a checker of
// "floor_cell_a" and "floor_cell_b", a ring of "wall" cells around it, every object level
// setup places on its cell in creation order, and the "rabbit" on its start cell on top.
// Each sprite is scaled from its world size (one cell per world unit) and blended over what
// lies below; objects off the board are left out.
class LevelRenderer final {
  public:
    LevelRenderer() = delete;

    static constexpr int kDefaultCellPixels = 64;
    static constexpr int kMaxCellPixels = 512;

    // The sprite drawn for a kind of object: "treasure", "carrot", "meat", "boots", "cave",
    // "tree", "rock", "wolf_easy", "wolf_medium", "wolf_hard".
    static std::string_view SpriteName(LevelController::GridObjectType type);

    // A picture (columns + 2) × (rows + 2) cells of cellPixels each, row 0 at the top as in
    // every texture, so the board's highest row is drawn nearest the top. Throws
    // std::invalid_argument for a cellPixels outside 1..kMaxCellPixels, a board without cells
    // or a picture larger than engine::Png reads back, and std::runtime_error naming the first
    // sprite that is not registered.
    static engine::Texture2D Render(const LevelController::Level& level,
                                    int cellPixels = kDefaultCellPixels);
};
