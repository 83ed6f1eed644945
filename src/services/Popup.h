#pragma once

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "services/PopupFactory.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

// Base of every popup: an optional title, message and icon, hidden by the back key (see
// PopupFactory::HideTopmost, which the game's back-key rule calls). A popup
// deactivates its own node when it is created and waits for Show(); the factory makes a fresh
// copy of a template for every popup it shows and destroys it once hidden.
class Popup : public engine::Component {
  public:
    using PopupAction = engine::Event<>;
    using PopupEvent = engine::Event<Popup&>;

    Popup() = default;

    // Scene settings
    // Showing this popup raises the factory's background panel.
    bool disableOtherInput = false;
    // Each may be empty; a part with no widget is simply not shown.
    engine::Ref<engine::Text> titleHolder;
    engine::Ref<engine::Text> messageHolder;
    engine::Ref<engine::Image> iconHolder;
    // Run by Hide with this popup, before the node goes inactive. Emptied whenever the popup
    // stops being active, so a hidden popup never runs it twice.
    PopupEvent onHidden;

    // Stops this component's routines, then activates its node.
    virtual void Show();
    // Runs onHidden, then deactivates the node. A handler may destroy the popup; nothing of it
    // is touched after onHidden has run unless it is still alive.
    virtual void Hide();
    // Whether the node is active in the hierarchy.
    bool IsShowing() const;
    // Shows the record's title, icon and message and takes its onHidden. Throws
    // std::invalid_argument for a null record.
    virtual void Set(std::shared_ptr<PopupFactory::PopupInfo> info);

  protected:
    // Runs once, when the component is created: deactivates the node. True the first time only.
    virtual bool Init();
    // Init, then hides the icon; kinds with buttons put back their initial labels.
    virtual void Reset();
    // Reset, then the message, the title and the icon, each shown only when it has content and
    // a widget; onHidden becomes a list of onHiddenCallback alone (empty when it is empty).
    virtual void Set(const std::string& title, std::shared_ptr<const engine::Sprite> icon,
                     const std::string& message, PopupEvent::Callback onHiddenCallback);

    void Awake() override;
    void OnDisable() override;

  private:
    bool m_init = false;
};
