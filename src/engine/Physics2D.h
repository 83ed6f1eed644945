#pragma once

#include <cstddef>
#include <set>
#include <utility>
#include <vector>

#include "engine/Vector2.h"

namespace engine {

class Collider2D;
class Scene;

// The 2D trigger system, owned by the Engine (Engine::GetPhysics). Colliders register
// themselves while enabled on an active node; Engine::Tick calls Step once per frame, after
// Start and before Update.
class Physics2D final {
  public:
    Physics2D() = default;
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // Finds the pairs of registered colliders of scene that overlap now and did not at the
    // previous step, and raises OnTriggerEnter2D for each such pair: first on every component
    // of the first collider's node (disabled components included, so that one can wake itself
    // up) with the second collider as argument, then the other way round. A pair needs at
    // least one trigger and two different nodes; with several colliders on each of two nodes,
    // every collider pair counts on its own. Pairs are raised in registration order. A pair
    // that a hook of this step breaks up (by disabling or deactivating one side) raises nothing
    // more. Exceptions are logged and contained per hook.
    void Step(Scene& scene);

    // Registered colliders whose area contains point (edges included), in registration order.
    std::vector<Collider2D*> OverlapPoint(const Vector2& point) const;
    // True when the two were found overlapping at the last step and have stayed registered.
    bool IsTouching(const Collider2D& a, const Collider2D& b) const;
    std::size_t ColliderCount() const { return m_colliders.size(); }

  private:
    friend class Collider2D;
    using Pair = std::pair<const Collider2D*, const Collider2D*>;

    static Pair Key(const Collider2D& a, const Collider2D& b);
    void Register(Collider2D& collider);
    // Also ends every overlap the collider is part of.
    void Unregister(Collider2D& collider);

    std::vector<Collider2D*> m_colliders;
    std::set<Pair> m_overlaps;
};

}  // namespace engine
