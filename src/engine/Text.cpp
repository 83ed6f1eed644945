#include "engine/Text.h"

#include <cmath>

#include "engine/RectTransform.h"

namespace engine {

Text::Text() : Graphic(Kind::Text) {
    // Labels sit on buttons and panels; they must not be what a press lands on.
    raycastTarget = false;
    // Dark grey reads on the light panels a UI usually has.
    color = Color(0.196F, 0.196F, 0.196F);
}

float Text::PixelFontSize() const {
    return static_cast<float>(fontSize) * std::fabs(GetRectTransform().WorldScale().y);
}

}  // namespace engine
