#pragma once

#include "engine/Application.h"
#include "engine/Vector2.h"

// Where the head-up display sits on the 1600 x 900 reference layout (pixels, origin bottom
// left), and so what it leaves free for the board: the board and its wall ring are fitted into
// the free rect, and nothing of the display may cover it.
class HudLayout final {
  public:
    HudLayout() = delete;

    static constexpr engine::Vector2 kReference{
        static_cast<float>(engine::Application::kReferenceWidth),
        static_cast<float>(engine::Application::kReferenceHeight)};
    // The clock bar and the counters along the top.
    static constexpr float kTopBand = 120.0F;
    // The joystick in the bottom-left corner and the usable-item buttons in the bottom-right
    // one: the board keeps clear of both columns.
    static constexpr float kLeftColumn = 330.0F;
    static constexpr float kRightColumn = 250.0F;
    static constexpr float kBottomMargin = 16.0F;

    // The rect left to the board on a screen of this aspect (width / height), in reference
    // pixels scaled as the canvas scales: the reference height always spans the screen.
    struct FreeRect {
        float left;
        float bottom;
        float width;
        float height;
    };
    static constexpr FreeRect Free(float aspect) {
        const float width = kReference.y * aspect;
        return {kLeftColumn, kBottomMargin, width - kLeftColumn - kRightColumn,
                kReference.y - kTopBand - kBottomMargin};
    }
};
