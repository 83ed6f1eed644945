#pragma once

#include <filesystem>

#include "engine/PreferenceStore.h"
#include "services/GDPR/GDPRConsentPanel.h"

namespace e2e_test {

// Runs that drive the menus play as a returning player, who answered the privacy question on
// an earlier start: the first start's question would otherwise stand over the main menu.
inline void AnswerConsentBeforeTheRun(const std::filesystem::path& dataFolder) {
    engine::PreferenceStore store(dataFolder / "preferences.db");
    store.SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
    store.Commit();
}

}  // namespace e2e_test
