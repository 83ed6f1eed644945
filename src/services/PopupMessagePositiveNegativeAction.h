#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "services/PopupMessagePositiveAction.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A popup with a positive and a negative button; the negative one runs the record's negative
// action, plays the button sound and hides the popup.
class PopupMessagePositiveNegativeAction final : public PopupMessagePositiveAction {
  public:
    PopupMessagePositiveNegativeAction() = default;

    // Scene settings
    engine::Ref<engine::Button> negativeActionButton;

    using PopupMessagePositiveAction::Set;
    void Set(std::shared_ptr<PopupFactory::PopupInfo> info) override;
    void Hide() override;
    // Sets the button's label when text is given and the button has a label.
    void SetNegativeButtonText(const std::optional<std::string>& text);

  protected:
    bool Init() override;
    void Reset() override;

  private:
    engine::Ref<engine::Text> m_negativeActionbuttonText;
    std::string m_initNegativeActionButtonText;
};
