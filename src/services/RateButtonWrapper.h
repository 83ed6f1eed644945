#pragma once

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Quillmoor_Rate {

// Makes the button on its node give the positive rate answer
// (QuillmoorSocial::SocialSystem::PositiveFeedback); a press does nothing while there is no
// SocialSystem.
class RateButtonWrapper final : public engine::Component {
  public:
    RateButtonWrapper() = default;
    RateButtonWrapper(const RateButtonWrapper&) = delete;
    RateButtonWrapper& operator=(const RateButtonWrapper&) = delete;

    // The node's own button, taken at Start; empty before then or without one.
    engine::Ref<engine::Button> btn;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnPress();
};

}  // namespace Quillmoor_Rate
