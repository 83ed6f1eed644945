/*
 * Recolours a row of star images through one shared Paint; the two pointer handlers differ only in
 * the colour they pass.
 */
#include "services/StarScript.h"

namespace Quillmoor_Rate {

void StarScript::OnMouseOverStart() {
    Paint(pressedColor);
}

void StarScript::OnMouseOverEnd() {
    Paint(normalColor);
}

void StarScript::Paint(const engine::Color& color) {
    for (const engine::Ref<engine::Image>& star : stars) {
        if (engine::Image* image = star.Get()) {
            image->color = color;
        }
    }
}

}  // namespace Quillmoor_Rate
