/*
 * Moves the node to its target's position plus an offset, in one go or by a share of the gap.
 */
#include "actors/FollowTarget.h"

#include "engine/Engine.h"
#include "engine/Mathf.h"
#include "engine/Node.h"

void FollowTarget::LateUpdate() {
    const engine::Node* target = Target.Get();
    if (target == nullptr) {
        return;
    }
    const engine::Vector3 desired = target->Position() + m_Offsets;
    engine::Node& node = GetNode();
    if (m_Smooth) {
        // At m_Speed 3, a frame of 0.02 s covers 0.06 of the gap; the clamp keeps a long frame
        // from overshooting.
        const float t = engine::Mathf::Clamp01(GetEngine().GetTime().SmoothDeltaTime() * m_Speed);
        node.SetPosition(engine::Vector3::Lerp(node.Position(), desired, t));
    } else {
        node.SetPosition(desired);
    }
}
