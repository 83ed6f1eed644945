/*
 * Add finds the scene's component and hands over to StartFlight, which picks a pool slot, works
 * out the start in screen space and launches a Flight routine. That routine moves the icon, hides
 * it, runs the callback and then animates the counter. Flights share the pool and the counters but
 * keep their own timers and copies of their settings, so several can overlap. Awake must have
 * built the pool and recorded the resting colours before anything is flown or restored.
 */
#include "screens/CollectableToUI.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "common/UpdateManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/SceneInstance.h"
#include "engine/Vector2.h"

void CollectableToUI::Add(StatsType type, const engine::Vector3& pos,
                          CollectableEvent onTargetReached) {
    engine::SceneInstance<CollectableToUI>::Require("No CollectableToUI in the scene")
        .StartFlight(type, pos, std::move(onTargetReached));
}

engine::Image* CollectableToUI::Displayer(int index) const {
    if (index < 0 || index >= DisplayersCount()) {
        return nullptr;
    }
    return m_displayers[static_cast<std::size_t>(index)].Get();
}

void CollectableToUI::Awake() {
    CreateDisplayers();
    for (Collectable& collectable : m_collectables) {
        engine::RectTransform* target = collectable.target.Get();
        // A missing target leaves the image empty; such a kind still flies and calls back, with
        // nothing to move towards or animate.
        collectable.targetImage =
            target != nullptr ? target->GetNode().GetComponent<engine::Image>() : nullptr;
        if (const engine::Image* image = collectable.targetImage.Get()) {
            collectable.startColor = image->color;
        }
    }
}

// Routines stop before the reset, otherwise a live flight could move or tint something again after
// it was put to rest. The next slot is left where it was.
void CollectableToUI::CancelFlights() {
    StopAllRoutines();
    OnEnable();
}

void CollectableToUI::OnEnable() {
    // Whatever a flight cut off by the last deactivation left behind goes back to rest.
    for (const engine::Ref<engine::Image>& displayer : m_displayers) {
        if (const engine::Image* icon = displayer.Get()) {
            icon->GetNode().SetActive(false);
        }
    }
    for (const Collectable& collectable : m_collectables) {
        if (engine::RectTransform* target = collectable.target.Get()) {
            target->GetNode().SetLocalScale(engine::Vector3::One());
        }
        if (engine::Image* image = collectable.targetImage.Get()) {
            image->color = collectable.startColor;
        }
    }
}

void CollectableToUI::CreateDisplayers() {
    m_displayers.clear();
    if (!m_displayTemplate) {
        engine::Log::Error("CollectableToUI has no display template");
        return;
    }
    for (int i = 0; i < m_displayersCount; ++i) {
        engine::Node& copy = GetScene().Instantiate(m_displayTemplate, m_displayersHolder.Get());
        // The search includes inactive nodes, so a template whose image is switched off still
        // yields its icon.
        engine::Image* image = copy.GetComponentInChildren<engine::Image>(true);
        if (image == nullptr) {
            engine::Log::Error("CollectableToUI display template has no Image");
        }
        // Kept even when empty, so that the slots still go round and every flight calls back.
        m_displayers.emplace_back(image);
        copy.SetActive(false);
    }
}

void CollectableToUI::StartFlight(StatsType type, const engine::Vector3& pos,
                                  CollectableEvent onTargetReached) {
    // One comparison covers both ends: a negative value would turn into a huge index and be
    // refused as well.
    const auto kind = static_cast<std::size_t>(type);
    if (kind >= m_collectables.size()) {
        throw std::out_of_range("CollectableToUI has no collectable for type " +
                                std::to_string(static_cast<int>(type)));
    }
    const Collectable& collectable = m_collectables[kind];
    // The slot is fixed here and passed by value, because m_displayerIndex moves on while the
    // flight is still running.
    const int index = m_displayerIndex;
    if (engine::Image* icon = Displayer(index)) {
        icon->sprite = collectable.icon;
    }
    StartRoutine(
        Flight(StartPoint(collectable, pos), collectable, index, std::move(onTargetReached)));
    ++m_displayerIndex;
    // With 20 slots the index runs from 0 to 19 and then returns to 0. With an empty pool it stays
    // at 0, where Displayer answers null and the flight runs without an icon.
    if (m_displayerIndex >= DisplayersCount()) {
        m_displayerIndex = 0;
    }
}

