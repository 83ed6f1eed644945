#include "actors/CameraFit.h"

#include <algorithm>

#include "actors/CameraController.h"
#include "board/Grid.h"
#include "engine/Application.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/ShapeLayout.h"

namespace {

// Keeps a degenerate board or screen from dividing by zero.
constexpr float kTiny = 1e-4F;

// The range a centre may take so that a window of this length stays inside [low, high]; the
// middle when the window is the longer.
struct Span {
    float low;
    float high;
};
Span CentreSpan(float low, float high, float window) {
    const float from = low + window * 0.5F;
    const float to = high - window * 0.5F;
    if (from > to) {
        const float middle = (low + high) * 0.5F;
        return {middle, middle};
    }
    return {from, to};
}

}  // namespace

CameraFit::~CameraFit() {
    // A fitter deleted without a deactivation first must not stay on the grid's list.
    if (::Grid* grid = m_grid.Get()) {
        grid->OnResize.Remove(this, &CameraFit::Fit);
    }
}

engine::Rect CameraFit::Ring() const {
    const ::Grid* grid = m_grid.Get();
    if (grid == nullptr) {
        return {};
    }
    // The walls lie just outside the board, one cell deep.
    const engine::Vector2 cell = grid->CellSize();
    return engine::Rect::MinMax(grid->StartPosition() - cell, grid->EndPosition() + cell);
}

float CameraFit::ScaleOn(engine::Vector2 screen) const {
    return std::min(screen.x, screen.y) / std::max(m_referenceShortSide, kTiny);
}

engine::Rect CameraFit::FreeAreaOn(engine::Vector2 screen) const {
    const float scale = ScaleOn(screen);
    const bool portrait = engine::ShapeLayout::TakesPortrait(
        static_cast<int>(screen.x), static_cast<int>(screen.y), m_portraitBelowAspect);
    const Margins& margins = portrait ? m_portraitMargins : m_margins;
    const float width = screen.x - (margins.left + margins.right) * scale;
    const float height = screen.y - (margins.top + margins.bottom) * scale;
    return {margins.left * scale, margins.bottom * scale, std::max(width, 1.0F),
            std::max(height, 1.0F)};
}

void CameraFit::Fit() {
    auto* camera = GetNode().GetComponent<engine::Camera>();
    auto* follow = GetNode().GetComponent<CameraController>();
    const engine::Vector2 screen = GetEngine().GetApplication().ScreenSize();
    if (m_grid.Get() == nullptr || camera == nullptr || follow == nullptr || screen.y <= 0.0F) {
        return;
    }
    m_fittedScreen = screen;
    m_freeArea = FreeAreaOn(screen);
    const engine::Rect ring = Ring();
    const engine::Vector2 cell = m_grid->CellSize();

    // Screen pixels per world unit: the whole ring in the free part, unless cells would get
    // smaller than the readable minimum.
    const float whole = std::min(m_freeArea.width / std::max(ring.width, kTiny),
                                 m_freeArea.height / std::max(ring.height, kTiny));
    const float readable =
        m_minCellPixels * ScaleOn(screen) / std::max(std::min(cell.x, cell.y), kTiny);
    const float pixelsPerUnit = std::max(whole, readable);
    m_fits = whole >= readable;
    camera->orthographicSize = screen.y / (2.0F * pixelsPerUnit);

    // The aim point is the centre of the free part, not of the screen.
    const engine::Vector2 freeWorld = m_freeArea.Size() / pixelsPerUnit;
    follow->m_aimOffset = (screen * 0.5F - m_freeArea.Center()) / pixelsPerUnit;
    const Span x = CentreSpan(ring.XMin(), ring.XMax(), freeWorld.x);
    const Span y = CentreSpan(ring.YMin(), ring.YMax(), freeWorld.y);
    follow->m_aimBounds = engine::Rect::MinMax({x.low, y.low}, {x.high, y.high});

    if (m_fits) {
        // Aim at the board's centre alone, with a reach that never binds: the bounds hold the
        // view there anyway.
        follow->m_weight = 0.0F;
        follow->m_maxDistanceFromTarget = ring.Size();
    } else {
        follow->m_weight = m_followWeight;
        follow->m_maxDistanceFromTarget = freeWorld * (0.5F * m_followReach);
    }
}

void CameraFit::OnEnable() {
    if (::Grid* grid = m_grid.Get()) {
        grid->OnResize.Remove(this, &CameraFit::Fit);
        grid->OnResize.Add(this, &CameraFit::Fit);
    }
    Fit();
}

void CameraFit::Update() {
    // Before the controller's follow in LateUpdate, so a resized window is followed at once.
    if (GetEngine().GetApplication().ScreenSize() != m_fittedScreen) {
        Fit();
    }
}

void CameraFit::OnDisable() {
    if (::Grid* grid = m_grid.Get()) {
        grid->OnResize.Remove(this, &CameraFit::Fit);
    }
}
