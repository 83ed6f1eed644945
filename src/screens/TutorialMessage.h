#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Input.h"
#include "engine/Ref.h"

namespace engine {
class Text;
}  // namespace engine

// The current level's tutorial line: each time the component becomes active it shows m_Text
// with the translation of the level's tutorial key, or hides it when the level has none. The
// level comes from the scene's LevelInPlay, found on first use and again once it is gone.
class TutorialMessage final : public engine::Component {
  public:
    TutorialMessage() = default;
    TutorialMessage(const TutorialMessage&) = delete;
    TutorialMessage& operator=(const TutorialMessage&) = delete;

    // Scene settings
    // Its node is what is shown and hidden, so it should not be the message's own node.
    engine::Ref<engine::Text> m_Text;
    // Appended to the level's key when the language has a line under the longer key, so that a
    // scene can tell keyboard players about keys and touch players about the joystick ("_keys"
    // makes "tutorial_move" read "tutorial_move_keys"); only while the player last played with
    // keys, not fingers, and the line follows a change of the two. Empty: the level's key.
    std::string inputKeySuffix;

    // Activates m_Text's node and sets its text to the translation of the current level's
    // tutorial key. Throws Localization::Exceptions::NoKeyFound, leaving the text as it was,
    // when the language lacks the key, and NoInstance without a LanguageManager.
    void Show();
    // Deactivates m_Text's node.
    void Hide();

  protected:
    void OnEnable() override;
    void Update() override;

  private:
    // The current level's key, with inputKeySuffix when the language has that line; empty
    // when there is no level in play or it has no key.
    std::string TutorialKey() const;
    // Show with the key already looked up; nothing for an empty key.
    void ShowKey(const std::string& key);

    // The input the shown line was chosen for; a change of it shows the other line.
    engine::Input::Kind m_shownFor = engine::Input::Kind::Keys;
};
