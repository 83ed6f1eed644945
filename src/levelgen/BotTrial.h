#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "board/LevelController.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "session/GameplaySession.h"

namespace engine {
class Engine;
}  // namespace engine

class PlayerController;
class RabbitBot;

// A level played by the RabbitBot out of sight: on an engine of its own (engine::Engine::Nested)
// that holds only what play needs (GameScene::BuildPlayOnly), never drawn, in fixed frames and
// on a random sequence of its own, a few frames at a time, so that a game can prove a level
// winnable between frames of its own and get the same verdict whatever it did before. For each
// turn the game's class-wide state (the running engine, the game clock's values, the random
// sequence, the listeners of the session's counters) is set aside, and put back after it. The
// clock runs from the first frame, as after the countdown.
class BotTrial final {
  public:
    static constexpr float kFrameSeconds = 1.0F / 60.0F;

    struct Outcome {
        bool won = false;
        bool caught = false;
        // Seconds left over the clock's full scale when the last treasure was counted.
        float shareLeft = 0.0F;
        // Seconds on the clock then.
        float secondsLeft = 0.0F;
        // Seconds of play until the end.
        float secondsPlayed = 0.0F;
    };

    // Sets the level up. Throws LevelLoader::LoadError for a level the loader would refuse.
    BotTrial(const LevelController::Level& level, std::uint32_t randomSeed);
    ~BotTrial();
    BotTrial(const BotTrial&) = delete;
    BotTrial& operator=(const BotTrial&) = delete;

    // Plays up to frames more frames; the outcome once the level is won, the rabbit caught or
    // the clock run out (and from then on), else none.
    std::optional<Outcome> Advance(int frames);
    // The whole trial at once.
    static Outcome Play(const LevelController::Level& level, std::uint32_t randomSeed);

  private:
    class Turn;
    using StatListeners = decltype(GameplaySession::OnStatModified);

    void SetUp(const LevelController::Level& level);
    // One frame; true once the level has ended.
    bool Frame();

    // Declared first, so that it outlives the engine whose teardown may draw from it.
    std::unique_ptr<engine::Random::Sequence> m_random;
    std::unique_ptr<engine::Engine> m_engine;
    std::unique_ptr<RabbitBot> m_bot;
    // Who hears the trial's counters while it runs: its own scene's, none of the game's.
    StatListeners m_statListeners;
    engine::Ref<PlayerController> m_player;
    engine::Ref<GameplaySession> m_session;
    Outcome m_progress;
    std::optional<Outcome> m_outcome;
    // Frames left before a trial that never ends is called off as lost.
    int m_framesLeft = 0;
};
