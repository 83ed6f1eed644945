#pragma once

#include "desktop/PixelPainter.h"
#include "engine/Texture2D.h"

// The pictures that stand on the board, drawn by code. Each is kSize × kSize pixels unless
// noted, transparent around the figure, with its own outline and drop shadow. Characters face
// left; the game mirrors them to face right.
class BoardArt final {
  public:
    BoardArt() = delete;

    static constexpr int kSize = 128;
    // Floor cells are smaller: the floor is flat and tiles edge to edge.
    static constexpr int kFloorCell = 64;

    static engine::Texture2D Rabbit(PixelPainter::Size size = {});
    // Plain coat, round and short-legged, light belly, tail down.
    static engine::Texture2D WolfEasy(PixelPainter::Size size = {});
    // Lean, tall pointed ears, a dark stripe along the back, tail held straight out.
    static engine::Texture2D WolfMedium(PixelPainter::Size size = {});
    // Heavy and hunched, spiky shoulders, amber eyes, bared teeth, tail raised.
    static engine::Texture2D WolfHard(PixelPainter::Size size = {});
    static engine::Texture2D Carrot(PixelPainter::Size size = {});
    static engine::Texture2D GoldCarrot(PixelPainter::Size size = {});
    static engine::Texture2D Treasure(PixelPainter::Size size = {});
    static engine::Texture2D Meat(PixelPainter::Size size = {});
    static engine::Texture2D Boots(PixelPainter::Size size = {});
    static engine::Texture2D Cave(PixelPainter::Size size = {});
    static engine::Texture2D Tree(PixelPainter::Size size = {});
    static engine::Texture2D Rock(PixelPainter::Size size = {});
    // kFloorCell square; `light` picks the lighter of the two meadow greens. Any tufts stay
    // clear of the edges so cells tile without seams.
    static engine::Texture2D FloorCell(bool light, PixelPainter::Size size = {});
    // 2 × 2 cells of kFloorCell: light top-left and bottom-right.
    static engine::Texture2D Floor(PixelPainter::Size size = {});
    // A hedge block that fills its whole square.
    static engine::Texture2D Wall(PixelPainter::Size size = {});
    // A soft white disc fading to clear, for pickup glows.
    static engine::Texture2D Glow(PixelPainter::Size size = {});
    // kSize / 2 square: an exclamation badge shown above a chasing wolf.
    static engine::Texture2D ChaseIndicator(PixelPainter::Size size = {});
};
