#pragma once

#include "engine/Component.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

class Grid;

// Lays out the in-level view for the board: sits on the camera's node, beside its
// engine::Camera and CameraController, and sets the camera's orthographic size and the
// controller's follow settings whenever the grid is resized (its OnResize, raised at every
// level setup before the level's camera Set) and whenever the screen changes size.
//
// The board with its wall ring (one cell around it) goes into the part of the screen that the
// margins of the screen's shape (landscape or portrait) leave free, centred there, as large as that
// part allows. Such a board is never panned: the controller's aim point is held on the board's
// centre. A board that would need cells smaller than m_minCellPixels to fit is shown at that cell
// size and followed (the controller's weight and maximum distance from below), and the aim point is
// held where the free part never shows past the wall ring; an axis along which the ring still fits
// stays centred.
class CameraFit final : public engine::Component {
  public:
    // Reference pixels along each edge of the screen that the board keeps clear of.
    struct Margins {
        float left = 0.0F;
        float right = 0.0F;
        float top = 0.0F;
        float bottom = 0.0F;
    };

    CameraFit() = default;
    CameraFit(const CameraFit&) = delete;
    CameraFit& operator=(const CameraFit&) = delete;
    ~CameraFit() override;

    // Scene settings
    engine::Ref<::Grid> m_grid;
    // The length of the screen's short side at which the margins and the cell size are given;
    // both scale with the short side, as a canvas that matches it does (engine::Canvas's
    // matchShortSide).
    float m_referenceShortSide = 900.0F;
    // For a landscape screen, and for one narrower than m_portraitBelowAspect (width / height;
    // 1: taller than wide), as engine::ShapeLayout tells them apart.
    Margins m_margins;
    Margins m_portraitMargins;
    float m_portraitBelowAspect = 1.0F;
    // The smallest cell side shown, in reference pixels, so that pieces stay readable.
    float m_minCellPixels = 28.0F;
    // For a board that is followed: the controller's weight, and how far the rabbit may get
    // from the free part's centre before the view moves, as a fraction of half that part.
    float m_followWeight = 0.5F;
    float m_followReach = 0.6F;

    // Lays the view out now for the grid's size and the screen's. Nothing happens without a
    // grid, a Camera and a CameraController on this node, or a screen of no height.
    void Fit();
    // Whether the last Fit showed the whole board with its ring (false before any).
    bool Fits() const { return m_fits; }
    // The part of the screen left free at the last Fit, in screen pixels (origin bottom left).
    const engine::Rect& FreeArea() const { return m_freeArea; }
    // The board with its wall ring, in world units, for the grid as it is now; empty without a
    // grid.
    engine::Rect Ring() const;

  protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    // Screen pixels per reference unit on a screen of this size.
    float ScaleOn(engine::Vector2 screen) const;
    // The free part of a screen of this size, never less than a pixel across.
    engine::Rect FreeAreaOn(engine::Vector2 screen) const;

    bool m_fits = false;
    engine::Rect m_freeArea;
    engine::Vector2 m_fittedScreen{0.0F, 0.0F};
};
