/*
 * Steers the camera's x and y to a point between a pivot node and a target node, either at once
 * (Set) or by a step per frame (LateUpdate). Both work the aim out afresh in AimPoint and finish
 * in ViewCentre, which clamps it and then adds the screen offset, so they agree on where the view
 * may rest.
 */
#include "actors/CameraController.h"

#include <algorithm>
#include <cmath>

#include "actors/CameraPivot.h"
#include "common/Direction.h"
#include "common/UpdateManager.h"
#include "engine/Mathf.h"
#include "engine/Node.h"
#include "engine/Vector3.h"

void CameraController::Set() {
    engine::Node* pivot = m_Pivot.Get();
    const engine::Node* target = m_Target.Get();
    if (pivot == nullptr || target == nullptr) {
        return;
    }
    // Must come before AimPoint reads the pivot's position, or the view would be set from a stale
    // centre.
    if (auto* boardCentre = pivot->GetComponent<CameraPivot>()) {
        boardCentre->Refresh();
    }
    const engine::Vector2 view = ViewCentre(AimPoint(*pivot, *target));
    engine::Node& node = GetNode();
    node.SetPosition({view.x, view.y, node.Position().z});
}

void CameraController::LateUpdate() {
    const engine::Node* pivot = m_Pivot.Get();
    const engine::Node* target = m_Target.Get();
    if (pivot == nullptr || target == nullptr) {
        return;
    }
    const engine::Vector2 aim = AimPoint(*pivot, *target) + m_aimOffset;
    engine::Node& node = GetNode();
    const engine::Vector3 current = node.Position();
    // Capped at 1 so a long frame cannot overshoot: speed 10 covers 0.2 of the gap in 0.02 s and
    // all of it in 0.5 s.
    const float t = engine::Mathf::Clamp01(m_followSpeed * UpdateManager::smoothDeltaTime);
    const engine::Vector3 step = engine::Vector3::Lerp(current, {aim.x, aim.y, current.z}, t);
    // Held on the position rather than only on the aim, so that a camera left outside by an
    // earlier fit is brought in at once instead of sweeping in.
    const engine::Vector2 view = ViewCentre(engine::Vector2(step.x, step.y) - m_aimOffset);
    node.SetPosition({view.x, view.y, current.z});
}

engine::Vector2 CameraController::ViewCentre(engine::Vector2 aim) const {
    if (m_aimBounds) {
        // std::clamp needs low <= high, so the upper edge is never passed below the lower one.
        aim.x = std::clamp(aim.x, m_aimBounds->XMin(),
                           std::max(m_aimBounds->XMin(), m_aimBounds->XMax()));
        aim.y = std::clamp(aim.y, m_aimBounds->YMin(),
                           std::max(m_aimBounds->YMin(), m_aimBounds->YMax()));
    }
    return aim + m_aimOffset;
}

engine::Vector2 CameraController::AimPoint(const engine::Node& pivot,
                                           const engine::Node& target) const {
    const engine::Vector3 from = pivot.Position();
    const engine::Vector3 to = target.Position();
    engine::Vector2 aim{engine::Mathf::Lerp(from.x, to.x, m_weight),
                        engine::Mathf::Lerp(from.y, to.y, m_weight)};
    // With pivot 0, target 10, weight 0.5 and limit 3, the blend gives 5, which is 5 away, so the
    // aim becomes 10 - 3 = 7.
    if (std::fabs(to.x - aim.x) > m_maxDistanceFromTarget.x) {
        aim.x =
            to.x - static_cast<float>(Direction::Sign(to.x - aim.x)) * m_maxDistanceFromTarget.x;
    }
    if (std::fabs(to.y - aim.y) > m_maxDistanceFromTarget.y) {
        aim.y =
            to.y - static_cast<float>(Direction::Sign(to.y - aim.y)) * m_maxDistanceFromTarget.y;
    }
    return aim;
}
