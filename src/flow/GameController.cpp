/*
 * Drives the game between its screens and carries each attempt from start to end. StartLevel and
 * StartDaily build the board, show the gameplay screen and start the session; GameOver stops both,
 * records a win and leaves a routine to show the end screen. The OnMenuSet handler starts the
 * countdown or freezes time according to the screen. Three members tie this together: m_gameOver
 * marks an ended attempt, m_daily holds the daily being played, and m_currentLevel holds the pack
 * and level otherwise. A daily win goes to its own records and unlocks nothing.
 */
#include "flow/GameController.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "actors/PlayerController.h"
#include "actors/PlayerInput.h"
#include "board/LevelController.h"
#include "board/LevelLoader.h"
#include "common/MeadowdashUtils.h"
#include "common/TextLookup.h"
#include "common/UpdateManager.h"
#include "engine/AdsSdk.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/GameServices.h"
#include "engine/Input.h"
#include "engine/InputAction.h"
#include "engine/KeyBindings.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SceneInstance.h"
#include "flow/DailySource.h"
#include "flow/GameplayController.h"
#include "screens/ButtonLevelSelect.h"
#include "screens/Countdown.h"
#include "screens/EndScreen.h"
#include "screens/LevelSelect.h"
#include "services/DailyRecords.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "services/GameServicesIds.h"
#include "services/GameStats.h"
#include "services/PopupFactory.h"
#include "services/SocialSystem.h"
#include "session/GameplaySession.h"
#include "session/StarRating.h"

void GameController::Awake() {
    GetEngine().GetTime().SetTargetFrameRate(m_TargetFPS);
}

void GameController::Start() {
    // Init connects the menu handlers before Load sets the first menu, so that ProcessNewMenu can
    // hear of that one too.
    Init();
    Load();
    ConnectGameServices();
}

void GameController::OnDestroy() {
    // Takes off the handlers that Init and Load added to other objects, which would otherwise
    // still refer to this controller after it is gone.
    GetEngine().GetApplication().OnFocusChanged.Remove(this, &GameController::OnFocusChanged);
    if (engine::AdsSdk* ads = m_ads.Get()) {
        ads->onAdvertShown.Remove(this, &GameController::OnAdvertShown);
        ads->onAdvertHidden.Remove(this, &GameController::OnAdvertHidden);
    }
    // The hidden handler has just been removed, so a hold taken for an advert still on screen has
    // to be released here.
    if (m_heldForAdvert) {
        UpdateManager::Hold(false);
    }
    if (MenuController* menus = m_menuController.Get()) {
        menus->OnBack.Remove(this, &GameController::MenuBack);
        menus->OnMenuSet.Remove(this, &GameController::ProcessNewMenu);
    }
    if (LevelSelect* map = m_levelSelect.Get()) {
        map->OnLevelSelect.Remove(this, &GameController::StartLevel);
    }
}

void GameController::Init() {
    if (MenuController* menus = m_menuController.Get()) {
        menus->OnBack.Add(this, &GameController::MenuBack);
        menus->OnMenuSet.Add(this, &GameController::ProcessNewMenu);
    }
    GetEngine().GetApplication().OnFocusChanged.Add(this, &GameController::OnFocusChanged);
    // Kept as a Ref so that OnDestroy takes the handlers off the same component they were added
    // to.
    m_ads = engine::SceneInstance<engine::AdsSdk>::Find();
    if (engine::AdsSdk* ads = m_ads.Get()) {
        ads->onAdvertShown.Add(this, &GameController::OnAdvertShown);
        ads->onAdvertHidden.Add(this, &GameController::OnAdvertHidden);
    }
}

void GameController::OnAdvertShown() {
    // A repeated notice is ignored, so each hold is matched by one release in OnAdvertHidden or
    // OnDestroy.
    if (m_heldForAdvert) {
        return;
    }
    m_heldForAdvert = true;
    UpdateManager::Hold(true);
    SetBoardInput(false);
}

