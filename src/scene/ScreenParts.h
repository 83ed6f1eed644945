#pragma once

#include <string>

#include "engine/Application.h"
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
// scene/UiBuilder.h). Sizes are reference pixels of the landscape layout, 900 high; a portrait
// screen is 900 wide (engine::Canvas::matchShortSide).
class ScreenParts final {
  public:
    ScreenParts() = delete;

    static constexpr int kTitleSize = 64;
    static constexpr int kBodySize = 32;
    static constexpr int kCounterSize = 40;

    // A picture-less image over the whole screen; it also stops presses reaching what lies
    // below.
    static void Backdrop(engine::Node& screen, engine::Color colour);
    // The band along the top of a portrait screen that the corner buttons take: a title or
    // anything else goes below it.
    static constexpr float kPortraitTopBand = 130.0F;
    // A portrait screen's width: its short side spans the reference height.
    static constexpr float kPortraitWidth =
        static_cast<float>(engine::Application::kReferenceHeight);
    // Where a portrait screen's content starts, below its title.
    static constexpr float kPortraitContentTop = kPortraitTopBand + 100.0F;
    // A portrait screen's side margin.
    static constexpr float kPortraitMargin = 24.0F;
    // The screen's title across the top between the corner buttons, on a portrait screen below
    // them; translated when key is not empty.
    static engine::Text& Title(engine::Node& screen, const std::string& text,
                               const std::string& key);
    static constexpr float kPanelTitleHeight = 80.0F;
    // A rect for the screen's content: the whole screen on a landscape one, the part below the
    // title on a portrait one.
    static engine::Node& Body(engine::Node& screen);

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
