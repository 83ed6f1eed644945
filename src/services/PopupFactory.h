#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/Template.h"

namespace engine {
class Node;
}  // namespace engine

class Popup;

// Creates the scene's popups from its templates and keeps at most one regular popup on screen:
// the others wait in a first-in first-out queue and come up, one by one, as the one before
// hides. While a popup that asks for it is up, the background panel blocks the rest of the UI.
// Texts arrive already translated.
class PopupFactory final : public engine::Component {
  public:
    // The value is the index of the template in popupTemplates.
    enum class PopupType : std::int32_t {
        MessagePositiveNegativeAction = 0,
        MessagePositiveNegativeIcon = 1,
        // A notice that only informs: one button, which puts it away.
        MessagePositiveAction = 2,
        MessagePositiveIcon = 3,
        // A question whose yes loses something (a reset): the positive button says so.
        MessageDestructiveAction = 4,
    };

    // What one popup shows and does. Shared, not copied: the factory and the popup keep the
    // caller's record and the factory adds its own handler to onHidden, so a record serves one
    // popup only. Callbacks given to the constructors are added to their lists when not empty.
    class PopupInfo final {
      public:
        PopupInfo(PopupType type, std::string titleText, std::string messageText,
                  std::function<void(Popup&)> onHiddenCallback);
        PopupInfo(PopupType type, std::string titleText, std::string messageText,
                  std::function<void()> onPositiveActionCallback,
                  std::function<void(Popup&)> onHiddenCallback);
        PopupInfo(PopupType type, std::string titleText, std::string messageText,
                  std::function<void()> onPositiveActionCallback,
                  std::function<void()> onNegativeActionCallback,
                  std::function<void(Popup&)> onHiddenCallback);
        PopupInfo(const PopupInfo&) = delete;
        PopupInfo& operator=(const PopupInfo&) = delete;

        PopupType popupType;
        // Empty hides the title widget.
        std::string title;
        // Empty hides the message widget.
        std::string message;
        // Null hides the icon widget.
        std::shared_ptr<const engine::Sprite> icon;
        // Runs when the positive button is pressed, before the popup hides.
        engine::Event<> onPositiveAction;
        // Replaces the positive button's label when set.
        std::optional<std::string> positiveButtonText;
        engine::Event<> onNegativeAction;
        std::optional<std::string> negativeButtonText;
        // Kept for the record's callers; nothing reads it.
        int sfxClipID = -1;
        // Run when the popup hides, each given the popup.
        engine::Event<Popup&> onHidden;
    };

    // Scene settings
    // Full-screen panel drawn behind the popups; while active, input to the rest of the UI is
    // blocked. May be empty.
    engine::Ref<engine::Node> backgroundPanel;
    // One per PopupType, each with a Popup component on its root.
    std::vector<engine::Template> popupTemplates;
    // Bound on the records waiting, for plain-message popups only (see CreatePopup(message)).
    int queueLength = 10;

    // The factory set when a factory is created, else the first one in the scene (kept); null,
    // with the error "Missing PopupFactory" logged, when there is none.
    static PopupFactory* instance();

    // Queues the record, then shows the oldest waiting record unless a popup is up. Returns the
    // popup shown now, or null when the record waits. Throws std::invalid_argument for a null
    // record and std::out_of_range for a type without a template, before queuing anything.
    Popup* CreatePopup(std::shared_ptr<PopupInfo> info);
    // A plain-message popup (no title, no actions): a MessagePositiveAction notice, or a
    // MessagePositiveNegativeAction where the scene has no template for notices. Queued like
    // any record while fewer than queueLength records wait, otherwise dropped without a word.
    void CreatePopup(const std::string& message);
    // A simple popup of this type (no texts, no icon, no actions), outside the queue: shown now
    // when no popup is up, otherwise when the newest popup on screen hides.
    void CreatePopup(PopupType type);

    // The popup component on the template's own root (its inspection copy, not a live popup).
    Popup* GetPopup(PopupType type) const;
    // A new copy of the template under the factory's node; the popup component on its root.
    Popup* InstantiatePopup(PopupType type);
    // The index of the first template whose name equals the popup's node name. Throws
    // std::invalid_argument "Given popup is not in the popups list." when none does.
    PopupType GetPopupType(const Popup& popup) const;

    // The oldest regular popup on screen; null when none is up or its node is gone.
    Popup* currentPopup() const;
    bool popupActive() const { return m_popupDisplayed; }
    bool popupOrMessageActive() const { return m_popupDisplayed; }
    // Records waiting to be shown.
    std::size_t QueuedPopupCount() const { return m_popupsQueue.size(); }
    // The back key's share: hides the popup drawn on top (the newest on screen) as its Hide
    // does, without running its actions. False when no popup is on screen.
    bool HideTopmost();

  protected:
    void Awake() override;

  private:
    const engine::Template& TemplateFor(PopupType type) const;
    // Shows the oldest waiting record; null when nothing waits.
    Popup* DisplayNextPopup();
    void ShowSimplePopup(PopupType type);
    // Added to every shown popup's onHidden, after the caller's callbacks.
    void AddHideHandler(PopupInfo& info);
    void OnPopupHidden(Popup& popup);
    void RaiseBackgroundFor(const Popup& popup);

    // Regular popups on screen, oldest first.
    std::vector<engine::Ref<Popup>> m_popupsDisplayed;
    std::deque<std::shared_ptr<PopupInfo>> m_popupsQueue;
    bool m_popupDisplayed = false;
    // The newest simple popup, for a simple popup asked for while only simple ones are up.
    engine::Ref<Popup> m_lastSimplePopup;
};