void GameController::OnAdvertHidden() {
    if (!m_heldForAdvert) {
        return;
    }
    // Cleared before ApplyNavigation is called below, which returns without doing anything while
    // the flag is set.
    m_heldForAdvert = false;
    UpdateManager::Hold(false);
    SetBoardInput(true);
    const MenuController* menus = m_menuController.Get();
    if (menus == nullptr) {
        return;
    }
    ApplyNavigation(menus->CurrentMenu());
    // The countdown may have run out unseen behind the advert: the player gets it again.
    if (Countdown* countdown = m_countdown.Get();
        countdown != nullptr && menus->CurrentMenu() == MenuID::Gameplay) {
        countdown->StartCountdown();
    }
}

void GameController::ApplyNavigation(MenuID id) {
    // An advert on screen decides for itself and gives the setting back when it closes.
    if (m_heldForAdvert) {
        return;
    }
    if (auto* events = engine::SceneInstance<engine::EventSystem>::Find()) {
        events->navigationEnabled = id != MenuID::Gameplay;
    }
}

void GameController::SetBoardInput(bool enabled) {
    const GameplayController* gameplay = m_gameplayController.Get();
    const PlayerController* player =
        gameplay != nullptr ? gameplay->m_playerController.Get() : nullptr;
    // Any missing link, whether the gameplay controller, its player or the player's input
    // component, makes this a no-op.
    if (auto* input = player != nullptr ? player->GetComponent<PlayerInput>() : nullptr) {
        input->SetEnabled(enabled);
    }
}

void GameController::Update() {
    // Moves a requested daily on by one step per frame until it starts or the request is dropped.
    if (m_dailyWanted) {
        PrepareDaily();
    }
    const MenuController* menus = m_menuController.Get();
    // The pause key toggles between the gameplay and pause screens; on other screens, and while an
    // advert holds the game, it does nothing.
    if (menus == nullptr || m_heldForAdvert ||
        !GetEngine().GetInput().GetActionDown(engine::InputAction::Pause)) {
        return;
    }
    if (menus->CurrentMenu() == MenuID::Gameplay) {
        Pause();
    } else if (menus->CurrentMenu() == MenuID::Pause) {
        Resume();
    }
}

void GameController::OnFocusChanged(bool focused) {
    const MenuController* menus = m_menuController.Get();
    // Losing focus pauses play, but gaining it back does not resume: the player has to leave the
    // pause screen.
    if (!focused && menus != nullptr && menus->CurrentMenu() == MenuID::Gameplay) {
        Pause();
    }
}

void GameController::Load() {
    SetMenu(MenuID::Main, true);
    if (LevelSelect* map = m_levelSelect.Get()) {
        map->OnLevelSelect.Add(this, &GameController::StartLevel);
    }
    if (GameplayController* gameplay = m_gameplayController.Get()) {
        gameplay->Show(false);
    }
}

void GameController::ConnectGameServices() {
    engine::GameServices* services = engine::SceneInstance<engine::GameServices>::Find();
    if (services == nullptr) {
        return;
    }
    ConfigureGameServices(*services);
    // A failed sign-in changes nothing: play goes on and later reports fail inside the service.
    engine::Ref<engine::GameServices> service = services;
    services->Authenticate([service](bool success) {
        if (success && service) {
            service->SetNoticePosition(engine::GameServices::NoticePosition::Top);
        }
    });
}

void GameController::ConfigureGameServices(engine::GameServices& services) const {
    std::vector<std::string> packNames;
    // Without a level controller the list of names stays empty and the services are initialized
    // all the same.
    if (const LevelController* levels = Levels()) {
        for (const LevelController::LevelPack& pack : levels->Packs()) {
            packNames.push_back(pack.Name());
        }
    }
    services.Initialize(GameServicesIds::DefaultConfiguration(packNames));
    services.SetDebugLogging(true);
}

void GameController::ShowLeaderboard() {
    if (auto* services = engine::SceneInstance<engine::GameServices>::Find()) {
        ConfigureGameServices(*services);
        services->ShowLeaderboard();
    }
}