engine::Vector3 CollectableToUI::StartPoint(const Collectable& collectable,
                                            const engine::Vector3& pos) const {
    if (collectable.startSpace == SpaceType::Screen) {
        return pos;
    }
    const engine::Camera* camera = engine::Camera::Main(GetScene());
    if (camera == nullptr) {
        // The flight still runs and credits the item; it only starts from the wrong place.
        engine::Log::Error("CollectableToUI found no main camera");
        return pos;
    }
    return camera->WorldToScreenPoint(pos);
}

namespace {

// The engine's time, so that the game's pause does not hold a flight; but a hold of play (an
// advert over the game) does.
float FlightTime(const engine::Time& time) {
    return UpdateManager::IsHeld() ? 0.0F : time.DeltaTime();
}

}  // namespace

// The parameters are taken by value because the routine outlives the call that starts it:
// references to the caller's point or callback would dangle after the first wait.
engine::Routine CollectableToUI::Flight(engine::Vector3 start, Collectable collectable, int index,
                                        CollectableEvent onTargetReached) {
    const engine::Time& time = GetEngine().GetTime();
    const engine::Vector2 from{start.x, start.y};
    if (engine::Image* icon = Displayer(index)) {
        icon->GetNode().SetActive(true);
    }
    float timer = 0.0F;
    while (timer < m_motionDuration) {
        engine::Image* icon = Displayer(index);
        const engine::RectTransform* target = collectable.target.Get();
        // Without an icon or counter only the movement is skipped; the timer still advances, so
        // the callback comes at its usual time.
        if (icon != nullptr && target != nullptr) {
            // The counter is read anew each frame, so a moving one is followed.
            const float factor = m_motionCurve.Evaluate(timer / m_motionDuration);
            icon->GetRectTransform().SetWorldPosition(
                engine::Vector2::Lerp(from, target->WorldPosition(), factor));
        }
        timer += FlightTime(time);
        co_await engine::NextFrame{};
    }

    // The icon is looked up again after the waits, since it may have been destroyed meanwhile.
    if (engine::Image* icon = Displayer(index)) {
        icon->GetNode().SetActive(false);
    }
    timer = 0.0F;
    // The callback comes before the counter's animation, so the credit does not wait for
    // m_targetScaleDuration.
    if (onTargetReached) {
        onTargetReached();
    }

    while (timer < m_targetScaleDuration) {
        AnimateTarget(collectable, timer / m_targetScaleDuration);
        timer += FlightTime(time);
        co_await engine::NextFrame{};
    }
}

void CollectableToUI::AnimateTarget(const Collectable& collectable, float fraction) const {
    const float strength = m_targetScaleCurve.Evaluate(fraction);
    if (collectable.animationType == TargetAnimationType::Scale) {
        // With m_targetScale at 0.2, a strength of 0.5 gives a scale of 1.1 and a strength of 0
        // gives exactly 1.
        if (engine::RectTransform* target = collectable.target.Get()) {
            // From 1, not from the counter's scale, so overlapping arrivals never compound.
            target->GetNode().SetLocalScale(engine::Vector3::One() *
                                            (1.0F + m_targetScale * strength));
        }
        return;
    }
    // The blend starts from the recorded colour, not the current one, so overlapping arrivals
    // cannot drift towards white.
    if (engine::Image* image = collectable.targetImage.Get()) {
        image->color =
            engine::Color::Lerp(collectable.startColor, engine::Color::White(), strength);
    }
}
