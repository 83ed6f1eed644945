/*
 * Works out the free space inside a panel's inner frame and tests whether a rectangle fits there.
 * The constructor scales the design lengths by the panel's shorter side and stores the inner
 * rectangle and corner radius, which Contains then reads.
 */
#include "scene/PanelFrame.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Float rounding of rects laid out through the canvas, nothing more.
constexpr float kSlack = 0.01F;

}  // namespace

PanelFrame::PanelFrame(const engine::Rect& panel) {
    const float inset = Inset(panel.Size());
    m_inner = {panel.x + inset, panel.y + inset, std::max(0.0F, panel.width - 2.0F * inset),
               std::max(0.0F, panel.height - 2.0F * inset)};
    // Measured to the line's inner edge, hence half a stroke less: 16 units, or 32 pixels on a 512
    // pixel side.
    m_radius = std::max(0.0F, (kFrameCorner - kFrameStroke * 0.5F) * Unit(panel.Size()));
}

float PanelFrame::Unit(engine::Vector2 panelSize) {
    return std::min(panelSize.x, panelSize.y) / kDesignSide;
}

// Comes to 16 of 256 units, a sixteenth of the shorter side.
float PanelFrame::Inset(engine::Vector2 panelSize) {
    return (kFrameInset + kFrameStroke * 0.5F) * Unit(panelSize);
}

bool PanelFrame::Contains(const engine::Rect& rect) const {
    const engine::Rect& in = m_inner;
    if (rect.XMin() < in.XMin() - kSlack || rect.YMin() < in.YMin() - kSlack ||
        rect.XMax() > in.XMax() + kSlack || rect.YMax() > in.YMax() + kSlack) {
        return false;
    }
    // Inside the straight edges, only the corners can still reach past a rounded corner.
    const float r = std::min({m_radius, in.width * 0.5F, in.height * 0.5F});
    const std::array<engine::Vector2, 4> corners{
        {rect.Min(), rect.Max(), {rect.XMin(), rect.YMax()}, {rect.XMax(), rect.YMin()}}};
    for (const engine::Vector2& corner : corners) {
        // Finds the nearest arc centre; along a straight edge that offset is zero on one axis.
        // With r at most half of either side, the clamp bounds cannot cross.
        const float cx = std::clamp(corner.x, in.XMin() + r, in.XMax() - r);
        const float cy = std::clamp(corner.y, in.YMin() + r, in.YMax() - r);
        if (std::hypot(corner.x - cx, corner.y - cy) > r + kSlack) {
            return false;
        }
    }
    return true;
}