void GameController::ShowAchievements() {
    if (auto* services = engine::SceneInstance<engine::GameServices>::Find()) {
        ConfigureGameServices(*services);
        services->ShowAchievements();
    }
}

void GameController::ReportTreasures() {
    if (auto* services = engine::SceneInstance<engine::GameServices>::Find()) {
        services->ReportScore(GameServicesIds::leaderboard_most_treasures_collected,
                              GameStats::TreasuresTotal(), nullptr);
    }
}

void GameController::ReportAchievement(const char* achievement, double percent) {
    if (auto* services = engine::SceneInstance<engine::GameServices>::Find()) {
        // An unlock notice reads the title given last.
        ConfigureGameServices(*services);
        services->ReportProgress(achievement, percent, nullptr);
    }
}

void GameController::ProcessNewMenu(MenuID id) {
    // During play the arrows steer the rabbit; on every other screen they move the focus.
    ApplyNavigation(id);
    switch (id) {
        case MenuID::Gameplay:
            // Runs whenever the gameplay screen is set, so the player gets a countdown after a
            // pause or a continue as well as at the start of a level.
            if (Countdown* countdown = m_countdown.Get()) {
                countdown->StartCountdown();
            }
            break;
        case MenuID::End:
        case MenuID::Pause:
        case MenuID::BuyCarrots:
            // StartLevel and StartDaily set the scale back to 1 before they build a board; Resume
            // does not touch it itself.
            PauseTime();
            break;
        default:
            break;
    }
}

namespace {

// The platform's own views are drawn over everything: the advert first, then the leaderboard and
// achievement views.
bool PlatformViewTakesBack() {
    // An advert that takes the key ends the search here, so an open services view beneath it stays
    // open.
    if (auto* ads = engine::SceneInstance<engine::AdsSdk>::Find();
        ads != nullptr && ads->OnBackKey()) {
        return true;
    }
    auto* services = engine::SceneInstance<engine::GameServices>::Find();
    return services != nullptr && services->CloseOpenView();
}

bool PopupTakesBack() {
    auto* popups = engine::SceneInstance<PopupFactory>::Find();
    return popups != nullptr && popups->HideTopmost();
}

// The rate question is only put away, never answered, by the back key.
bool RatePanelTakesBack() {
    auto* social = QuillmoorSocial::SocialSystem::Instance();
    const engine::Node* rate = social != nullptr ? social->rateCanvasAndroid.Get() : nullptr;
    // A panel that exists but is hidden must not swallow the key.
    if (rate == nullptr || !rate->ActiveInHierarchy()) {
        return false;
    }
    social->CloseRatePanel();
    return true;
}

bool ConsentTakesBack() {
    auto* consent = GDPR::GDPRConsentPanel::Instance();
    return consent != nullptr && consent->OnBackKey();
}

bool KeyCaptureTakesBack() {
    engine::KeyBindings& bindings = engine::Engine::Instance().GetKeyBindings();
    if (!bindings.Capturing()) {
        return false;
    }
    bindings.CancelCapture();
    return true;
}

// What the back key goes to, topmost first; the screen shown gets it only when none of these
// takes it.
constexpr std::array<bool (*)(), 5> kBackKeyClaimants = {PlatformViewTakesBack, PopupTakesBack,
                                                         RatePanelTakesBack, ConsentTakesBack,
                                                         KeyCaptureTakesBack};

}  // namespace

void GameController::MenuBack(MenuID id) {
    // The back key belongs to the topmost thing on screen: one press, one thing closed.
    for (const auto claimant : kBackKeyClaimants) {
        // A claimant that returns true has already closed its own thing, so asking the next one as
        // well would close two with one press.
        if (claimant()) {
            return;
        }
    }
    switch (id) {
        case MenuID::Main:
            GetEngine().GetApplication().Quit();
            break;
        case MenuID::DifficultySelect:
        case MenuID::LevelSelect:
        case MenuID::BuyCarrots:
        case MenuID::Settings:
            if (MenuController* menus = m_menuController.Get()) {
                menus->Back();
            }
            break;
        case MenuID::Gameplay:
            Pause();
            break;
        case MenuID::End:
        case MenuID::Pause:
            // Back from these screens gives up the attempt and goes to the main menu instead of
            // stepping through the menu history.
            QuitGame();
            break;
    }
}

