/*
 * Shows the current level's tutorial line, worded for the kind of input last used. TutorialKey
 * picks the key and returns an empty one when there is nothing to show; OnEnable then hides the
 * message, while ShowKey ignores such a key. Update rewrites the line when the input kind changes.
 */
#include "screens/TutorialMessage.h"

#include <string>
#include <utility>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/SceneInstance.h"
#include "engine/Text.h"
#include "screens/LevelInPlay.h"
#include "services/LanguageManager.h"

void TutorialMessage::OnEnable() {
    const std::string key = TutorialKey();
    if (key.empty()) {
        Hide();
    } else {
        ShowKey(key);
    }
}

void TutorialMessage::Update() {
    const engine::Input::Kind kind = GetEngine().GetInput().LastKind();
    const engine::Text* text = m_Text.Get();
    // Testing the text's own active flag keeps a message closed by Hide from coming back on a
    // change of input.
    if (kind == m_shownFor || text == nullptr || !text->GetNode().ActiveSelf()) {
        return;
    }
    ShowKey(TutorialKey());
}

void TutorialMessage::Show() {
    ShowKey(TutorialKey());
}

void TutorialMessage::ShowKey(const std::string& key) {
    engine::Text* text = m_Text.Get();
    if (text == nullptr || key.empty()) {
        return;
    }
    // Translated before anything changes, so that a missing line leaves the message as it was.
    std::string translation = Localization::LanguageManager::Get(key);
    text->GetNode().SetActive(true);
    text->text = std::move(translation);
    // Recorded only once a line is up; after an early return the old kind stays and Update tries
    // again.
    m_shownFor = GetEngine().GetInput().LastKind();
}

void TutorialMessage::Hide() {
    if (engine::Text* text = m_Text.Get()) {
        text->GetNode().SetActive(false);
    }
}

std::string TutorialMessage::TutorialKey() const {
    const LevelInPlay* game = engine::SceneInstance<LevelInPlay>::Find(
        engine::WhenMissing::LogError, "TutorialMessage found no level in play");
    const LevelController::Level* level = game != nullptr ? game->CurrentLevel() : nullptr;
    if (level == nullptr || !level->TutorialTextKey().has_value()) {
        return {};
    }
    const std::string& key = *level->TutorialTextKey();
    if (key.empty() || inputKeySuffix.empty() ||
        GetEngine().GetInput().LastKind() == engine::Input::Kind::Touch) {
        return key;
    }
    const Localization::LanguageManager* languages = Localization::LanguageManager::Instance();
    // With key "jump" and suffix "_pad", "jump_pad" is used only if the language has that entry;
    // otherwise "jump" serves.
    if (languages != nullptr && languages->Fields().contains(key + inputKeySuffix)) {
        return key + inputKeySuffix;
    }
    return key;
}
