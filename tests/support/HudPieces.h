#pragma once

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "scene/HudLayout.h"
#include "screens/FloatingText.h"
#include "support/LayoutRects.h"

namespace testing_support {

// One piece of the head-up display as a player tells it apart: what a child of the gameplay
// screen draws, with its own children, in screen pixels. A floating line ("+3 s") is a piece
// of its own, apart from what it floats from.
struct HudPiece {
    std::string name;
    // One per graphic shown.
    std::vector<engine::Rect> rects;

    bool Overlaps(const engine::Rect& other) const {
        return std::any_of(rects.begin(), rects.end(),
                           [&other](const engine::Rect& rect) { return Overlap(rect, other); });
    }
};

namespace hud_pieces_detail {

inline void Collect(const engine::Node& node, HudPiece& piece, std::vector<HudPiece>& pieces) {
    if (!node.ActiveInHierarchy()) {
        return;
    }
    for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
        const auto* graphic = dynamic_cast<const engine::Graphic*>(node.ComponentAt(i));
        if (graphic != nullptr && graphic->Enabled()) {
            piece.rects.push_back(graphic->GetRectTransform().WorldRect());
        }
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        const engine::Node& child = *node.Child(i);
        if (child.GetComponent<FloatingText>() != nullptr) {
            HudPiece floating{child.Name(), {}};
            Collect(child, floating, pieces);
            if (!floating.rects.empty()) {
                pieces.push_back(floating);
            }
        } else {
            Collect(child, piece, pieces);
        }
    }
}

}  // namespace hud_pieces_detail

// The rect the display leaves the board on a screen of this size, in its pixels.
inline engine::Rect BoardRectOn(int width, int height) {
    const HudLayout::FreeRect free =
        HudLayout::FreeOnScreen(static_cast<float>(width), static_cast<float>(height));
    return {free.left, free.bottom, free.width, free.height};
}

// The pieces of screen that are shown now.
inline std::vector<HudPiece> HudPieces(const engine::Node& screen) {
    std::vector<HudPiece> pieces;
    for (std::size_t i = 0; i < screen.ChildCount(); ++i) {
        const engine::Node& child = *screen.Child(i);
        HudPiece piece{child.Name(), {}};
        hud_pieces_detail::Collect(child, piece, pieces);
        if (!piece.rects.empty()) {
            pieces.push_back(piece);
        }
    }
    return pieces;
}

// What is wrong with the pieces on a screen whose board has the free rect: a piece off the
// screen, on another piece, or on the board's rect (the pieces named overBoard belong inside
// it instead). One line per fault; none when the layout is sound.
inline std::vector<std::string> HudFaults(const std::vector<HudPiece>& pieces,
                                          const engine::Rect& screen, const engine::Rect& free,
                                          const std::vector<std::string>& overBoard) {
    std::vector<std::string> faults;
    const auto say = [&faults](const HudPiece& piece, const engine::Rect& rect,
                               const std::string& what) {
        std::ostringstream line;
        line << piece.name << " " << rect << " " << what;
        faults.push_back(line.str());
    };
    // Touching the free rect's edge is allowed.
    const engine::Rect inner{free.x + 1.0F, free.y + 1.0F, free.width - 2.0F, free.height - 2.0F};
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const HudPiece& piece = pieces[i];
        const bool onBoard =
            std::find(overBoard.begin(), overBoard.end(), piece.name) != overBoard.end();
        for (const engine::Rect& rect : piece.rects) {
            if (!Inside(rect, screen)) {
                say(piece, rect, "leaves the screen");
            }
            if (onBoard ? !Inside(rect, free) : Overlap(rect, inner)) {
                std::ostringstream what;
                what << (onBoard ? "leaves" : "covers") << " the board's rect " << free;
                say(piece, rect, what.str());
            }
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                if (pieces[j].Overlaps(rect)) {
                    say(piece, rect, "overlaps " + pieces[j].name);
                }
            }
        }
    }
    return faults;
}

}  // namespace testing_support