void GameController::SetMenu(MenuID id, bool addToHistory) {
    if (MenuController* menus = m_menuController.Get()) {
        menus->SetMenu(id, addToHistory);
    }
}

void GameController::ToMainMenu() {
    SetMenu(MenuID::Main, true);
}

void GameController::ToDifficultySelect() {
    SetMenu(MenuID::DifficultySelect, true);
}

void GameController::ToDifficultySelectNoHistory() {
    SetMenu(MenuID::DifficultySelect, false);
}

void GameController::ToLevelSelect() {
    OpenLevelSelect(true);
}

void GameController::ToLevelSelectNoHistory() {
    OpenLevelSelect(false);
}

void GameController::OpenLevelSelect(bool addToHistory) {
    if (LevelSelect* map = m_levelSelect.Get()) {
        // The map is filled before it is shown and before FocusCurrentLevel walks its buttons.
        map->Populate();
    }
    SetMenu(MenuID::LevelSelect, addToHistory);
    FocusCurrentLevel();
}

void GameController::FocusCurrentLevel() {
    LevelSelect* map = m_levelSelect.Get();
    auto* events = engine::SceneInstance<engine::EventSystem>::Find();
    if (map == nullptr || events == nullptr) {
        return;
    }
    // The keyboard starts on the level to play next: the pulsing one, else the rabbit's.
    engine::Button* next = nullptr;
    for (const engine::Ref<ButtonLevelSelect>& level : map->Buttons()) {
        // A pulsing button replaces whatever was found before it, while the rabbit's counts only
        // if nothing was found yet. With the rabbit on level 1 and level 2 pulsing, next is first
        // 1 and then 2; with level 0 pulsing, it stays 0.
        if (level &&
            (level->IsPulsing() || (next == nullptr && level->LevelID() == map->LevelID()))) {
            next = level->GetComponent<engine::Button>();
        }
    }
    if (next != nullptr) {
        events->SetFocus(next);
    }
}

void GameController::ToLastLevelPlayed() {
    // The daily has no next level: its way on is the menu it was opened from.
    if (m_daily) {
        QuitGame();
        return;
    }
    if (LevelSelect* map = m_levelSelect.Get()) {
        // The pack is chosen before ToLevelSelect populates the map.
        map->SelectDifficulty(GameStats::LastPackPlayed());
    }
    // The screens on the way are set with history, as if the player had walked from the main menu
    // to the map.
    SetMenu(MenuID::Main, true);
    SetMenu(MenuID::DifficultySelect, true);
    ToLevelSelect();
    // Raised last, with the map already set, because a pending FinishedAPack answers it with a
    // popup.
    OnNextLevelSelect();
}

void GameController::ToBuyCarrots() {
    SetMenu(MenuID::BuyCarrots, true);
}

void GameController::ToSettings() {
    SetMenu(MenuID::Settings, true);
}

void GameController::ToDaily() {
    // The flag makes Update carry on with the preparation; the call below takes the first step at
    // once, so a level that is already prepared starts without waiting a frame.
    m_dailyWanted = true;
    PrepareDaily();
}

void GameController::PrepareDaily() {
    DailySource* source = engine::SceneInstance<DailySource>::Find(
        engine::WhenMissing::LogError, "GameController found no DailySource in the scene");
    if (source == nullptr) {
        // Dropping the request keeps Update from looking again, and logging the same error, on
        // every frame.
        m_dailyWanted = false;
        return;
    }
    // Only from the main menu: a player who went elsewhere meanwhile has changed their mind.
    const MenuController* menus = m_menuController.Get();
    if (menus != nullptr && menus->CurrentMenu() != MenuID::Main) {
        m_dailyWanted = false;
        return;
    }
    // Null means the level is not ready yet: m_dailyWanted stays set and Update asks again next
    // frame.
    if (const DailyChallenge* daily = source->Prepare()) {
        m_dailyWanted = false;
        StartDaily(*daily);
    }
}

