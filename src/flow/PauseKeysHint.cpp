/*
 * Fills the two placeholders of a translated line with the labels of the keys bound at that
 * moment, each time the component is enabled. A key rebound while it stays enabled shows only
 * after the next enabling.
 */
#include "flow/PauseKeysHint.h"

#include "common/MeadowdashUtils.h"
#include "common/TextLookup.h"
#include "engine/Engine.h"
#include "engine/KeyBindings.h"
#include "flow/SettingsController.h"

void PauseKeysHint::OnEnable() {
    engine::Text* line = text.Get();
    if (line == nullptr) {
        return;
    }
    const engine::KeyBindings& bindings = GetEngine().GetKeyBindings();
    using Action = engine::KeyBindings::Action;
    std::string hint = TextLookup::Get(key);
    hint = MeadowdashUtils::ReplaceAll(
        hint, "<string0>", SettingsController::KeyLabel(bindings.KeyFor(Action::Pause)));
    line->text = MeadowdashUtils::ReplaceAll(
        hint, "<string1>", SettingsController::KeyLabel(bindings.KeyFor(Action::Back)));
}
