#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "desktop/PixelPainter.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

class AssetCache;

// Every picture of the game, drawn by code and handed to engine::AssetLibrary under a fixed
// name.
//
// Board pictures ("rabbit", "wolf_easy", "wolf_medium", "wolf_hard", "carrot", "carrot_gold",
// "treasure", "meat", "boots", "cave", "tree", "rock", "wall", "glow") are 128 × 128 with
// pixelsPerUnit 128, so each is one world unit (one cell) wide; "indicator_chase" (64 × 64) and
// "bar_back" / "bar_fill" (128 × 24) use the same scale. The floor tiles at one cell per unit:
// "floor" is 2 × 2 cells of 64 px with pixelsPerUnit 64, "floor_cell_a" (light) and
// "floor_cell_b" (dark) are single cells. Characters face left.
//
// UI pictures are drawn at the pixel size they are shown at against the 1600 × 900 layout and
// keep pixelsPerUnit at 100: "button_primary" / "button_secondary" / "button_destructive"
// 256 × 96, "button_round_primary" / "button_round_secondary" 96 × 96, "panel" 256 × 256,
// "joystick_base" 256 × 256, "joystick_knob" 128 × 128, and 96 × 96 icons: "lock", "icon_sound_on",
// "icon_sound_off", "icon_pause", "icon_play", "icon_back", "icon_restart", "icon_home",
// "icon_close", "icon_star", "icon_star_empty", "icon_clock", "icon_heart", "icon_trophy",
// "icon_share", "icon_video". Every sprite pivots on its centre.
class ArtLibrary final {
  public:
    ArtLibrary() = delete;

    static constexpr float kBoardPixelsPerUnit = 128.0F;
    static constexpr float kFloorPixelsPerUnit = 64.0F;
    static constexpr float kUiPixelsPerUnit = 100.0F;
    // Contact sheet layout: cells of kSheetCell px, kSheetColumns to a row.
    static constexpr int kSheetCell = 272;
    static constexpr int kSheetColumns = 8;

    // Every picture drawn afresh, named, in the order listed above (board, then UI).
    static std::vector<engine::Sprite> DrawAll();
    // The picture DrawAll names `name`, painted afresh at `size` pixels (its own size when
    // zero), so that it can be shown at the size it is drawn on screen without resampling; none
    // for a name DrawAll does not draw.
    static std::optional<engine::Texture2D> Paint(std::string_view name,
                                                  PixelPainter::Size size = {});
    // sprite's picture painted afresh at `size` when sprite is one of DrawAll's (its name, its
    // whole texture, its scale); none for any other sprite.
    static std::optional<engine::Texture2D> Repaint(const engine::Sprite& sprite,
                                                    PixelPainter::Size size);
    // The same through the cache: read back when it holds that picture at that size, else
    // painted and kept for the cache's next Save.
    static std::optional<engine::Texture2D> RepaintCached(const engine::Sprite& sprite,
                                                          PixelPainter::Size size,
                                                          AssetCache& cache);
    // Whether sprite is one of DrawAll's pictures that look the same turned to any angle.
    static bool Round(const engine::Sprite& sprite);
    // Draws every picture and adds it to engine::AssetLibrary under its name, replacing any
    // sprite already there.
    static void RegisterAll();
    // The same pictures through the cache, each when it is first asked for (see
    // engine::AssetLibrary::AddSpriteMaker): read back when the cache holds it, else drawn and
    // kept for the cache's next Save, which is the caller's to make. One asked for after the
    // cache is gone is drawn without it.
    static void RegisterAll(const std::shared_ptr<AssetCache>& cache);
    // Every picture of DrawAll at its own size, centred in its cell on a meadow-green
    // background, left to right and top to bottom: a contact sheet for looking the art over.
    static engine::Texture2D RenderSheet();
};
