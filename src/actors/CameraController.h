#pragma once

#include <optional>

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {
class Node;
}  // namespace engine

// The in-level camera: moves its node smoothly, on the game's smoothed clock
// (UpdateManager::smoothDeltaTime, so it stands still while the game is frozen), towards an aim
// point between the board-centre pivot and the rabbit, keeping its own depth. The aim point
// never lets the rabbit be more than m_maxDistanceFromTarget from the view's centre per axis.
// Follows in LateUpdate, after the frame's moves and hops.
//
// Two additions let a fitter place the view on a screen partly covered by the head-up display
// (see CameraFit): the view's centre may sit at m_aimOffset from the aim point, and the aim
// point may be kept inside m_aimBounds. Both default to no effect.
class CameraController final : public engine::Component {
  public:
    // Scene settings
    // The board-centre pivot (normally the node of a CameraPivot).
    engine::Ref<engine::Node> m_Pivot;
    // The rabbit.
    engine::Ref<engine::Node> m_Target;
    // World units, per axis.
    engine::Vector2 m_maxDistanceFromTarget{3.0F, 3.0F};
    // Fraction of the remaining distance covered per second of smoothed game time.
    float m_followSpeed = 10.0F;
    // 0 aims at the pivot, 1 at the target.
    float m_weight = 0.5F;
    // World units from the aim point to the camera's position, so that the aim point lands on
    // the centre of a part of the screen other than its middle.
    engine::Vector2 m_aimOffset{0.0F, 0.0F};
    // World rect that the aim point is held in (edges inclusive), applied after the follow: in
    // Set, and to the camera's position after every follow step, so that however the camera
    // was placed before, it never rests or passes outside. A rect of no width or height holds
    // that axis still. None leaves the camera free.
    std::optional<engine::Rect> m_aimBounds;

    // Puts the camera on its aim point at once, so that a level starts without the view
    // sweeping in. A CameraPivot on the pivot node is brought up to date first, since the
    // board may have been resized earlier in the same frame. Nothing happens without a pivot
    // and a target.
    void Set();

  protected:
    void LateUpdate() override;

  private:
    // World x, y of the aim point; requires both nodes.
    engine::Vector2 AimPoint(const engine::Node& pivot, const engine::Node& target) const;
    // The camera's x, y for an aim point, once m_aimBounds has held it.
    engine::Vector2 ViewCentre(engine::Vector2 aim) const;
};
