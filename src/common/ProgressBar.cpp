/*
 * Shrinks a node to a clamped fraction of a stored full size. SetStatus and OnEnable both go
 * through Init, so the size is captured before the first change, and later updates multiply that
 * capture instead of the shrunken size.
 */
#include "common/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Vector3.h"

void ProgressBar::SetStatus(float progress) {
    Init();
    // NaN (a zero-length division upstream) would slip through std::clamp; show it as empty.
    status = std::isnan(progress) ? kMinStatus : std::clamp(progress, kMinStatus, 1.0F);
    if (m_mode == Mode::World) {
        engine::Vector3 scale = GetNode().LocalScale();
        if (fillMode == FillMode::Horizontal) {
            scale.x = status * m_initSize.x;
        } else {
            scale.y = status * m_initSize.y;
        }
        GetNode().SetLocalScale(scale);
        return;
    }
    engine::RectTransform* rt = m_rt.Get();
    if (rt == nullptr) {
        return;
    }
    const engine::Vector2 size = rt->Size();
    if (fillMode == FillMode::Horizontal) {
        // With a full width of 200, a status of 0.25 sets 50 and a following 0.5 sets 100.
        rt->SetSize({status * m_initSize.x, size.y});
    } else {
        rt->SetSize({size.x, status * m_initSize.y});
    }
}

// On a bar that is already shrunk, the shrunken size becomes the new full size.
void ProgressBar::InitForced() {
    if (m_mode == Mode::World) {
        const engine::Vector3& scale = GetNode().LocalScale();
        m_initSize = {scale.x, scale.y};
    } else {
        m_rt = GetNode().GetComponent<engine::RectTransform>();
        if (m_rt) {
            m_initSize = m_rt->Size();
        } else {
            engine::Log::Error("ProgressBar in UI mode has no RectTransform");
        }
    }
    // Set even without a RectTransform, so Init does not repeat the error on each SetStatus.
    m_init = true;
}

void ProgressBar::OnEnable() {
    Init();
}

void ProgressBar::Init() {
    if (!m_init) {
        InitForced();
    }
}
