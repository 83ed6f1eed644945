#pragma once

#include <deque>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Vector2.h"

namespace engine {

class Scene;

// A fading ribbon behind a moving node. While emitting, LateUpdate records the node's world
// position whenever it has moved at least minVertexDistance from the last recorded point;
// every point lives `time` seconds of engine time (Engine::GetTime, which keeps running while
// the game's own clock is frozen) and then disappears, so a trail that stops emitting stays
// drawable and fades away behind the node. The front end draws Points() after each frame.
class TrailRenderer final : public Component {
  public:
    // One recorded point, oldest first in Points().
    struct Point {
        Vector2 position;
        // Seconds since the point was recorded.
        float age = 0.0F;
        // age / time: 0 at the head of the trail, 1 where it vanishes.
        float normalizedAge = 0.0F;
        float width = 0.0F;
        Color color;
        // True for the first point recorded after emitting was (re)started: the ribbon is not
        // joined from the point before it, so a node that jumps between two runs leaves a gap.
        bool startsSegment = false;
    };

    TrailRenderer() = default;

    // Scene settings
    bool emitting = true;
    // Lifetime of a point, seconds of engine time; 0 or less keeps no points.
    float time = 0.5F;
    // World units; interpolated from the head (start) to the tail (end) by normalized age.
    float startWidth = 0.3F;
    float endWidth = 0.0F;
    Color startColor = Color::White();
    Color endColor = Color::White().WithAlpha(0.0F);
    // World units the node must move before another point is recorded.
    float minVertexDistance = 0.1F;
    int sortingOrder = 0;

    // Drops every point.
    void Clear();
    // The living points, oldest first, with their age, width and colour at the current time.
    std::vector<Point> Points() const;
    std::size_t PointCount() const { return Points().size(); }

    float WidthAt(float normalizedAge) const;
    Color ColorAt(float normalizedAge) const;

    // Enabled trails on nodes active in the hierarchy, by ascending sortingOrder, ties in
    // hierarchy order. Pointers are valid until the scene next changes.
    static std::vector<const TrailRenderer*> InDrawOrder(Scene& scene);

  protected:
    void LateUpdate() override;

  private:
    struct Sample {
        Vector2 position;
        double recordedAt = 0.0;
        bool startsSegment = false;
    };

    double Now() const;
    void DropExpired(double now);

    std::deque<Sample> m_samples;
    // Whether the previous LateUpdate was emitting, to start a new segment on a restart.
    bool m_wasEmitting = false;
};

}  // namespace engine
