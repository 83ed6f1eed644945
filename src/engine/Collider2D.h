#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"

namespace engine {

class Physics2D;

// A 2D area on its node, a circle or an axis-aligned box, that the engine's Physics2D tests
// against the others once per frame (frame step 3) to raise OnTriggerEnter2D.
//
// World shape: the centre is the node's transform applied to offset (so a mirrored node mirrors
// the offset too); the extents are scaled by the absolute world scale, a circle's radius by the
// larger of |x| and |y|. Rotation does not turn a box: it stays axis-aligned.
//
// Areas that merely touch do not overlap, so two unit boxes on neighbouring unit cells never
// trigger each other.
//
// Registered with the engine's Physics2D while enabled on an active node (OnEnable to
// OnDisable); leaving the registry ends the collider's current overlaps, so coming back while
// still overlapping enters again.
class Collider2D final : public Component {
  public:
    enum class Shape { Circle, Box };

    Collider2D() = default;
    ~Collider2D() override;

    // Scene settings
    Shape shape = Shape::Box;
    // Circle radius in local units.
    float radius = 0.5F;
    // Box width and height in local units.
    Vector2 size{1.0F, 1.0F};
    // Centre of the shape relative to the node, in local units.
    Vector2 offset;
    // A pair raises enters when at least one of its colliders is a trigger; two solid colliders
    // ignore each other (there is no collision response). True by default: the board only
    // uses trigger areas.
    bool isTrigger = true;

    Vector2 WorldCenter() const;
    // Circle only: the radius in world units.
    float WorldRadius() const;
    // The box itself, or the square around the circle, in world units.
    Rect WorldBounds() const;

    // Shape tests against the current world shapes, whatever the enabled and active states.
    // Edges count for points; for two areas, touching is not overlapping.
    bool OverlapPoint(const Vector2& point) const;
    bool Overlaps(const Collider2D& other) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class Physics2D;

    void Leave();

    Physics2D* m_registeredWith = nullptr;
};

}  // namespace engine
