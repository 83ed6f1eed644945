/*
 * Plays out a catch: the trigger handler sounds it, tells the player, disables the enemy and, if
 * the player was still active, starts a short leap as a routine. The handler stores the resting
 * position and scale first, since the routine animates around them. They are written back when the
 * leap ends or when Continue cuts it short.
 */
#include "actors/Enemy.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "actors/PlayerController.h"
#include "common/AudioController.h"
#include "common/SceneTags.h"
#include "engine/Collider2D.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/SpriteRenderer.h"

namespace {

// How far the pounce leaps towards the rabbit (world units, a cell being 1) and how much the
// enemy swells at its height.
constexpr float kPounceReach = 0.35F;
constexpr float kPounceSwell = 0.3F;

engine::Ref<Enemy>& LastCatch() {
    static engine::Ref<Enemy> last;
    return last;
}

}  // namespace

Enemy* Enemy::LastCatcher() {
    return LastCatch().Get();
}

std::shared_ptr<const engine::Sprite> Enemy::Portrait() const {
    if (portrait) {
        return portrait;
    }
    const auto* renderer = GetNode().GetComponentInChildren<engine::SpriteRenderer>(true);
    return renderer != nullptr ? renderer->sprite : nullptr;
}

void Enemy::Stop() {
    SetEnabled(false);
}

void Enemy::Continue() {
    SettlePounce();
    SetEnabled(true);
}

engine::Routine Enemy::Pounce(engine::Vector3 towards) {
    engine::Node& node = GetNode();
    const float distance = towards.Length();
    // Caps the leap at kPounceReach without dividing by zero: a distance of 2 gives a factor of
    // 0.175, a distance of 0.2 gives 1.
    const engine::Vector3 leap =
        distance > 0.0F ? towards * (std::min(kPounceReach, distance) / distance) : towards;
    float timer = 0.0F;
    while (timer < POUNCE_DURATION) {
        // Half a sine wave: 0 at the start, 1 at 0.15 s, back towards 0 at 0.3 s.
        const float bump = std::sin(std::numbers::pi_v<float> * timer / POUNCE_DURATION);
        node.SetPosition(m_pounceFrom + leap * bump);
        node.SetLocalScale(m_pounceScale * (1.0F + kPounceSwell * bump));
        co_await engine::NextFrame{};
        timer += GetEngine().GetTime().DeltaTime();
    }
    // The last pose set in the loop falls short of 0.3 s, so the exact resting values are restored
    // here.
    node.SetPosition(m_pounceFrom);
    node.SetLocalScale(m_pounceScale);
}

void Enemy::SettlePounce() {
    if (Pouncing()) {
        StopRoutine(kPounce);
        GetNode().SetPosition(m_pounceFrom);
        GetNode().SetLocalScale(m_pounceScale);
    }
}

std::string Enemy::Description() const {
    return GetNode().Name() + " (" + m_className + ")";
}

void Enemy::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Node& node = other.GetNode();
    if (!node.CompareTag(SceneTags::kPlayer)) {
        return;
    }
    // A scene without sounds must still lose the rabbit: the catch is what ends the attempt.
    try {
        AudioController::PlaySFX(sfxID);
    } catch (const std::runtime_error& error) {
        engine::Log::Warning(error.what());
    }
    PlayerController* player = node.GetComponentInParent<PlayerController>();
    // Read before Caught(), so it tells how the touch found the player.
    const bool catches = player != nullptr && player->Active();
    if (player != nullptr) {
        player->Caught();
    }
    // Virtual, so a wolf's hop ends here, before its position is stored as the resting place.
    Stop();
    if (catches) {
        LastCatch() = this;
        SettlePounce();
        m_pounceFrom = GetNode().Position();
        m_pounceScale = GetNode().LocalScale();
        StartRoutine(kPounce, Pounce(player->GetNode().Position() - m_pounceFrom));
    }
}
