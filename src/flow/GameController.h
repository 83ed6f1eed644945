#pragma once

#include <cstdint>
#include <optional>

#include "board/LevelController.h"
#include "engine/Event.h"
#include "engine/GameServices.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Vector2Int.h"
#include "flow/DailyChallenge.h"
#include "flow/MenuController.h"
#include "screens/TimeContinuer.h"
#include "services/LevelRecord.h"
#include "session/EndGameReason.h"

namespace engine {
class AdsSdk;
}  // namespace engine

class Countdown;
class EndScreen;
class GameplayController;
class GameplaySession;
class LevelSelect;

// The top of the game flow: starts the game on the main menu, follows screen changes and the
// back key, starts, restarts, pauses and quits levels, owns the game's time scale, ends an
// attempt once, turns a win into progress and continues a lost attempt.
//
// Start-up (at Start): listens to the menu controller, shows the main menu, listens to the level
// map's choice, hides the board, then signs in to the game-services platform.
//
// While the advert service shows an advert, play is held (UpdateManager::Hold): the clock,
// wolves, the rabbit (which takes no input) and flying items stand still, and the advert has
// the keys. When it closes, play is where the advert left it: on the gameplay screen (a reward
// continued the level) the countdown starts again before the clock runs.
class GameController final : public TimeContinuer {
  public:
    using MenuID = MenuController::MenuID;

    // Seconds of engine time between a catch and the end screen, in which play stands frozen and
    // the wolf is seen to pounce (Enemy::POUNCE_DURATION and a frame or two).
    static constexpr float CATCH_PAUSE = 0.35F;

    GameController() = default;
    GameController(const GameController&) = delete;
    GameController& operator=(const GameController&) = delete;

    // Scene settings
    std::int32_t m_TargetFPS = 60;
    engine::Ref<MenuController> m_menuController;
    engine::Ref<LevelSelect> m_levelSelect;
    engine::Ref<GameplayController> m_gameplayController;
    engine::Ref<GameplaySession> m_gameplaySession;
    engine::Ref<EndScreen> m_endScreen;
    engine::Ref<Countdown> m_countdown;
    // Seconds bought by one gold carrot when a timed-out level is continued.
    std::int32_t m_secondsPerGoldCarrot = 3;
    // Raised by ToLastLevelPlayed once the level map is open.
    engine::Event<> OnNextLevelSelect;

    // Navigation and play; the screens' buttons call these.
    void ToMainMenu();
    void ToDifficultySelect();
    void ToDifficultySelectNoHistory();
    void ToLevelSelect();
    void ToLevelSelectNoHistory();
    void ToLastLevelPlayed();
    void ToBuyCarrots();
    void ToSettings();
    // Records the level as last played, builds its board and starts the countdown and the
    // session. Throws std::out_of_range for ids outside the packs (after recording them); a
    // level of the packs that the loader cannot load (no file, or one it refuses) is logged in
    // one line at error level after it was recorded, and the menus stay.
    void StartLevel(int difficultyID, int levelID);
    // The main menu's Daily entry: asks the scene's DailySource for today's level and starts it
    // as soon as it is ready (the same frame when it already is); meanwhile the menus stay and
    // IsPreparingDaily holds. Logged at error level when the scene has no source.
    void ToDaily();
    // Starts a daily level as StartLevel starts a level of the packs; a win records the daily's
    // best and streak (DailyRecords) instead of progress.
    void StartDaily(const DailyChallenge& daily);
    void Restart();
    void Pause();
    void Resume();
    void PauseTime();
    void QuitGame();
    void ShowLeaderboard();
    void ShowAchievements();

    // The end of an attempt: listeners of the session's OnGameWon and OnGameOver and of the
    // rabbit's OnCaught. Only the first of an attempt counts; a catch shows the end screen
    // CATCH_PAUSE seconds later.
    void GameOverWon();
    void GameOverWolf();
    void GameOverTime();
    // Ends the attempt, then shows the end screen after delay seconds of engine time (at the
    // earliest the next frame), during which the game's time stands still.
    void GameOver(EndGameReason reason, float delay);
    void ContinueAfteWolf();
    // Spends carrotsToUse gold carrots (refused, with an error logged, when fewer are held or
    // the amount is not positive) for m_secondsPerGoldCarrot seconds each, then plays on.
    void ContinueAfterTime(int carrotsToUse) override;
    // Resumes an ended attempt after the countdown; counters and clock keep their values.
    void Continue(bool resetPlayerPos);

    bool IsGameOver() const { return m_gameOver; }
    bool IsHeldForAdvert() const { return m_heldForAdvert; }
    engine::Vector2Int CurrentLevelIndex() const { return m_currentLevel; }
    bool IsPreparingDaily() const { return m_dailyWanted; }
    // The daily level being played, or null during a level of the packs.
    const DailyChallenge* PlayingDaily() const { return m_daily ? &*m_daily : nullptr; }
    // The day's best was beaten by the daily win that ended the attempt.
    bool DailyNewBest() const { return m_dailyNewBest; }

  protected:
    void Awake() override;
    void Start() override;
    // The pause key during play, and the pause screen again after it.
    void Update() override;
    void OnDestroy() override;

  private:
    void Init();
    void Load();
    void ConnectGameServices();
    void ProcessNewMenu(MenuID id);
    // A window that loses its focus during play opens the pause screen.
    void OnFocusChanged(bool focused);
    void MenuBack(MenuID id);
    void OnAdvertShown();
    void OnAdvertHidden();
    // Keyboard and gamepad move the menu focus except during play, where they steer.
    void ApplyNavigation(MenuID id);
    void SetBoardInput(bool enabled);
    void SetMenu(MenuID id, bool addToHistory);
    void OpenLevelSelect(bool addToHistory);
    void FocusCurrentLevel();
    void EndGame(float delay, EndGameReason reason);
    engine::Routine EndRoutine(float delay, EndGameReason reason);
    void ProcessLevelProgessions();
    // Keeps the won attempt's time and stars as the level's record when they beat it, and
    // remembers what the end screen is to show of them.
    void RecordWin();
    // As RecordWin, for the daily level: its day's best and the streak (DailyRecords).
    void RecordDailyWin();
    void PrepareDaily();
    void ProcessLeaderboards();
    void FinishedAPack();
    // The platform's ids with titles in the language of the moment (the packs as the pack
    // screen names them), given again before its views open so that they read as the game does.
    void ConfigureGameServices(engine::GameServices& services) const;
    // Reports to the game-services platform; their results never matter to the flow.
    void ReportTreasures();
    void ReportAchievement(const char* achievement, double percent);
    // The level controller of the board side and one of its packs; null when missing.
    const LevelController* Levels() const;
    const LevelController::LevelPack* Pack(int pack) const;
    int PacksCount() const;
    int LevelsInPack(int pack) const;

    engine::Vector2Int m_currentLevel{0, 0};
    // The last win, as the end screen shows it: none until a level is won.
    struct WinShown {
        LevelRecord win;
        LevelRecord best;
        bool newBest = false;
    };
    std::optional<WinShown> m_win;
    std::optional<DailyChallenge> m_daily;
    bool m_dailyWanted = false;
    bool m_dailyNewBest = false;
    bool m_gameOver = false;
    // At most one pack-finished greeting waits for the next map opening.
    bool m_packFinishedPending = false;
    engine::Ref<engine::AdsSdk> m_ads;
    bool m_heldForAdvert = false;
};
