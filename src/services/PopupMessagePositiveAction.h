#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "services/Popup.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// A popup with a positive button: pressing it runs the record's positive action, plays the
// button sound and hides the popup.
class PopupMessagePositiveAction : public Popup {
  public:
    PopupMessagePositiveAction() = default;

    // Scene settings
    engine::Ref<engine::Button> positiveActionButton;

    using Popup::Set;
    void Set(std::shared_ptr<PopupFactory::PopupInfo> info) override;
    // Sets the button's label when text is given and the button has a label.
    void SetPositiveButtonText(const std::optional<std::string>& text);

  protected:
    // The base Init, then the first text widget on the button or below it (inactive ones
    // included) becomes the label, and its text the label to put back on Reset.
    bool Init() override;
    void Reset() override;

    // Replaces every listener of button with one that runs action (when not empty), plays the
    // button sound and hides this popup. Nothing happens without a button.
    void BindButton(engine::Button* button, std::shared_ptr<PopupFactory::PopupInfo> info,
                    engine::Event<> PopupFactory::PopupInfo::*action);

  private:
    engine::Ref<engine::Text> m_positiveActionbuttonText;
    std::string m_initPositiveActionbuttonText;
};
