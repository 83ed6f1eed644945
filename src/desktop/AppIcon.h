#pragma once

#include "engine/Texture2D.h"

// The application icon that desktops show in their menus and launchers: the rabbit on a
// rounded meadow tile with a gold sparkle, painted by code at the size asked for, so every
// size is drawn sharp rather than scaled from one picture.
class AppIcon final {
  public:
    AppIcon() = delete;

    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 1024;

    // A size × size picture, transparent outside the tile. Throws std::invalid_argument for a
    // size outside kMinSize..kMaxSize.
    static engine::Texture2D Draw(int size);
};