void GameController::StartDaily(const DailyChallenge& daily) {
    GameplayController* gameplay = m_gameplayController.Get();
    if (gameplay == nullptr) {
        engine::Log::Error("GameController has no GameplayController");
        return;
    }
    m_gameOver = false;
    m_daily = daily;
    // Puts the kNoPack pair in place of the pack and level, so that the level played before is not
    // taken for the current one during a daily.
    m_currentLevel = {LevelController::kNoPack.x, LevelController::kNoPack.y};
    UpdateManager::timeScale = 1.0F;
    try {
        gameplay->Play(daily.level);
    } catch (const LevelLoader::LoadError& error) {
        engine::Log::Error(error.what());
        // Left set, it would make Restart and the recording of a win treat the next attempt as
        // this daily.
        m_daily.reset();
        return;
    }
    SetMenu(MenuID::Gameplay, true);
    if (GameplaySession* session = m_gameplaySession.Get()) {
        session->StartPlaying(
            daily.level.GetObjectsCount(LevelController::GridObjectType::Treasure),
            daily.level.Time());
    }
}

void GameController::StartLevel(int difficultyID, int levelID) {
    // Ends daily mode: from here on Restart and the recording of a win go by m_currentLevel.
    m_daily.reset();
    m_gameOver = false;
    m_currentLevel = {difficultyID, levelID};
    // Stored before the board is built, so the level counts as last played even if its file then
    // fails to load.
    GameStats::SetLastLevelPlayed(difficultyID, levelID);
    GameStats::SetLastPackPlayed(difficultyID);
    GameplayController* gameplay = m_gameplayController.Get();
    if (gameplay == nullptr) {
        engine::Log::Error("GameController has no GameplayController");
        return;
    }
    // Checked before the board is touched, so that ids outside the packs (the map offers none)
    // fail on the range, not on the file that is missing as well.
    if (const LevelController* levels = gameplay->LevelController()) {
        // Only the range check matters, hence the dropped result. The call stands outside the try
        // block, so what it throws is not handled here as a LoadError.
        static_cast<void>(levels->LevelAt(difficultyID, levelID));
    }
    UpdateManager::timeScale = 1.0F;
    try {
        gameplay->Play(difficultyID, levelID);
    } catch (const LevelLoader::LoadError& error) {
        // A damaged level file costs the player that level, not the game: the map stays.
        engine::Log::Error(error.what());
        return;
    }
    // Reached only once the board is built; after a load error the current screen stays and no
    // session starts.
    SetMenu(MenuID::Gameplay, true);
    // The file's numbers, which the board was just built from.
    const LevelController::Level* level = gameplay->CurrentLevel();
    GameplaySession* session = m_gameplaySession.Get();
    if (session != nullptr && level != nullptr) {
        session->StartPlaying(level->GetObjectsCount(LevelController::GridObjectType::Treasure),
                              level->Time());
    }
}

void GameController::Restart() {
    SetMenu(MenuID::Gameplay, true);
    if (m_daily) {
        // StartDaily assigns m_daily from its argument and resets it when loading fails, so it
        // must be given a copy and not a reference into m_daily itself.
        const DailyChallenge daily = *m_daily;
        StartDaily(daily);
        return;
    }
    StartLevel(m_currentLevel.x, m_currentLevel.y);
}

void GameController::Pause() {
    // An ended attempt is on its way to the end screen: there is nothing to pause.
    if (m_gameOver) {
        return;
    }
    SetMenu(MenuID::Pause, true);
}

void GameController::Resume() {
    SetMenu(MenuID::Gameplay, true);
}

void GameController::PauseTime() {
    UpdateManager::timeScale = 0.0F;
}

void GameController::QuitGame() {
    if (GameplaySession* session = m_gameplaySession.Get()) {
        session->StopPlaying();
    }
    SetMenu(MenuID::Main, true);
    if (GameplayController* gameplay = m_gameplayController.Get()) {
        gameplay->Show(false);
    }
}

