#pragma once

#include "desktop/PixelPainter.h"
#include "engine/Texture2D.h"

// The pictures of the menus and the head-up display, drawn by code at the pixel size they are
// shown at against the 1600 × 900 reference layout.
class UiArt final {
  public:
    UiArt() = delete;

    static constexpr int kButtonWidth = 256;
    static constexpr int kButtonHeight = 96;
    static constexpr int kRoundButton = 96;
    static constexpr int kPanel = 256;
    static constexpr int kIcon = 96;
    static constexpr int kJoystickBase = 256;
    static constexpr int kJoystickKnob = 128;
    static constexpr int kBarWidth = 128;
    static constexpr int kBarHeight = 24;

    // kButtonWidth × kButtonHeight rounded rectangle with a darker lip along its bottom edge;
    // primary is green, secondary amber. Drawn wider or narrower, its corners keep their
    // proportion to its height.
    static engine::Texture2D Button(bool primary, PixelPainter::Size size = {});
    // The same in red, for an action that loses something.
    static engine::Texture2D DestructiveButton(PixelPainter::Size size = {});
    // kRoundButton disc in the same two styles.
    static engine::Texture2D RoundButton(bool primary, PixelPainter::Size size = {});
    // kPanel square card with an inner frame, drawn to the proportions of scene/PanelFrame.h.
    static engine::Texture2D Panel(PixelPainter::Size size = {});
    static engine::Texture2D JoystickBase(PixelPainter::Size size = {});
    static engine::Texture2D JoystickKnob(PixelPainter::Size size = {});
    // A bar's empty track (dark, translucent) and its fill (white, for tinting), kBarWidth ×
    // kBarHeight each.
    static engine::Texture2D BarBack(PixelPainter::Size size = {});
    static engine::Texture2D BarFill(PixelPainter::Size size = {});

    // kIcon squares. Glyphs are white with a dark outline so they read on the green and amber
    // buttons and on panels alike, and keep a margin so that they sit inside a round button of
    // the same size. Star, clock, heart, trophy and lock carry their own colours and fill their
    // square, for counters and badges.
    static engine::Texture2D Lock(PixelPainter::Size size = {});
    static engine::Texture2D SoundOn(PixelPainter::Size size = {});
    static engine::Texture2D SoundOff(PixelPainter::Size size = {});
    static engine::Texture2D Pause(PixelPainter::Size size = {});
    static engine::Texture2D Play(PixelPainter::Size size = {});
    static engine::Texture2D Back(PixelPainter::Size size = {});
    static engine::Texture2D Restart(PixelPainter::Size size = {});
    static engine::Texture2D Home(PixelPainter::Size size = {});
    static engine::Texture2D Close(PixelPainter::Size size = {});
    static engine::Texture2D Star(bool filled, PixelPainter::Size size = {});
    static engine::Texture2D Clock(PixelPainter::Size size = {});
    static engine::Texture2D Heart(PixelPainter::Size size = {});
    static engine::Texture2D Trophy(PixelPainter::Size size = {});
    static engine::Texture2D Share(PixelPainter::Size size = {});
    static engine::Texture2D Gear(PixelPainter::Size size = {});
    static engine::Texture2D Video(PixelPainter::Size size = {});
};
