#pragma once

#include "engine/Texture2D.h"

class PixelPainter;

// The pictures that stand on the board, drawn by code. Each is kSize × kSize pixels unless
// noted, transparent around the figure, with its own outline and drop shadow. Characters face
// left; the game mirrors them to face right.
class BoardArt final {
  public:
    BoardArt() = delete;

    static constexpr int kSize = 128;
    // Floor cells are smaller: the floor is flat and tiles edge to edge.
    static constexpr int kFloorCell = 64;

    static engine::Texture2D Rabbit();
    // The rabbit painted onto a canvas whose design units span kSize: at a PixelPainter scale of
    // size / kSize it fills a size × size square (the application icon draws it so).
    static void PaintRabbit(PixelPainter& painter);
    // Plain coat, round and short-legged, light belly, tail down.
    static engine::Texture2D WolfEasy();
    // Lean, tall pointed ears, a dark stripe along the back, tail held straight out.
    static engine::Texture2D WolfMedium();
    // Heavy and hunched, spiky shoulders, amber eyes, bared teeth, tail raised.
    static engine::Texture2D WolfHard();
    static engine::Texture2D Carrot();
    static engine::Texture2D GoldCarrot();
    static engine::Texture2D Treasure();
    static engine::Texture2D Meat();
    static engine::Texture2D Boots();
    static engine::Texture2D Cave();
    static engine::Texture2D Tree();
    static engine::Texture2D Rock();
    // kFloorCell square; `light` picks the lighter of the two meadow greens. Any tufts stay
    // clear of the edges so cells tile without seams.
    static engine::Texture2D FloorCell(bool light);
    // 2 × 2 cells of kFloorCell: light top-left and bottom-right.
    static engine::Texture2D Floor();
    // A hedge block that fills its whole square.
    static engine::Texture2D Wall();
    // A soft white disc fading to clear, for pickup glows.
    static engine::Texture2D Glow();
    // kSize / 2 square: an exclamation badge shown above a chasing wolf.
    static engine::Texture2D ChaseIndicator();
};
