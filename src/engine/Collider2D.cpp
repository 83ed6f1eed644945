/*
 * Computes a collider's world shape afresh from its node on each call and tests it against points
 * and other colliders. It also ties the collider's membership in the physics registry to its
 * enabled state, remembering the registry it joined so that it leaves that same one exactly once.
 */
#include "engine/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Physics2D.h"

namespace engine {

namespace {

Vector2 AbsScale(const Node& node) {
    const Vector3 scale = node.LossyScale();
    return {std::fabs(scale.x), std::fabs(scale.y)};
}

bool CircleOverlapsBox(const Vector2& center, float radius, const Rect& box) {
    // Clamping the centre into the box gives the box's closest point, or the centre itself when it
    // lies inside.
    const Vector2 nearest{std::clamp(center.x, box.XMin(), box.XMax()),
                          std::clamp(center.y, box.YMin(), box.YMax())};
    // Strict, so touching does not count: centre (2, 0) with radius 1 against a box ending at x =
    // 1 gives 1 < 1, false.
    return (center - nearest).SqrLength() < radius * radius;
}

}  // namespace

Collider2D::~Collider2D() {
    // Covers destruction while still registered, which would leave the registry with a dangling
    // pointer; after OnDisable it does nothing.
    Leave();
}

void Collider2D::OnEnable() {
    Physics2D& physics = GetEngine().GetPhysics();
    physics.Register(*this);
    m_registeredWith = &physics;
}

void Collider2D::OnDisable() {
    Leave();
}

void Collider2D::Leave() {
    if (m_registeredWith != nullptr) {
        m_registeredWith->Unregister(*this);
        m_registeredWith = nullptr;
    }
}

Vector2 Collider2D::WorldCenter() const {
    return Vector2(GetNode().TransformPoint(Vector3(offset)));
}

float Collider2D::WorldRadius() const {
    const Vector2 scale = AbsScale(GetNode());
    // A circle stays a circle under uneven scale: radius 0.5 at scale (2, -3) becomes 1.5.
    return std::fabs(radius) * std::max(scale.x, scale.y);
}

Rect Collider2D::WorldBounds() const {
    const Vector2 center = WorldCenter();
    Vector2 half;
    if (shape == Shape::Circle) {
        const float r = WorldRadius();
        half = {r, r};
    } else {
        const Vector2 scale = AbsScale(GetNode());
        half = {std::fabs(size.x) * scale.x * 0.5F, std::fabs(size.y) * scale.y * 0.5F};
    }
    // Absolute sizes and scales keep half from being negative, so the minimum corner never passes
    // the maximum.
    return Rect::MinMax(center - half, center + half);
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    if (shape == Shape::Circle) {
        const float r = WorldRadius();
        return (point - WorldCenter()).SqrLength() <= r * r;
    }
    return WorldBounds().Contains(point);
}

bool Collider2D::Overlaps(const Collider2D& other) const {
    if (shape == Shape::Circle && other.shape == Shape::Circle) {
        // Comparing squares avoids a square root, and is valid because neither radius can be
        // negative.
        const float reach = WorldRadius() + other.WorldRadius();
        return (WorldCenter() - other.WorldCenter()).SqrLength() < reach * reach;
    }
    if (shape == Shape::Circle) {
        return CircleOverlapsBox(WorldCenter(), WorldRadius(), other.WorldBounds());
    }
    if (other.shape == Shape::Circle) {
        return CircleOverlapsBox(other.WorldCenter(), other.WorldRadius(), WorldBounds());
    }
    return WorldBounds().Overlaps(other.WorldBounds());
}

}  // namespace engine