void GameController::GameOverWon() {
    GameOver(EndGameReason::Won, 0.0F);
}

// The end screen must not cut the catching wolf's pounce short.
static_assert(GameController::CATCH_PAUSE > Enemy::POUNCE_DURATION);

void GameController::GameOverWolf() {
    GameOver(EndGameReason::Wolf, CATCH_PAUSE);
}

void GameController::GameOverTime() {
    GameOver(EndGameReason::Time, 0.0F);
}

void GameController::GameOver(EndGameReason reason, float delay) {
    // The first reason stands: time running out during the pause after a catch cannot turn the
    // wolf's ending into another. StartLevel, StartDaily and Continue clear the flag.
    if (m_gameOver) {
        engine::Log::Info("Game is already over.");
        return;
    }
    // Reported for every ending, lost attempts included.
    ReportTreasures();
    if (GameplaySession* session = m_gameplaySession.Get()) {
        // Session and board are both stopped before EndGame reads the seconds left for a win's
        // record.
        session->StopPlaying();
    }
    if (GameplayController* gameplay = m_gameplayController.Get()) {
        gameplay->Stop();
    }
    EndGame(delay, reason);
}

void GameController::EndGame(float delay, EndGameReason reason) {
    m_gameOver = true;
    m_dailyNewBest = false;
    // The routine lets at least one frame pass before it reads m_win, so the win recorded below is
    // ready by then.
    StartRoutine("EndGame", EndRoutine(delay, reason));
    if (reason == EndGameReason::Won && m_daily) {
        RecordDailyWin();
    } else if (reason == EndGameReason::Won) {
        RecordWin();
        ProcessLevelProgessions();
    }
}

engine::Routine GameController::EndRoutine(float delay, EndGameReason reason) {
    // Platform time: the end screen comes even though the game's time is frozen. Frozen at once,
    // so that nothing moves on the board while the catch is seen.
    if (delay > 0.0F) {
        UpdateManager::timeScale = 0.0F;
    }
    float waited = 0.0F;
    // Waits first and tests afterwards, so even a delay of 0 lets one frame pass. With a delay of
    // 1 second and frames of 0.25 it ends after the fourth.
    do {
        co_await engine::NextFrame{};
        waited += GetEngine().GetTime().DeltaTime();
    } while (waited < delay);
    EndScreen* end = m_endScreen.Get();
    // Before the screen shows: its texts take their values as they become active.
    if (end != nullptr && reason == EndGameReason::Won && m_win) {
        end->SetWin(m_win->win, m_win->best, m_win->newBest);
    }
    SetMenu(MenuID::End, true);
    if (end != nullptr) {
        end->Show(reason);
    }
}

void GameController::ProcessLevelProgessions() {
    const int pack = m_currentLevel.x;
    const int level = m_currentLevel.y;
    const int frontier = GameStats::GetLastLevelUnlocked(pack);
    // Winning a level again below the frontier unlocks and reports nothing: with the frontier at
    // 4, a win on level 2 stops here.
    if (level < frontier) {
        return;
    }
    // Level ids count from 0, so in a pack of 20 the last level is 19.
    if (level + 1 == LevelsInPack(pack)) {
        // Unlocks the next pack once, however often the last level is won again.
        if (pack + 1 != PacksCount()) {
            GameStats::SetLastPackUnlocked(std::max(GameStats::LastPackUnlocked(), pack + 1));
        }
        // The last level can be won several times before the next level is asked for; the flag
        // keeps the handler from being added twice and the popup from showing twice.
        if (!m_packFinishedPending) {
            m_packFinishedPending = true;
            OnNextLevelSelect.Add(this, &GameController::FinishedAPack);
        }
    } else {
        // A win on the frontier moves it one level on: with level and frontier both 4, level 5
        // opens.
        GameStats::SetLastLevelUnlocked(pack, frontier + 1);
    }
    ProcessLeaderboards();
}

