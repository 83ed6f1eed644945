#pragma once

#include <algorithm>

#include "actors/CameraFit.h"
#include "engine/Application.h"
#include "engine/Vector2.h"

// Where the head-up display sits, and so what it leaves free for the board: the board and its
// wall ring are fitted into the free rect, and nothing of the display may cover it. Sizes are
// reference units of a canvas whose short side spans kReference.y (origin bottom left): a
// landscape screen is 900 units high and 900 x aspect wide, a portrait one 900 wide and
// 900 / aspect high.
//
// Landscape: a band along the top (clock and buttons), the counters and the joystick in a left
// column, the item buttons and the tutorial line in a right column. Portrait, and landscape
// screens too square for the columns (narrower than kPortraitBelowAspect): a top band (the
// clock and buttons, then a row of counters) and a bottom band (the joystick under the left
// thumb, the item buttons under the right one, the tutorial line between them).
class HudLayout final {
  public:
    HudLayout() = delete;

    static constexpr engine::Vector2 kReference{
        static_cast<float>(engine::Application::kReferenceWidth),
        static_cast<float>(engine::Application::kReferenceHeight)};

    // Landscape.
    // The clock bar and the counters along the top.
    static constexpr float kTopBand = 120.0F;
    // The joystick in the bottom-left corner and the usable-item buttons in the bottom-right
    // one: the board keeps clear of both columns.
    static constexpr float kLeftColumn = 330.0F;
    static constexpr float kRightColumn = 250.0F;
    static constexpr float kBottomMargin = 16.0F;

    // Portrait.
    // The clock with the sound and pause buttons, and the row of counters under them.
    static constexpr float kPortraitTopBand = 204.0F;
    // The joystick and the item buttons, and the tutorial line between them.
    static constexpr float kPortraitBottomBand = 300.0F;
    static constexpr float kPortraitSide = 16.0F;

    // Reference units along each edge of the screen that the board keeps clear of.
    using Margins = CameraFit::Margins;
    static constexpr Margins kLandscapeMargins{kLeftColumn, kRightColumn, kTopBand, kBottomMargin};
    static constexpr Margins kPortraitMargins{kPortraitSide, kPortraitSide, kPortraitTopBand,
                                              kPortraitBottomBand};

    // Below 5:4 the columns would leave the board a strip and the clock would run into the
    // counters; 4:3 keeps the columns. Every ShapeLayout of the display and the view's
    // CameraFit take this threshold.
    static constexpr float kPortraitBelowAspect = 1.25F;
    static constexpr bool IsPortrait(float aspect) { return aspect < kPortraitBelowAspect; }
    static constexpr const Margins& MarginsFor(float aspect) {
        return IsPortrait(aspect) ? kPortraitMargins : kLandscapeMargins;
    }

    // The canvas of a screen of this aspect (width / height), in reference units.
    static constexpr engine::Vector2 Canvas(float aspect) {
        return aspect < 1.0F ? engine::Vector2{kReference.y, kReference.y / aspect}
                             : engine::Vector2{kReference.y * aspect, kReference.y};
    }

    // The rect left to the board on a screen of this aspect, in reference units.
    struct FreeRect {
        float left;
        float bottom;
        float width;
        float height;
    };
    static constexpr FreeRect Free(float aspect) {
        const engine::Vector2 canvas = Canvas(aspect);
        const Margins& margins = MarginsFor(aspect);
        return {margins.left, margins.bottom,
                std::max(canvas.x - margins.left - margins.right, 0.0F),
                std::max(canvas.y - margins.top - margins.bottom, 0.0F)};
    }

    // The same on a screen of this size, in its pixels.
    static constexpr FreeRect FreeOnScreen(float width, float height) {
        const float scale = std::min(width, height) / kReference.y;
        const FreeRect free = Free(width / height);
        return {free.left * scale, free.bottom * scale, free.width * scale, free.height * scale};
    }

    // From the screen's centre to the free rect's, in reference units: the same whatever the
    // screen's length, since the display's pieces hang on its edges.
    static constexpr engine::Vector2 FreeCentreOffset(float aspect) {
        const Margins& margins = MarginsFor(aspect);
        return {(margins.left - margins.right) * 0.5F, (margins.bottom - margins.top) * 0.5F};
    }
};
