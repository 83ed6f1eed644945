/*
 * Records a moving node's positions as timed samples and turns them into drawable points.
 * LateUpdate drops expired samples and then may append one, keeping the queue ordered by age.
 * Points derives age, width and colour afresh from those samples at the current engine time.
 */
#include "engine/TrailRenderer.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Mathf.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace engine {

double TrailRenderer::Now() const {
    return GetEngine().GetTime().TimeSinceStart();
}

void TrailRenderer::Clear() {
    m_samples.clear();
    // Makes the next emitting LateUpdate record a point at once, as the start of a new segment.
    m_wasEmitting = false;
}

void TrailRenderer::DropExpired(double now) {
    // The oldest sample is at the front, so the loop can stop at the first living one.
    while (!m_samples.empty() && (time <= 0.0F || now - m_samples.front().recordedAt >= time)) {
        m_samples.pop_front();
    }
}

void TrailRenderer::LateUpdate() {
    const double now = Now();
    // Runs before the restart test, so a node that rests until its points have expired begins a
    // new segment.
    DropExpired(now);
    if (!emitting || time <= 0.0F) {
        m_wasEmitting = false;
        return;
    }
    const Vector2 position(GetNode().Position());
    const bool restart = !m_wasEmitting || m_samples.empty();
    m_wasEmitting = true;
    // Measured from the last recorded point, not the last frame, so slow movement adds up: at 0.04
    // per frame in a straight line and a minimum of 0.1, the third frame records.
    if (!restart && Vector2::Distance(position, m_samples.back().position) < minVertexDistance) {
        return;
    }
    m_samples.push_back({position, now, restart});
}

float TrailRenderer::WidthAt(float normalizedAge) const {
    return Mathf::Lerp(startWidth, endWidth, normalizedAge);
}

Color TrailRenderer::ColorAt(float normalizedAge) const {
    return Color::Lerp(startColor, endColor, normalizedAge);
}

std::vector<TrailRenderer::Point> TrailRenderer::Points() const {
    std::vector<Point> points;
    if (time <= 0.0F) {
        return points;
    }
    const double now = Now();
    points.reserve(m_samples.size());
    bool first = true;
    for (const Sample& sample : m_samples) {
        const auto age = static_cast<float>(now - sample.recordedAt);
        // Samples may have expired since the last LateUpdate, and this const method can only skip
        // them.
        if (age >= time) {
            continue;
        }
        // The early return keeps time above zero here. An age of 0.25 with time 0.5 gives 0.5, and
        // so a width of 0.15 between 0.3 and 0.
        const float normalized = age / time;
        // The oldest surviving point always begins a segment: what joined it has expired.
        points.push_back({sample.position, age, normalized, WidthAt(normalized),
                          ColorAt(normalized), sample.startsSegment || first});
        first = false;
    }
    return points;
}

std::vector<const TrailRenderer*> TrailRenderer::InDrawOrder(Scene& scene) {
    std::vector<const TrailRenderer*> trails;
    for (const TrailRenderer* trail : scene.FindObjectsOfType<TrailRenderer>()) {
        if (trail->Enabled()) {
            trails.push_back(trail);
        }
    }
    std::stable_sort(trails.begin(), trails.end(),
                     [](const TrailRenderer* a, const TrailRenderer* b) {
                         return a->sortingOrder < b->sortingOrder;
                     });
    return trails;
}

}  // namespace engine