void GameController::RecordWin() {
    // Cleared first, so that an early return below leaves no older win for the end screen to show.
    m_win.reset();
    const LevelController::LevelPack* pack = Pack(m_currentLevel.x);
    const int levelID = m_currentLevel.y;
    if (pack == nullptr || levelID < 0 || levelID >= pack->LevelsCount() || !m_gameplaySession) {
        return;
    }
    const LevelController::Level& level = pack->Levels()[static_cast<std::size_t>(levelID)];
    const float seconds = std::max(0.0F, GameplaySession::SecondsLeft());
    // Over the level's own clock, as its thresholds were measured; carrots may take it past 1.
    const float share = level.Time() > 0.0F ? seconds / level.Time() : 1.0F;
    // Stars are judged on the uncapped share, while the stored one stops at 1: 72 seconds left on
    // a 60-second level give a share of 1.2 for the stars and 1 in the record.
    const LevelRecord win{LevelRecord::ShownSeconds(std::min(seconds, LevelRecord::kMaxSeconds)),
                          std::min(share, 1.0F), StarsFor(share, level.Stars())};
    // Recorded before the best is read back, so the best shown already takes this win into
    // account; the win itself stands in if no record is found.
    const bool newBest = GameStats::RecordWin(m_currentLevel.x, levelID, win);
    m_win =
        WinShown{win, GameStats::GetLevelRecord(m_currentLevel.x, levelID).value_or(win), newBest};
}

void GameController::RecordDailyWin() {
    const float seconds = std::max(0.0F, GameplaySession::SecondsLeft());
    // Over the level's own clock, as its thresholds were measured; carrots may take it past 1.
    const float start = m_daily->level.Time();
    const float share = start > 0.0F ? seconds / start : 1.0F;
    const LevelRecord win{LevelRecord::ShownSeconds(std::min(seconds, LevelRecord::kMaxSeconds)),
                          std::min(share, 1.0F), StarsFor(share, m_daily->stars)};
    // Filed under the day the level was made for, not the day on which the win happens to fall.
    m_dailyNewBest = DailyRecords::RecordWin(m_daily->day, win.secondsLeft, win.stars);
    LevelRecord best = win;
    if (const std::optional<DailyRecords::Best> kept = DailyRecords::BestOf(m_daily->day)) {
        best.secondsLeft = kept->secondsLeft;
        // The kept best has seconds and stars but no share, so the share is worked out again from
        // this level's clock: 30 seconds kept of 60 give 0.5.
        best.shareLeft = start > 0.0F ? std::min(kept->secondsLeft / start, 1.0F) : 1.0F;
        best.stars = kept->stars;
    }
    // The won panel shows the daily's time, stars and best as it shows a level's.
    m_win = WinShown{win, best, m_dailyNewBest};
}

void GameController::ProcessLeaderboards() {
    const int pack = m_currentLevel.x;
    static constexpr std::array<const char*, 3> kPackAchievements = {
        GameServicesIds::achievement_completed_easy_levels,
        GameServicesIds::achievement_completed_normal_levels,
        GameServicesIds::achievement_completed_hard_levels,
    };
    // Only the first three packs have an achievement; a win in another pack reports nothing.
    if (pack < 0 || pack >= static_cast<int>(kPackAchievements.size())) {
        return;
    }
    const char* achievement = kPackAchievements[static_cast<std::size_t>(pack)];
    const int levels = LevelsInPack(pack);
    // Measured from the first level to the last: in a pack of 21, level 10 gives 10 / 20, reported
    // as 50 percent, and level 20 gives 100. A pack of one level counts as complete, which avoids
    // dividing by zero.
    const double share = levels > 1 ? static_cast<double>(m_currentLevel.y) / (levels - 1) : 1.0;
    ReportAchievement(achievement, std::clamp(share * 100.0, 0.0, 100.0));
}

