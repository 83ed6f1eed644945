#pragma once

#include "engine/Rect.h"
#include "engine/Vector2.h"

// The shape of the panel art ("panel"): a rounded card with an outline and, a little further in,
// a thin inner frame. The art keeps its proportions to the panel's shorter side at every size,
// so its corners stay round however the panel is stretched; every length below is in units of
// a kDesignSide-th of that side. A panel's titles, texts and buttons stay inside the inner
// frame.
class PanelFrame final {
  public:
    static constexpr float kDesignSide = 256.0F;
    // Room round the card for its drop shadow.
    static constexpr float kEdge = 6.0F;
    static constexpr float kCorner = 26.0F;
    static constexpr float kOutline = 4.0F;
    // The inner frame's line: its centre this far in from the picture's edge.
    static constexpr float kFrameInset = 15.0F;
    static constexpr float kFrameStroke = 2.0F;
    static constexpr float kFrameCorner = 17.0F;

    // The frame drawn on a panel that occupies panel.
    explicit PanelFrame(const engine::Rect& panel);

    // One design unit of a panel of this size, in the size's own pixels.
    static float Unit(engine::Vector2 panelSize);
    // How far the free space inside the frame lies in from every edge of a panel of this size.
    static float Inset(engine::Vector2 panelSize);

    // The space inside the frame's line, before its rounded corners are cut off.
    const engine::Rect& Inner() const { return m_inner; }
    float CornerRadius() const { return m_radius; }
    // Whether rect lies wholly inside the frame, its rounded corners included.
    bool Contains(const engine::Rect& rect) const;

  private:
    engine::Rect m_inner;
    float m_radius = 0.0F;
};
