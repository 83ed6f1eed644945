/*
 * Handles a catch: trigger contact with the node tagged as the player leads to the sound, the
 * rabbit's Caught() and a virtual Stop(), which derived enemies extend.
 */
#include "actors/Enemy.h"

#include <stdexcept>

#include "actors/PlayerController.h"
#include "common/AudioController.h"
#include "common/SceneTags.h"
#include "engine/Collider2D.h"
#include "engine/Log.h"
#include "engine/Node.h"

void Enemy::Stop() {
    SetEnabled(false);
}

void Enemy::Continue() {
    SetEnabled(true);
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
    // The tagged node need not hold the controller itself, as its parents are searched too;
    // without one the enemy still stops.
    if (PlayerController* player = node.GetComponentInParent<PlayerController>()) {
        player->Caught();
    }
    Stop();
}
