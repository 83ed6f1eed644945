#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class RectTransform;
}  // namespace engine

// Lays the shown ones of its widgets side by side in one row, in list order, spacing apart, the
// row centred on centreX; those hidden take no room. Done when the component is shown and after
// every frame's updates, so that whatever shows or hides a widget is followed before the frame
// is drawn. Only the widgets' anchored x changes: they are expected to share one anchor in one
// parent frame, with their pivots at their horizontal centres.
class CentredRow final : public engine::Component {
  public:
    CentredRow() = default;
    CentredRow(const CentredRow&) = delete;
    CentredRow& operator=(const CentredRow&) = delete;

    // Scene settings
    std::vector<engine::Ref<engine::RectTransform>> m_items;
    // Reference pixels between neighbours.
    float m_spacing = 40.0F;
    // The row's middle, in the widgets' anchored x.
    float m_centreX = 0.0F;

  protected:
    void OnEnable() override;
    void LateUpdate() override;

  private:
    void Arrange();
};
