#pragma once

#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"

namespace Quillmoor_Rate {

// Lights a row of stars while the pointer is on the rating control.
class StarScript final : public engine::Component {
  public:
    StarScript() = default;
    StarScript(const StarScript&) = delete;
    StarScript& operator=(const StarScript&) = delete;

    // Scene settings
    // Empty entries are skipped.
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Color pressedColor = engine::Color::FromHex(0xFFC107);
    engine::Color normalColor = engine::Color::FromHex(0xBDBDBD);

    // Gives every star pressedColor.
    void OnMouseOverStart();
    // Gives every star normalColor.
    void OnMouseOverEnd();

  private:
    void Paint(const engine::Color& color);
};

}  // namespace Quillmoor_Rate
