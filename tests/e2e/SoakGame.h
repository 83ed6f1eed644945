#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "common/UpdateManager.h"
#include "desktop/FramePacer.h"
#include "e2e/RandomPlayer.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/KeyBindings.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneInstance.h"
#include "engine/TempFolder.h"
#include "engine/Vector2Int.h"
#include "flow/GameController.h"
#include "flow/MenuController.h"
#include "levelgen/DailyLevelMaker.h"
#include "scene/GameScene.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "services/GameStats.h"

// Only a sanitized build links the sanitizer runtime, whose header is there either way.
#if defined(__SANITIZE_ADDRESS__)
#define MEADOWDASH_SOAK_DEATH_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MEADOWDASH_SOAK_DEATH_CALLBACK 1
#endif
#endif
#ifdef MEADOWDASH_SOAK_DEATH_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

namespace e2e_test {

// Error lines the game writes on purpose when a player presses at random; anything else at
// error level fails a soak. A line belongs here only when it is the game refusing a press by
// design, never when it shows a fault. Empty: no such line has come up under the soaks.
inline constexpr std::array<std::string_view, 0> kExpectedErrors{};

// Where a soak is, for the report a sanitizer prints when it stops the process.
struct SoakPosition {
    std::uint32_t seed = 0;
    long frame = -1;
};
inline SoakPosition& CurrentSoak() {
    static SoakPosition position;
    return position;
}

// The shipped game on a store kept in a file, played by a RandomPlayer under a log capture,
// with every outside effect recorded instead of done (the URL opener; the share bridge records
// already). After every frame it checks what must hold whatever is pressed; the first broken
// rule, or error line not in kExpectedErrors, fails the test with the seed and the frame.
// The day the soak's daily level is made for.
inline constexpr std::int64_t kSoakDay = 20820;

class SoakGame final {
  public:
    using MenuID = MenuController::MenuID;

    // MEADOWDASH_SOAK_SEED, when set to a number, is added to every case's seed: a way to try
    // other draws without editing the cases. The seed in use is printed either way.
    SoakGame(std::uint32_t seed, const RandomPlayer::Mix& mix)
        : m_seed(seed + ExtraSeed()), m_mix(mix) {
        m_previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data");
        CurrentSoak() = {m_seed, -1};
#ifdef MEADOWDASH_SOAK_DEATH_CALLBACK
        __sanitizer_set_death_callback(&ReportPosition);
#endif
        std::printf("soak seed %u\n", m_seed);
        engine::Random::Seed(m_seed);
    }
    ~SoakGame() {
        m_player.reset();
        m_engine.reset();
        engine::Resources::SetRoot(m_previousRoot);
        UpdateManager::ResetClock();
        CurrentSoak() = {};
    }
    SoakGame(const SoakGame&) = delete;
    SoakGame& operator=(const SoakGame&) = delete;

    // A fresh engine on the store the last one left, and the game built on it; a returning
    // player unless firstStart (who is asked the privacy question first).
    void Start(std::optional<engine::Vector2Int> level = {}, bool firstStart = false) {
        m_player.reset();
        m_engine.reset();
        UpdateManager::ResetClock();
        m_engine = std::make_unique<engine::Engine>();
        m_engine->UsePreferenceStore(
            std::make_unique<engine::PreferenceStore>(m_folder.Path() / "preferences.db"));
        m_engine->GetApplication().GetUrlOpener().SetLauncher(
            [this](const std::vector<std::string>&) {
                ++m_launches;
                return true;
            });
        if (!firstStart) {
            m_engine->GetPreferences().SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
        }
        GameScene::Build(m_engine->GetScene(), level);
        // As the front end places it, on a day fixed for the soak.
        m_engine->GetScene().Instantiate(DailyLevelMaker::Template(kSoakDay));
        m_player = std::make_unique<RandomPlayer>(*m_engine, m_seed, m_mix);
        m_game = m_engine->GetScene().FindObjectOfType<GameController>();
        m_menus = m_engine->GetScene().FindObjectOfType<MenuController>();
        Quiet(2);
    }

