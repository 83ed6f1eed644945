#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Image;
}  // namespace engine

// A row of star pictures: the first ones lit for the stars earned, the rest empty.
class StarRow final : public engine::Component {
  public:
    // The lit and the empty star of the asset library.
    static constexpr const char* kLitSprite = "icon_star";
    static constexpr const char* kEmptySprite = "icon_star_empty";

    StarRow() = default;
    StarRow(const StarRow&) = delete;
    StarRow& operator=(const StarRow&) = delete;

    // Scene settings
    // In order from the first star; usually three.
    std::vector<engine::Ref<engine::Image>> m_stars;

    // Lights the first stars (clamped to the row's length; below 0 lights none).
    void Show(int stars);
};
