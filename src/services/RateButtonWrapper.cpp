/*
 * Ties the listener to the component's life: Start adds it and OnDestroy removes the same object
 * and method pair, so the button is not left calling a destroyed component. SocialSystem is looked
 * up at each press.
 */
#include "services/RateButtonWrapper.h"

#include "engine/Node.h"
#include "services/SocialSystem.h"

namespace Quillmoor_Rate {

void RateButtonWrapper::Start() {
    btn = GetNode().GetComponent<engine::Button>();
    if (engine::Button* button = btn.Get()) {
        button->onClick.Add(this, &RateButtonWrapper::OnPress);
    }
}

void RateButtonWrapper::OnDestroy() {
    if (engine::Button* button = btn.Get()) {
        button->onClick.Remove(this, &RateButtonWrapper::OnPress);
    }
}

void RateButtonWrapper::OnPress() {
    if (QuillmoorSocial::SocialSystem* social = QuillmoorSocial::SocialSystem::Instance()) {
        social->PositiveFeedback();
    }
}

}  // namespace Quillmoor_Rate
