/*
 * Checks what the player is told, and what reaches the disk, when the preference file cannot be
 * written. One test has the file held before the game starts, the other takes SQLite's write lock
 * during a level. Both change values while the file is blocked, run frames so that the store can
 * try to save, and look for the notice. After the release they read the file back through a
 * separate store.
 */
#include "scene/SaveFailureNotice.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <memory>

#include "common/TextLookup.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/TempFolder.h"
#include "engine/Text.h"
#include "scene/GameScene.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "services/GameStats.h"
#include "services/PopupFactory.h"
#include "services/PopupMessagePositiveAction.h"
#include "services/PopupMessagePositiveNegativeAction.h"
#include "services/SaveManager.h"
#include "session/GameplaySession.h"
#include "support/HeldStore.h"
#include "support/ShippedGame.h"

namespace {

using engine::PreferenceStore;

class SaveFailureNoticeTest : public testing_support::ShippedGame {
  protected:
    // Has to run before the game is built, so that the game reads its saved values from this file.
    void UseStoreFile() { engine.UsePreferenceStore(std::make_unique<PreferenceStore>(m_file)); }

    // The notice on screen, or null when another popup (or none) is up.
    PopupMessagePositiveAction* Notice() {
        // A cast of null gives null, so no popup and a popup of another class leave the same way.
        // The title then tells the notice from other messages of this class.
        auto* popup =
            dynamic_cast<PopupMessagePositiveAction*>(PopupFactory::instance()->currentPopup());
        if (popup == nullptr || popup->titleHolder->text != TextLookup::Get("save_failed_title")) {
            return nullptr;
        }
        return popup;
    }

    // Opens the file anew for each call, so it sees what has been written and not what the
    // engine's store still holds in memory.
    int StoredInt(std::string_view key) const {
        return PreferenceStore(m_file, PreferenceStore::Access::ReadOnly).GetInt(key);
    }

    // Declared before m_file, whose initialiser uses it.
    engine_test::TempFolder m_folder;
    std::filesystem::path m_file = m_folder / "preferences.db";
};

constexpr std::string_view kGoldKey = "#@$X2X@@Z@ZAA";

// A returning player whose store another program keeps to itself from before the start.
TEST_F(SaveFailureNoticeTest, HeldStoreIsReadPlayedInMemoryToldOnceAndWrittenWhenReleased) {
    {
        // The inner block ends this store's life before the holder claims the file.
        PreferenceStore earlier(m_file);
        earlier.SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
        earlier.SetInt(kGoldKey, SaveManager::encrypt(7));
    }
    testing_support::ExclusivelyHeldStore holder(m_file);
    UseStoreFile();
    GameScene::Build(engine.GetScene(), std::nullopt);
    Frames(2);

    // Not a throw-away run: the privacy answer and the balance are the player's own.
    EXPECT_EQ(GameStats::CarrotsGold(), 7);
    EXPECT_FALSE(GDPR::GDPRConsentPanel::Instance()->PopUp()->ActiveInHierarchy());
    PopupMessagePositiveAction* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->messageHolder->text, TextLookup::Get("save_failed_message"));
    EXPECT_EQ(dynamic_cast<PopupMessagePositiveNegativeAction*>(notice), nullptr)
        << "a notice offers one button";
    ASSERT_TRUE(notice->positiveActionButton->GetNode().ActiveInHierarchy());
    notice->positiveActionButton->Click();
    Frames(PreferenceStore::kCommitsBetweenReopens);
    EXPECT_EQ(Notice(), nullptr);

    // The new balance replaces the 7 in memory only, and has to stay pending until the holder lets
    // go.
    GameStats::SetCarrotsGold(9);
    Frames(PreferenceStore::kCommitsBetweenReopens);
    EXPECT_TRUE(engine.GetPreferences().HasPendingChanges());
    holder.Release();
    Frames(PreferenceStore::kCommitsBetweenReopens);
    EXPECT_FALSE(engine.GetPreferences().CannotSave());
    EXPECT_EQ(StoredInt(kGoldKey), SaveManager::encrypt(9));
    EXPECT_EQ(StoredInt(GDPR::GDPRConsentPanel::prefFirstTimeKey), 0);
}

// Another program takes the write lock during a level: the notice waits for the level to stop,
// comes once, and what was kept meanwhile is written once the lock goes.
TEST_F(SaveFailureNoticeTest, LockTakenDuringALevelIsToldAfterItAndOnlyOnce) {
    UseStoreFile();
    BuildGame(engine::Vector2Int(0, 0), kPastCountdown);
    auto* session = engine.GetScene().FindObjectOfType<GameplaySession>();
    ASSERT_TRUE(session->IsPlaying());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(m_file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, without waiting for a first write. A failed
    // ASSERT in here leaves only the lambda, not the test.
    auto lock = [other] {
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    };
    auto unlock = [other] { sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr); };
    // A new value each frame gives the store something to write each time, so failures can add up
    // to the reporting threshold; the callers go five frames beyond it.
    auto changeEveryFrame = [this](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            GameStats::SetMeatTotal(GameStats::MeatTotal() + 1);
            Frames(1);
        }
    };
    lock();
    changeEveryFrame(PreferenceStore::kFailedCommitsBeforeReport + 5);
    EXPECT_TRUE(engine.GetPreferences().CannotSave());
    EXPECT_EQ(Notice(), nullptr);

    session->StopPlaying();
    Frames(1);
    PopupMessagePositiveAction* notice = Notice();
    ASSERT_NE(notice, nullptr);
    notice->Hide();
    unlock();
    Frames(1);
    EXPECT_FALSE(engine.GetPreferences().CannotSave());
    // The last value set under the lock is the one that must arrive.
    EXPECT_EQ(SaveManager::decrypt(StoredInt("#@$X2542zzz@ZAA")), GameStats::MeatTotal());

    lock();
    changeEveryFrame(PreferenceStore::kFailedCommitsBeforeReport + 5);
    EXPECT_TRUE(engine.GetPreferences().CannotSave());
    // No level is running this time, so the missing notice shows that it is given once, not that
    // it is waiting.
    EXPECT_EQ(Notice(), nullptr);
    unlock();
    sqlite3_close(other);
}

}  // namespace
