/*
 * Activation restarts one routine that places every spark from the elapsed fraction alone, frame
 * by frame, and hides them at the end. Deactivation hides them too, so a burst cut short leaves no
 * spark showing.
 */
#include "screens/Celebration.h"

#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"

void Celebration::OnEnable() {
    StopRoutine(kBurst);
    StartRoutine(kBurst, Burst());
}

void Celebration::OnDisable() {
    Hide();
}

engine::Routine Celebration::Burst() {
    float timer = 0.0F;
    // A duration of 0 skips the loop, so the division is never by zero.
    while (timer < m_duration) {
        Place(timer / m_duration);
        co_await engine::NextFrame{};
        timer += GetEngine().GetTime().DeltaTime();
    }
    Hide();
}

void Celebration::Place(float t) {
    const std::size_t count = m_sparks.size();
    // Fast at first, then slowing: at t = 0.5 a spark has already covered 0.75 of its way.
    const float out = 1.0F - (1.0F - t) * (1.0F - t);
    for (std::size_t i = 0; i < count; ++i) {
        engine::Image* spark = m_sparks[i].Get();
        if (spark == nullptr) {
            continue;
        }
        // Every other spark stays nearer, so that the burst fills its circle.
        const float reach = m_radius * (i % 2 == 0 ? 1.0F : 0.6F);
        const float angle =
            2.0F * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
        spark->GetRectTransform().SetAnchoredPosition(
            {std::cos(angle) * reach * out, std::sin(angle) * reach * m_flatness * out});
        // The sine swells and shrinks the spark: an even one goes from 0.4 through 1.4 at half
        // time back to 0.4.
        const float size = (i % 2 == 0 ? 0.4F : 0.25F) + std::sin(std::numbers::pi_v<float> * t);
        spark->GetNode().SetLocalScale(engine::Vector3::One() * size);
        // Opaque up to 0.6, then fading evenly: t = 0.8 gives an alpha of 0.5.
        spark->color = spark->color.WithAlpha(t < 0.6F ? 1.0F : (1.0F - t) / 0.4F);
        spark->GetNode().SetActive(true);
    }
}

void Celebration::Hide() {
    for (const engine::Ref<engine::Image>& ref : m_sparks) {
        if (engine::Image* spark = ref.Get()) {
            spark->GetNode().SetActive(false);
        }
    }
}
