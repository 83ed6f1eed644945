#include "screens/LevelSelectScroll.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/MeadowdashUtils.h"
#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Log.h"
#include "engine/Mathf.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/SceneInstance.h"

namespace {

constexpr const char* kAutoScrollRoutine = "AutoScroll";
// Fast drags are amplified: a 10-pixel step counts as 12, a 50-pixel step as 100.
constexpr float kSpeedAmplification = 0.02F;

// UI nodes are placed by their rect; anything else by its transform.
float WorldX(const engine::Node& node) {
    if (const auto* rect = node.GetComponent<engine::RectTransform>()) {
        return rect->WorldPosition().x;
    }
    return node.Position().x;
}

}  // namespace

void LevelSelectScroll::Awake() {
    Init();
}

void LevelSelectScroll::Init() {
    engine::RectTransform* content = m_content.Get();
    if (m_init || content == nullptr) {
        return;
    }
    m_init = true;
    m_contentInitPos = content->AnchoredPosition();
    m_contentLimits = {m_contentInitPos.x, m_contentInitPos.x + content->Size().x};
    m_parentWidth = ParentWidth();
    m_scrollFactor *= MeadowdashUtils::ScreenScaleMultiplier();
}

void LevelSelectScroll::OnEnable() {
    m_Scrolling = false;
    m_OverrideScrolling = false;
}

void LevelSelectScroll::OnDisable() {
    StopAllRoutines();
    // A stopped automatic scroll cannot release its flag itself.
    m_OverrideScrolling = false;
    m_Scrolling = false;
    m_inertiaVelocity = 0.0F;
    if (engine::RectTransform* content = m_content.Get(); content != nullptr && m_init) {
        content->SetAnchoredPosition(m_contentInitPos);
    }
}

void LevelSelectScroll::Update() {
    if (m_OverrideScrolling) {
        m_Scrolling = false;
        return;
    }
    engine::Engine& engine = GetEngine();
    const engine::Input& input = engine.GetInput();
    const float smoothDeltaTime = engine.GetTime().SmoothDeltaTime();
    const float pointerX = input.PointerPosition().x;

    if (input.GetPointerDown()) {
        m_speedCache.clear();
        m_LastPos = pointerX;
        m_pressPos = pointerX;
        m_Scrolling = true;
        // A press and release within one frame is a tap: its drag ends at once, or the map
        // would follow a hovering pointer until the next release.
        if (!input.GetPointerUp() || input.GetPointerHeld()) {
            return;
        }
    }
    if (input.GetPointerUp()) {
        // Only a drag in progress hands over its speed: a press that was ignored (during an
        // automatic scroll, or before the map opened) would otherwise fling the map with the
        // samples of an old drag.
        if (m_Scrolling) {
            m_inertiaVelocity = Velocity(pointerX);
        }
        m_Scrolling = false;
    } else if (m_Scrolling) {
        ReleaseButtonOnDrag(pointerX);
        Scroll(Velocity(pointerX) * smoothDeltaTime * m_scrollFactor);
        m_LastPos = pointerX;
        return;
    }
    ApplyInertia(smoothDeltaTime);
    m_LastPos = pointerX;
}

void LevelSelectScroll::ReleaseButtonOnDrag(float pointerX) {
    const float slop = m_tapSlop * static_cast<float>(GetEngine().GetApplication().ScreenHeight());
    if (std::fabs(pointerX - m_pressPos) <= slop) {
        return;
    }
    if (auto* events = engine::SceneInstance<engine::EventSystem>::Find()) {
        events->CancelPress();
    }
}

void LevelSelectScroll::ApplyInertia(float smoothDeltaTime) {
    if (m_inertiaVelocity == 0.0F) {
        return;
    }
    Scroll(m_inertiaVelocity * smoothDeltaTime * m_scrollFactor);
    // Held at 0 so that a long frame stops the map instead of reversing or amplifying it.
    m_inertiaVelocity *= std::max(0.0F, 1.0F - smoothDeltaTime * m_deceleration);
    if (std::fabs(m_inertiaVelocity) < kRestSpeed) {
        m_inertiaVelocity = 0.0F;
    }
}

float LevelSelectScroll::Velocity(float pointerX) {
    const float step = pointerX - m_LastPos;
    m_speedCache.push_back(step + kSpeedAmplification * step * std::fabs(step));
    if (m_speedCache.size() > kSpeedSamples) {
        m_speedCache.pop_front();
    }
    return std::accumulate(m_speedCache.begin(), m_speedCache.end(), 0.0F) /
           static_cast<float>(m_speedCache.size());
}

void LevelSelectScroll::Scroll(float amount) {
    engine::RectTransform* content = m_content.Get();
    if (content == nullptr) {
        return;
    }
    engine::Vector2 position = content->AnchoredPosition();
    position.x += amount;
    content->SetAnchoredPosition(position);
    if (!Clamp()) {
        OnScroll.Raise(amount);
    }
}

bool LevelSelectScroll::Clamp() {
    engine::RectTransform* content = m_content.Get();
    if (content == nullptr) {
        return false;
    }
    engine::Vector2 position = content->AnchoredPosition();
    // A screen turned since (or resized) moves the right-hand limit with the parent's edge.
    const float low = m_contentLimits.y + (ParentWidth() - m_parentWidth) - content->Size().x;
    if (position.x < low) {
        // Content not wider than at initialisation has low above the start: it stays there.
        position.x = std::min(low, m_contentLimits.x);
    } else if (position.x > m_contentLimits.x) {
        position.x = m_contentLimits.x;
    } else {
        return false;
    }
    content->SetAnchoredPosition(position);
    return true;
}

float LevelSelectScroll::ParentWidth() const {
    const engine::RectTransform* content = m_content.Get();
    const engine::Node* parent = content != nullptr ? content->GetNode().Parent() : nullptr;
    const auto* rect = parent != nullptr ? parent->GetComponent<engine::RectTransform>() : nullptr;
    return rect != nullptr ? rect->Size().x : 0.0F;
}

void LevelSelectScroll::ScrollTo(const engine::Node& target, float duration) {
    const engine::Node* anchor = m_anchor.Get();
    if (anchor == nullptr || !m_content) {
        engine::Log::Warning("LevelSelectScroll needs a content and an anchor to scroll to");
        return;
    }
    const float distance = WorldX(*anchor) - WorldX(target);
    StopRoutine(kAutoScrollRoutine);
    StartRoutine(kAutoScrollRoutine, AutoScroll(distance, duration));
}

engine::Routine LevelSelectScroll::AutoScroll(float distance, float duration) {
    m_OverrideScrolling = true;
    const float start = m_content->WorldPosition().x;
    const float end = start + distance;
    float lastReported = m_content->AnchoredPosition().x;
    const bool instant = !(duration > 0.0F);
    float timer = 0.0F;
    while (instant || timer < duration) {
        engine::RectTransform* content = m_content.Get();
        if (content == nullptr) {
            break;
        }
        timer += GetEngine().GetTime().DeltaTime();
        const float fraction = instant ? 1.0F : engine::Mathf::Clamp01(timer / duration);
        const float x = engine::Mathf::LerpUnclamped(start, end, m_scrollCurve.Evaluate(fraction));
        content->SetWorldPosition({x, content->WorldPosition().y});
        if (Clamp()) {
            break;
        }
        const float anchoredX = content->AnchoredPosition().x;
        OnScroll.Raise(anchoredX - lastReported);
        lastReported = anchoredX;
        if (instant) {
            break;
        }
        co_await engine::NextFrame{};
    }
    m_OverrideScrolling = false;
}
