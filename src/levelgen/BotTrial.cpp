/*
 * Runs a level to its end with the bot at the controls, in slices the caller sizes. The
 * constructor, Advance and the destructor each open a Turn before touching the nested engine, and
 * its end restores the game's shared state even when an exception leaves the scope. Frame collects
 * the result in m_progress; once it reports the end, Advance copies that to m_outcome, which no
 * longer changes.
 */
#include "levelgen/BotTrial.h"

#include <algorithm>
#include <utility>

#include "actors/CameraController.h"
#include "actors/PlayerController.h"
#include "common/UpdateManager.h"
#include "engine/Engine.h"
#include "levelgen/LevelMapReader.h"
#include "levelgen/RabbitBot.h"
#include "scene/GameScene.h"
#include "session/GameplaySession.h"

// The nested engine running, its random sequence drawing, its game clock ticking and its
// counters heard by no one of the game's (the game's counters would show the trial's, and its
// gold-carrot counter the nested engine's empty store); the game's state of all four comes back
// when the turn ends.
class BotTrial::Turn final {
  public:
    // The clock's values are saved in the initializers, before the body overwrites the time scale
    // and the hold.
    explicit Turn(BotTrial& trial)
        : m_engine(*trial.m_engine),
          m_random(*trial.m_random),
          m_listeners(trial.m_statListeners),
          m_deltaTime(UpdateManager::deltaTime),
          m_smoothDeltaTime(UpdateManager::smoothDeltaTime),
          m_timeScale(UpdateManager::timeScale),
          m_held(UpdateManager::IsHeld()) {
        // The swap parks the game's listeners in the trial and brings in the trial's own; the same
        // call in the destructor reverses it, so the trial's listeners last from turn to turn.
        GameplaySession::OnStatModified.Swap(m_listeners);
        // Nothing in the trial pauses or holds its play.
        UpdateManager::timeScale = 1.0F;
        UpdateManager::Hold(false);
    }

    ~Turn() {
        GameplaySession::OnStatModified.Swap(m_listeners);
        UpdateManager::Hold(m_held);
        UpdateManager::deltaTime = m_deltaTime;
        UpdateManager::smoothDeltaTime = m_smoothDeltaTime;
        UpdateManager::timeScale = m_timeScale;
    }

    Turn(const Turn&) = delete;
    Turn& operator=(const Turn&) = delete;

  private:
    engine::Engine::Inside m_engine;
    engine::Random::Sequence::Use m_random;
    StatListeners& m_listeners;
    float m_deltaTime;
    float m_smoothDeltaTime;
    float m_timeScale;
    bool m_held;
};

BotTrial::BotTrial(const LevelController::Level& level, std::uint32_t randomSeed)
    : m_random(std::make_unique<engine::Random::Sequence>(randomSeed)),
      m_engine(std::make_unique<engine::Engine>(engine::Engine::Nested{})) {
    // Past the longest clock a level may have, carrots and all, the trial is called off.
    m_framesLeft = static_cast<int>(2.0F * LevelMapReader::kMaxSeconds / kFrameSeconds);
    Turn turn(*this);
    SetUp(level);
}

// Teardown needs a Turn too, as it may draw random numbers. The bot goes before the engine it was
// built on.
BotTrial::~BotTrial() {
    Turn turn(*this);
    m_bot.reset();
    m_engine.reset();
}

void BotTrial::SetUp(const LevelController::Level& level) {
    const GameScene::PlayPieces pieces = GameScene::BuildPlayOnly(m_engine->GetScene());
    m_player = pieces.board.player;
    m_session = pieces.session;
    pieces.board.levels->SetLevel(level);
    if (PlayerController* player = m_player.Get()) {
        player->Reset();
        player->SetActive(true);
    }
    if (CameraController* camera = pieces.board.camera.Get()) {
        camera->Set();
    }
    if (GameplaySession* session = m_session.Get()) {
        session->StartPlaying(level.GetObjectsCount(LevelController::GridObjectType::Treasure),
                              level.Time());
    }
    m_bot = std::make_unique<RabbitBot>(*m_engine);
}

// A finished trial answers at once without opening a Turn. With frames at 0 or below nothing is
// played.
std::optional<BotTrial::Outcome> BotTrial::Advance(int frames) {
    if (m_outcome) {
        return m_outcome;
    }
    Turn turn(*this);
    for (int frame = 0; frame < frames; ++frame) {
        if (Frame()) {
            m_outcome = m_progress;
            break;
        }
    }
    return m_outcome;
}

// The bot steers before the tick, so its choice counts in the same frame. A win is tested before a
// catch, so a frame that brings both is a win. A trial that ends by the clock or the frame limit
// leaves won and caught false.
bool BotTrial::Frame() {
    m_bot->Steer();
    m_engine->Tick(kFrameSeconds);
    const PlayerController* player = m_player.Get();
    const GameplaySession* session = m_session.Get();
    if (player == nullptr || session == nullptr || --m_framesLeft <= 0) {
        return true;
    }
    if (session->TreasureTargetReached()) {
        m_progress.won = true;
        m_progress.secondsLeft = GameplaySession::SecondsLeft();
        // With 30 of 120 seconds left the share is 0.25.
        m_progress.shareLeft = m_progress.secondsLeft / GameplaySession::TotalSeconds();
        return true;
    }
    m_progress.secondsPlayed += kFrameSeconds;
    if (!player->Active()) {
        m_progress.caught = true;
        return true;
    }
    return !session->IsPlaying();
}

BotTrial::Outcome BotTrial::Play(const LevelController::Level& level, std::uint32_t randomSeed) {
    BotTrial trial(level, randomSeed);
    std::optional<Outcome> outcome;
    while (!outcome) {
        // 600 frames are ten seconds of play; the frame limit makes sure the loop ends.
        outcome = trial.Advance(600);
    }
    return *outcome;
}