void GameController::FinishedAPack() {
    // Works once per finished pack: it takes itself off the event and clears the flag, so that a
    // later win of a last level can add it again.
    OnNextLevelSelect.Remove(this, &GameController::FinishedAPack);
    m_packFinishedPending = false;
    PopupFactory* popups = PopupFactory::instance();
    if (popups == nullptr) {
        return;
    }
    // The popup's action captures this copy, because m_currentLevel may have changed by the time
    // the player answers.
    const int pack = m_currentLevel.x;
    const LevelController::LevelPack* finished = Pack(pack);
    const std::string packName = finished != nullptr ? finished->Name() : std::string();
    auto info = std::make_shared<PopupFactory::PopupInfo>(
        PopupFactory::PopupType::MessagePositiveNegativeAction, TextLookup::Get("label_awesome"),
        MeadowdashUtils::ReplaceAll(TextLookup::Get("pack_finished"), "<string0>", packName),
        [this, pack] {
            ToDifficultySelectNoHistory();
            // Moves on to the next pack if there is one: with three packs, pack 1 leads to 2,
            // while pack 2 keeps the present choice. It has to come before the map is populated by
            // the call below.
            if (LevelSelect* map = m_levelSelect.Get(); map != nullptr && pack < PacksCount() - 1) {
                map->SelectDifficulty(pack + 1);
            }
            ToLevelSelectNoHistory();
        },
        nullptr);
    popups->CreatePopup(info);
}

void GameController::Continue(bool resetPlayerPos) {
    // Only an ended attempt can be continued; during play this does nothing.
    if (!m_gameOver) {
        return;
    }
    SetMenu(MenuID::Gameplay, true);
    if (GameplayController* gameplay = m_gameplayController.Get()) {
        gameplay->Continue(resetPlayerPos);
    }
    // Must be cleared before GameOverWon is called below, or GameOver would take that win for a
    // second ending and ignore it.
    m_gameOver = false;
    if (GameplaySession* session = m_gameplaySession.Get()) {
        session->ResumePlaying();
        // The last treasure may have been counted after the attempt ended; its win was
        // ignored then and no later treasure could bring it, so it counts now.
        if (session->TreasureTargetReached()) {
            GameOverWon();
        }
    }
}

void GameController::ContinueAfteWolf() {
    if (m_gameOver) {
        // Asks for the player's position to be reset, where running out of time passes false and
        // leaves it.
        Continue(true);
    }
}

void GameController::ContinueAfterTime(int carrotsToUse) {
    // Tested before anything is spent, so no carrots are lost when there is no ended attempt to
    // continue.
    if (!m_gameOver) {
        return;
    }
    engine::Log::Info("Continue with " + std::to_string(carrotsToUse) + " carrots.");
    // Spending what is not held would leave a negative balance behind.
    if (GameStats::CarrotsGold() < carrotsToUse || carrotsToUse < 1) {
        engine::Log::Error("You have less carrots than the amount you want to use to continue");
        return;
    }
    GameplaySession::ModifyStat(StatsType::CarrotGold, -carrotsToUse);
    // The seconds are added before Continue resumes the session, so that play does not restart on
    // a clock that has run out. At 10 seconds a carrot, 3 carrots would add 30.
    GameplaySession::ModifyStat(StatsType::Seconds, carrotsToUse * m_secondsPerGoldCarrot);
    Continue(false);
}

const LevelController* GameController::Levels() const {
    const GameplayController* gameplay = m_gameplayController.Get();
    return gameplay != nullptr ? gameplay->LevelController() : nullptr;
}

const LevelController::LevelPack* GameController::Pack(int pack) const {
    const LevelController* levels = Levels();
    // Every index outside the packs gives null, so callers need one test for a missing controller
    // and a bad index alike.
    if (levels == nullptr || pack < 0 || pack >= levels->PacksCount()) {
        return nullptr;
    }
    return &levels->Packs()[static_cast<std::size_t>(pack)];
}

int GameController::PacksCount() const {
    const LevelController* levels = Levels();
    return levels != nullptr ? levels->PacksCount() : 0;
}

int GameController::LevelsInPack(int pack) const {
    const LevelController::LevelPack* levels = Pack(pack);
    // An unknown pack counts as having 0 levels, so no valid level id is taken for its last one.
    return levels != nullptr ? levels->LevelsCount() : 0;
}
