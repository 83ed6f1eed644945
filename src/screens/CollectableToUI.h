#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Template.h"
#include "engine/Vector3.h"
#include "session/StatsType.h"

namespace engine {
class Image;
class Node;
class RectTransform;
struct Sprite;
}  // namespace engine

// Flies an item's icon from where it was collected to the head-up display's counter for it,
// animates the counter on arrival and only then calls back, which is when the item is credited.
// One per scene; the icons are a pool of images made when the component is created and reused
// round-robin, so a flight creates nothing. Flights run on the engine's frame time, so the
// game's pause does not hold them; deactivating the component's node cuts them off, callbacks
// and all, and the next activation puts the icons and counters back at rest.
class CollectableToUI final : public engine::Component {
  public:
    enum class TargetAnimationType : std::int32_t {
        // The counter swells by up to m_targetScale and back, from a scale of 1.
        Scale = 0,
        // The counter's image blends from its colour towards opaque white and back.
        Highlight = 1,
    };
    enum class SpaceType : std::int32_t {
        // The caller's start point is a board position, converted by the main camera.
        World = 0,
        // The caller's start point is already in screen pixels.
        Screen = 1,
    };

    // How one kind of item flies and lands; copied into each of its flights.
    class Collectable final {
      public:
        // Scene settings
        // The counter that the icon flies to and that is animated on arrival.
        engine::Ref<engine::RectTransform> target;
        // The picture put on the flying image.
        std::shared_ptr<const engine::Sprite> icon;
        TargetAnimationType animationType = TargetAnimationType::Scale;
        SpaceType startSpace = SpaceType::World;

        // Taken from target when the component is created: its image (a Highlight kind needs
        // one) and that image's colour, the resting look that activation restores.
        engine::Color startColor = engine::Color::White();
        engine::Ref<engine::Image> targetImage;
    };

    // Called when a flight's icon reaches its counter; may be empty.
    using CollectableEvent = std::function<void()>;

    CollectableToUI() = default;
    CollectableToUI(const CollectableToUI&) = delete;
    CollectableToUI& operator=(const CollectableToUI&) = delete;

    // Scene settings
    // Indexed by the StatsType value: Carrot, Meat, Treasure, CarrotGold.
    std::vector<Collectable> m_collectables;
    // Flight's elapsed fraction (0..1) to the factor between start and counter.
    engine::AnimationCurve m_motionCurve = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
    // Target animation's elapsed fraction to its strength; expected to end at 0.
    engine::AnimationCurve m_targetScaleCurve;
    // Seconds of engine time.
    float m_motionDuration = 1.0F;
    float m_targetScaleDuration = 0.5F;
    // Extra scale at a curve value of 1 in the Scale animation.
    float m_targetScale = 0.2F;
    // The flying icon; must hold a UI image.
    engine::Template m_displayTemplate;
    // Parent of the flying icons, under a screen-space canvas.
    engine::Ref<engine::Node> m_displayersHolder;
    int m_displayersCount = 20;

    // Starts one flight of the icon of type from pos (a board position or screen pixels, as
    // that type's startSpace says) to its counter and returns at once; onTargetReached runs on
    // arrival, m_motionDuration later. Acts on the component found in the scene on first use
    // and remembered while it lives. Throws std::runtime_error when the scene has none and
    // std::out_of_range when m_collectables holds no record for type; a flight refused because
    // the component is inactive never calls back.
    static void Add(StatsType type, const engine::Vector3& pos, CollectableEvent onTargetReached);

    // Ends every flight under way without its callback and puts icons and counters back at rest
    // (a new attempt must not be credited with the last one's items).
    void CancelFlights();

    // The pool slot that the next flight takes.
    int DisplayerIndex() const { return m_displayerIndex; }
    // The flying icon of a pool slot; null outside the pool or when it is gone.
    engine::Image* Displayer(int index) const;
    int DisplayersCount() const { return static_cast<int>(m_displayers.size()); }

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void StartFlight(StatsType type, const engine::Vector3& pos, CollectableEvent onTargetReached);
    engine::Vector3 StartPoint(const Collectable& collectable, const engine::Vector3& pos) const;
    engine::Routine Flight(engine::Vector3 start, Collectable collectable, int index,
                           CollectableEvent onTargetReached);
    // One frame of the arrival animation at fraction (0..1) of m_targetScaleDuration.
    void AnimateTarget(const Collectable& collectable, float fraction) const;
    void CreateDisplayers();

    std::vector<engine::Ref<engine::Image>> m_displayers;
    int m_displayerIndex = 0;
};
