#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

struct GameWiring;

// Pieces that several screens share, built inside the game's factory like the rest (see
// scene/UiBuilder.h). Sizes are reference pixels of the 1600 x 900 layout.
class ScreenParts final {
  public:
    ScreenParts() = delete;

    static constexpr int kTitleSize = 64;
    static constexpr int kBodySize = 32;
    static constexpr int kCounterSize = 40;

    // A picture-less image over the whole screen; it also stops presses reaching what lies
    // below.
    static void Backdrop(engine::Node& screen, engine::Color colour);
    // The screen's title across the top; translated when key is not empty.
    static engine::Text& Title(engine::Node& screen, const std::string& text,
                               const std::string& key);
    static constexpr float kPanelTitleHeight = 80.0F;

    // A centred panel of the given size; returns its node.
    static engine::Node& Panel(engine::Node& screen, engine::Vector2 size);
    // The free space of a panel of this size, in its own rect (0, 0 its bottom-left corner):
    // inside the art's inner frame and clear of the frame's rounded corners, where titles, texts
    // and buttons go.
    static engine::Rect PanelArea(engine::Vector2 panelSize);
    // The title across the top of the panel's free space, kPanelTitleHeight high.
    static engine::Text& PanelTitle(engine::Node& panel, const std::string& text,
                                    const std::string& key);
    // Translates the label that UiBuilder::TextButton put on button.
    static void TranslateLabel(engine::Button& button, const std::string& key);
    // Top left: goes back through the menu history, as the back key does.
    static engine::Button& BackButton(engine::Node& screen, GameWiring& wiring);
    // Switches the game's sound on and off, remembered.
    static engine::Button& SoundButton(engine::Node& screen, engine::Vector2 anchor,
                                       engine::Vector2 position);
    enum class Corner { TopLeft, TopRight };
    // The gold-carrot icon and the saved total, kept up to date.
    static void GoldCarrotCounter(engine::Node& screen, Corner corner = Corner::TopLeft);
};