    // frames of random presses. Between them, whenever shown() has been false for patience
    // frames, reopen() brings the game back to the screen under test. False once a check has
    // failed.
    bool Soak(long frames, const std::function<bool()>& shown, const std::function<void()>& reopen,
              int patience = 60) {
        int away = 0;
        for (long i = 0; i < frames && !m_failed; ++i) {
            m_player->PlayFrame();
            Check();
            ++m_framesOn[static_cast<std::size_t>(Shown())];
            const bool there = shown();
            m_framesOnTarget += there ? 1 : 0;
            away = there ? 0 : away + 1;
            if (away > patience && !m_failed) {
                reopen();
                away = 0;
            }
        }
        PrintCoverage();
        return !m_failed;
    }

    // Frames with nothing pressed (the steps that bring the game to a screen), checked too.
    void Quiet(int frames) {
        for (int i = 0; i < frames && !m_failed; ++i) {
            m_player->Tick(FramePacer::kFixedStep);
            Check();
        }
    }

    // After a soak: a new run on what the last one saved starts without a word about the store,
    // reads back the progress, gold carrots and keys the last run held, and plays its first
    // seconds without an error.
    void ExpectSavedStateReadable() {
        const SavedState before = Saved();
        const std::size_t from = m_log.Entries().size();
        Start();
        Quiet(120);
        for (std::size_t i = from; i < m_log.Entries().size(); ++i) {
            EXPECT_EQ(m_log.Entries()[i].text.find("Preference store"), std::string::npos)
                << m_log.Entries()[i].text;
        }
        const SavedState after = Saved();
        EXPECT_EQ(after.values, before.values) << "gold, packs, then each pack's levels";
        EXPECT_EQ(after.keys, before.keys);
        EXPECT_GE(after.values[0], 0);
        for (int pack = 0; GameScene::HasLevel(pack, 0); ++pack) {
            const int unlocked = GameStats::GetLastLevelUnlocked(pack);
            EXPECT_TRUE(unlocked >= 0 && GameScene::HasLevel(pack, unlocked))
                << "pack " << pack << " unlocked up to " << unlocked;
        }
        ASSERT_NE(m_menus.Get(), nullptr);
        EXPECT_EQ(m_menus->CurrentMenu(), MenuID::Main);
    }

    engine::Engine& Engine() {
        return *m_engine;
    }
    GameController& Game() {
        return *m_game;
    }
    MenuController& Menus() {
        return *m_menus;
    }
    MenuID Shown() const {
        return m_menus->CurrentMenu();
    }
    int Launches() const {
        return m_launches;
    }

    // How many frames a case plays: shortFrames in the test command, MEADOWDASH_SOAK_FRAMES
    // (a number from 1 to 1,000,000) for a long run.
    static long Frames(long shortFrames) {
        const char* text = std::getenv("MEADOWDASH_SOAK_FRAMES");  // NOLINT(concurrency-mt-unsafe)
        if (text == nullptr) {
            return shortFrames;
        }
        const long frames = std::strtol(text, nullptr, 10);
        return frames >= 1 && frames <= kMostFrames ? frames : shortFrames;
    }

  private:
    static constexpr long kMostFrames = 1000000;

    struct SavedState {
        std::vector<int> values;
        std::vector<std::string> keys;
    };
    SavedState Saved() {
        SavedState state;
        state.values = {GameStats::CarrotsGold(), GameStats::LastPackUnlocked()};
        for (int pack = 0; GameScene::HasLevel(pack, 0); ++pack) {
            state.values.push_back(GameStats::GetLastLevelUnlocked(pack));
        }
        for (const auto action : engine::KeyBindings::kActions) {
            state.keys.push_back(m_engine->GetKeyBindings().KeyFor(action));
        }
        return state;
    }

    static std::uint32_t ExtraSeed() {
        const char* text = std::getenv("MEADOWDASH_SOAK_SEED");  // NOLINT(concurrency-mt-unsafe)
        return text == nullptr ? 0U : static_cast<std::uint32_t>(std::strtoul(text, nullptr, 10));
    }

    void Check() {
        ++m_frame;
        CurrentSoak().frame = m_frame;
        if (const std::string fault = Fault(); !fault.empty()) {
            m_failed = true;
            ADD_FAILURE() << "seed " << m_seed << ", frame " << m_frame << ": " << fault;
        }
    }

