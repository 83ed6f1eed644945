#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/GameServices.h"
#include "engine/Template.h"

namespace engine {

// The widgets of the local game services: the leaderboard and achievements views and the
// unlock notice. Each template builds a subtree with a canvas of its own, drawn above the
// game's canvases. Pictures come from the asset library; without the front end's art the same
// widgets are flat patches of the palette's colours.
class LocalGameServicesViews final {
  public:
    static constexpr int kViewSortingOrder = 1000;
    static constexpr int kNoticeSortingOrder = 1001;

    // One line of a view.
    struct Row {
        std::string title;
        std::string value;
        // Asset library name of the picture at the start of the line.
        std::string icon;
        // Drawn greyed, as things not yet reached are.
        bool dimmed = false;
    };

    LocalGameServicesViews() = delete;

    // A full-screen view: a veil that takes every press, a panel with the title, one line per
    // row (a placeholder line when there is none) and a close button whose click calls onClose.
    // The title node is "Title", the lines are "Row 0", "Row 1" ... each with "Title" and
    // "Value" texts, and the button is "Close".
    static Template View(std::string name, std::string title, std::vector<Row> rows,
                         std::function<void()> onClose);
    // A notice panel at the top or bottom edge of the screen that never takes a press; its
    // texts are "Heading" and "Text".
    static Template Notice(std::string heading, std::string text,
                           GameServices::NoticePosition position);
};

}  // namespace engine
