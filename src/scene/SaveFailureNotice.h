#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"

class GameplaySession;

// Tells the player, once for the life of the scene, that progress cannot be saved: as soon as
// the engine's preference store reports CannotSave, a popup with one button comes up through the
// scene's PopupFactory. It waits while a level is being played, so that it never costs the
// player a run, and while another popup is up.
class SaveFailureNotice final : public engine::Component {
  public:
    SaveFailureNotice() = default;

    // A node "Save notice" with the notice, its texts the language's "save_failed_title",
    // "save_failed_message" and "button_ok", waiting while session plays a level.
    static engine::Template Template(engine::Ref<GameplaySession> session);

    // Scene settings
    // May be empty: then nothing is waited for.
    engine::Ref<GameplaySession> session;
    // Localization keys of the popup's texts.
    std::string titleKey;
    std::string messageKey;
    std::string buttonKey;

  protected:
    void Update() override;

  private:
    bool m_shown = false;
};