    std::string Fault() {
        const std::vector<engine::Log::Entry>& entries = m_log.Entries();
        for (; m_logRead < entries.size(); ++m_logRead) {
            const engine::Log::Entry& entry = entries[m_logRead];
            if (entry.level == engine::LogLevel::Error &&
                std::ranges::find(kExpectedErrors, entry.text) == kExpectedErrors.end()) {
                return "error logged: " + entry.text;
            }
        }
        if (m_menus.Get() == nullptr || m_game.Get() == nullptr) {
            return "the game's controllers are gone";
        }
        if (std::string screens = ScreensFault(); !screens.empty()) {
            return screens;
        }
        if (const MenuID shown = m_menus->CurrentMenu();
            (shown == MenuID::Pause || shown == MenuID::End || shown == MenuID::BuyCarrots) &&
            UpdateManager::timeScale != 0.0F) {
            return "play runs behind screen " + std::to_string(static_cast<int>(shown));
        }
        if (GameStats::CarrotsGold() < 0) {
            return "gold carrots below zero: " + std::to_string(GameStats::CarrotsGold());
        }
        return FocusFault();
    }

    // Exactly one of the game's screens is shown, the one the menu controller says; popups,
    // panels, views and adverts stand over it on canvases of their own.
    std::string ScreensFault() const {
        std::vector<int> shown;
        const auto& screens = m_menus->m_menus;
        for (std::size_t i = 0; i < screens.size(); ++i) {
            if (screens[i] && screens[i]->ActiveSelf()) {
                shown.push_back(static_cast<int>(i));
            }
        }
        if (shown.size() == 1 && shown[0] == static_cast<int>(m_menus->CurrentMenu())) {
            return {};
        }
        std::ostringstream text;
        text << "screens shown:";
        for (const int id : shown) {
            text << ' ' << id;
        }
        text << " while the current one is " << static_cast<int>(m_menus->CurrentMenu());
        return text.str();
    }

    // The marker is only ever drawn on a button that a press would reach, and no button stays
    // held down once the pointer has let go.
    std::string FocusFault() {
        const auto* events = engine::SceneInstance<engine::EventSystem>::Find();
        if (events == nullptr) {
            return {};
        }
        if (m_player->PointerReleased() && events->PressedButton() != nullptr) {
            return "a button stays held after the pointer let go: " +
                   events->PressedButton()->GetNode().Name();
        }
        if (!events->FocusVisible()) {
            return {};
        }
        const engine::Button* focused = events->FocusedButton();
        if (focused == nullptr || !focused->Interactable() ||
            !focused->GetNode().ActiveInHierarchy()) {
            return "the focus marker shows on a button that cannot be pressed";
        }
        return {};
    }

    // What the presses reached, so that a soak that stopped reaching anything shows.
    void PrintCoverage() const {
        std::printf("soak frames per screen:");
        for (std::size_t i = 0; i < m_framesOn.size(); ++i) {
            std::printf(" %zu=%ld", i, m_framesOn[i]);
        }
        int warnings = 0;
        for (const engine::Log::Entry& entry : m_log.Entries()) {
            warnings += entry.level == engine::LogLevel::Warning ? 1 : 0;
        }
        std::printf("; on the screen under test %ld; %d warnings, %d links opened\n",
                    m_framesOnTarget, warnings, m_launches);
    }

#ifdef MEADOWDASH_SOAK_DEATH_CALLBACK
    static void ReportPosition() {
        std::fprintf(stderr, "soak stopped: seed %u, frame %ld\n", CurrentSoak().seed,
                     CurrentSoak().frame);
    }
#endif

    std::uint32_t m_seed;
    RandomPlayer::Mix m_mix;
    engine_test::TempFolder m_folder;
    engine::Log::Capture m_log;
    std::size_t m_logRead = 0;
    std::filesystem::path m_previousRoot;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<RandomPlayer> m_player;
    engine::Ref<GameController> m_game;
    engine::Ref<MenuController> m_menus;
    long m_frame = 0;
    std::array<long, 8> m_framesOn{};
    long m_framesOnTarget = 0;
    int m_launches = 0;
    bool m_failed = false;
};

}  // namespace e2e_test
