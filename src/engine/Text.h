#pragma once

#include <string>

#include "engine/Graphic.h"
#include "engine/TextAnchor.h"

namespace engine {

// A run of text drawn inside its rect by the front end.
class Text final : public Graphic {
  public:
    Text();

    // Scene settings
    // UTF-8.
    std::string text;
    // The font's name as the front end knows it, e.g. "DejaVuSans" or "DejaVuSans-Bold".
    std::string font = "DejaVuSans";
    // In reference pixels; scaled to the screen with the rect (see PixelFontSize).
    int fontSize = 32;
    TextAnchor alignment = TextAnchor::UpperLeft;
    // Breaks lines at the rect's width; otherwise lines run past it.
    bool wrap = true;

    // fontSize in screen pixels: times the rect's vertical world scale.
    float PixelFontSize() const;
};

}  // namespace engine
