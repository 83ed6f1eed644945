#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/Rect.h"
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

    struct Entry {
        Collider2D* collider;
        Rect bounds;
    };

    static Pair Key(const Collider2D& a, const Collider2D& b);
    // Fills m_pairs with the overlapping pairs of m_live (indices, first below second, sorted).
    // A uniform grid of cells about as large as a typical area finds the candidates, so that
    // only neighbours get the exact test.
    void FindOverlaps();
    bool Candidates(std::uint32_t a, std::uint32_t b) const;
    bool Touching(const Pair& key) const;
    void Register(Collider2D& collider);
    // Also ends every overlap the collider is part of.
    void Unregister(Collider2D& collider);

    std::vector<Collider2D*> m_colliders;
    // Sorted, for binary search.
    std::vector<Pair> m_overlaps;
    std::vector<Pair> m_now;
    // Reused from step to step, so that a step allocates nothing for the areas that meet none.
    std::vector<Entry> m_live;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> m_pairs;
    std::vector<float> m_extents;
    std::vector<std::uint32_t> m_cellStart;
    std::vector<std::uint32_t> m_cellEntries;
    std::vector<std::uint32_t> m_loose;
    // Per area: first and last column, first and last row it covers.
    std::vector<std::uint32_t> m_cellsOf;
    std::vector<std::uint32_t> m_fill;
    std::vector<char> m_isLoose;
};

}  // namespace engine
