/*
 * Builds the widget trees of the local game services as templates whose build functions run
 * against a root node. Both builders start with a canvas, lay a panel on it and then fill the
 * panel with labels and pictures through the small helpers. Sizes come from the constants below,
 * and the parts that must change on a portrait screen carry a ShapeLayout holding one placement
 * per shape. A placement is captured from a finished RectTransform, so anchors and sizes have to
 * be set before the capture. Where a sprite is missing, the helpers fall back to flat colours, a
 * letter or no picture at all.
 */
#include "engine/LocalGameServicesViews.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/ShapeLayout.h"
#include "engine/StandInUi.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"
#include "engine/Vector2.h"

namespace engine {

namespace {

constexpr float kVeilAlpha = 0.55F;
constexpr float kDimmedAlpha = 0.5F;

constexpr float kPanelWidth = 1000.0F;
constexpr float kPortraitPanelWidth = 840.0F;
constexpr float kOutline = 6.0F;
constexpr float kMargin = 36.0F;
constexpr float kTitleWidth = 700.0F;
constexpr float kTitleHeight = 80.0F;
constexpr float kTitleGap = 24.0F;
constexpr float kRowHeight = 64.0F;
constexpr float kRowIconSize = 48.0F;
constexpr float kValueWidth = 240.0F;
constexpr float kCloseSize = 104.0F;
constexpr float kCloseIconSize = 56.0F;
// Clear of the card's rounded corner.
constexpr float kCloseInset = 40.0F;
// Distance from the panel's top edge to the first row: 36 + 80 + 24 = 140. The portrait value
// further down is 36 + 160 + 24 = 220, as its title is twice as tall.
constexpr float kRowsTop = kMargin + kTitleHeight + kTitleGap;
// Takes the close button's inset and size plus a gap of 8 off both sides, so a centred title stays
// centred and still misses the button: 840 - 2 * (40 + 104 + 8) = 536.
constexpr float kPortraitTitleWidth =
    kPortraitPanelWidth - 2.0F * (kCloseInset + kCloseSize + 8.0F);
constexpr float kPortraitTitleHeight = 160.0F;
constexpr float kPortraitRowHeight = 84.0F;
constexpr float kPortraitRowsTop = kMargin + kPortraitTitleHeight + kTitleGap;

// Two text lines of 44 and two insets of 16 use 120 of the 128 units of height. Across, the text
// starts at 120 and is 600 wide, which ends 40 short of the right edge. Change these constants
// together.
constexpr Vector2 kNoticeSize{760.0F, 128.0F};
constexpr float kNoticeEdgeGap = 24.0F;
constexpr float kNoticeIconSize = 80.0F;
constexpr float kNoticeTextLeft = 120.0F;
constexpr Vector2 kNoticeTextSize{600.0F, 44.0F};
constexpr float kNoticeTextInset = 16.0F;

constexpr int kTitleFont = 64;

constexpr const char* kPlaceholder = "Nothing to show yet";

// A picture from the asset library, or nothing when the front end has not drawn it.
Image* Picture(Node& parent, const std::string& name, const std::string& sprite, Vector2 anchor,
               Vector2 position, Vector2 size) {
    // The sprite is looked up before a node is made, so missing art leaves no empty node behind.
    // Callers must expect null.
    auto art = AssetLibrary::GetSprite(sprite);
    if (!art) {
        return nullptr;
    }
    auto& image =
        StandInUi::Place(parent, name, anchor, position, size).GetNode().AddComponent<Image>();
    image.sprite = std::move(art);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return &image;
}

void MakeCanvas(Node& root, int sortingOrder) {
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    // The same size whichever way the screen is turned; a portrait one is 900 units wide.
    canvas.matchShortSide = true;
    root.AddComponent<RectTransform>();
}

// The game's panel card where the front end drew one; otherwise the outline is the panel's own
// colour showing round a slightly smaller fill.
Node& MakePanel(Node& parent, Vector2 anchor, Vector2 position, Vector2 size, bool takesPresses) {
    // The Fill node is created before callers add their titles, rows or buttons, so it comes ahead
    // of them among the panel's children.
    RectTransform& rect = StandInUi::Place(parent, "Panel", anchor, position, size);
    auto& card = rect.GetNode().AddComponent<Image>();
    card.raycastTarget = takesPresses;
    card.sprite = AssetLibrary::GetSprite("panel");
    if (card.sprite) {
        return rect.GetNode();
    }
    card.color = StandInUi::Outline();
    auto& fill = parent.GetScene().CreateNode("Fill", &rect.GetNode()).AddComponent<Image>();
    fill.color = StandInUi::Panel();
    // The fill covers nearly the whole card, so it needs the same press setting as the card;
    // otherwise a notice without art would block presses that one with art lets through.
    fill.raycastTarget = takesPresses;
    StandInUi::Stretch(fill.GetRectTransform(), kOutline);
    return rect.GetNode();
}

// A row spans the panel inside its margins, whatever width the screen's shape gives it.
// On a portrait screen each row has room for a title of two lines.
void MakeRow(Node& panel, std::size_t index, const LocalGameServicesViews::Row& row) {
    const auto i = static_cast<float>(index);
    // Rows are stacked downwards by index: row 0 starts at -140 and row 1 at -204. The width of 0
    // passed here is replaced below, once the anchors stretch across the panel.
    RectTransform& rect =
        StandInUi::Place(panel, "Row " + std::to_string(index), {0.5F, 1.0F},
                         {0.0F, -(kRowsTop + i * kRowHeight)}, {0.0F, kRowHeight});
    rect.SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    // With the anchors at both side edges the width is relative to the panel: 1000 - 72 = 928 in
    // landscape and 840 - 72 = 768 in portrait.
    rect.SetSizeDelta({-2.0F * kMargin, kRowHeight});
    auto& layout = rect.GetNode().AddComponent<ShapeLayout>();
    // Captured after the anchors and size are final. The portrait placement starts as a copy, so
    // just its vertical offset and height differ: row 1 sits at -(220 + 84) = -304.
    layout.landscape = ShapeLayout::Placement::Of(rect);
    layout.portrait = layout.landscape;
    layout.portrait.anchoredPosition.y = -(kPortraitRowsTop + i * kPortraitRowHeight);
    layout.portrait.sizeDelta.y = kPortraitRowHeight;
    Node& line = rect.GetNode();
    const Color colour = StandInUi::Ink().WithAlpha(row.dimmed ? kDimmedAlpha : 1.0F);
    if (Image* icon = Picture(line, "Icon", row.icon, {0.0F, 0.5F}, {0.0F, 0.0F},
                              {kRowIconSize, kRowIconSize})) {
        // The icon keeps its own colours and takes over the text's alpha alone, so a dimmed row
        // fades as a whole.
        icon->color = Color::White().WithAlpha(colour.a);
    }
    const float titleLeft = kRowIconSize + 16.0F;
    Text& title = StandInUi::Label(line, "Title", row.title, {0.0F, 0.5F}, {titleLeft, 0.0F},
                                   {0.0F, kRowHeight}, TextAnchor::MiddleLeft);
    title.color = colour;
    // The title stretches with the row and gives up 64 units on the left for the icon and 240 on
    // the right for the value, leaving 624 of 928 or 464 of 768. Its height follows the row, so it
    // needs no ShapeLayout of its own.
    title.GetRectTransform().SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    title.GetRectTransform().SetSizeDelta({-titleLeft - kValueWidth, 0.0F});
    StandInUi::Label(line, "Value", row.value, {1.0F, 0.5F}, {0.0F, 0.0F},
                     {kValueWidth, kRowHeight}, TextAnchor::MiddleRight, true)
        .color = colour;
}

void MakeCloseButton(Node& panel, std::function<void()> onClose) {
    RectTransform& rect = StandInUi::Place(panel, "Close", {1.0F, 1.0F},
                                           {-kCloseInset, -kCloseInset}, {kCloseSize, kCloseSize});
    auto& face = rect.GetNode().AddComponent<Image>();
    face.sprite = AssetLibrary::GetSprite("button_round_secondary");
    // Without the front end's art the button is a flat patch of its colour.
    face.color = face.sprite ? Color::White() : StandInUi::Secondary();
    auto& button = rect.GetNode().AddComponent<Button>();
    button.targetGraphic = &face;
    button.onClick.Add(std::move(onClose));
    // The drawn icon and the letter that replaces it share the node name "Icon", so the button's
    // child has the same name with or without art.
    if (Picture(rect.GetNode(), "Icon", "icon_close", {0.5F, 0.5F}, {0.0F, 0.0F},
                {kCloseIconSize, kCloseIconSize}) == nullptr) {
        StandInUi::Label(rect.GetNode(), "Icon", "X", {0.5F, 0.5F}, {0.0F, 0.0F},
                         {kCloseSize, kCloseSize}, TextAnchor::MiddleCenter, true, kTitleFont);
    }
}

}  // namespace

Template LocalGameServicesViews::View(std::string name, std::string title, std::vector<Row> rows,
                                      std::function<void()> onClose) {
    // The captured values are const inside the build function. Building copies onClose into the
    // button and reads the rows in place, so the template's data is still whole for another build.
    return Template(std::move(name), [title = std::move(title), rows = std::move(rows),
                                      onClose = std::move(onClose)](Node& root) {
        MakeCanvas(root, kViewSortingOrder);
        // The veil takes every press that misses the panel, so the game below stays still.
        auto& veil = root.GetScene().CreateNode("Background", &root).AddComponent<Image>();
        veil.color = StandInUi::Ink().WithAlpha(kVeilAlpha);
        StandInUi::Stretch(veil.GetRectTransform(), 0.0F);

        // Counts at least one line, which leaves room for the placeholder when there are no rows.
        // Three rows give a height of 140 + 3 * 64 + 36 = 368.
        const auto lines = static_cast<float>(std::max<std::size_t>(rows.size(), 1));
        const float height = kRowsTop + lines * kRowHeight + kMargin;
        Node& panel = MakePanel(root, {0.5F, 0.5F}, {0.0F, 0.0F}, {kPanelWidth, height}, true);
        // Narrower on a portrait screen, which is 900 units wide, and taller for it.
        auto& layout = panel.AddComponent<ShapeLayout>();
        // The dereference relies on MakePanel returning the node that its RectTransform was placed
        // on.
        layout.landscape = ShapeLayout::Placement::Of(*panel.GetComponent<RectTransform>());
        layout.portrait = layout.landscape;
        layout.portrait.sizeDelta = {kPortraitPanelWidth,
                                     kPortraitRowsTop + lines * kPortraitRowHeight + kMargin};
        Text& heading = StandInUi::Label(panel, "Title", title, {0.5F, 1.0F}, {0.0F, -kMargin},
                                         {kTitleWidth, kTitleHeight}, TextAnchor::MiddleCenter,
                                         true, kTitleFont);
        // Clear of the close button in the narrower panel, on two lines if need be.
        auto& titleLayout = heading.GetNode().AddComponent<ShapeLayout>();
        titleLayout.landscape = ShapeLayout::Placement::Of(heading.GetRectTransform());
        titleLayout.portrait = titleLayout.landscape;
        titleLayout.portrait.sizeDelta = {kPortraitTitleWidth, kPortraitTitleHeight};
        if (rows.empty()) {
            // The placeholder takes the name and position of row 0. The loop below does nothing in
            // this case, so the two cannot collide.
            MakeRow(panel, 0, Row{kPlaceholder, "", "", true});
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            MakeRow(panel, i, rows[i]);
        }
        MakeCloseButton(panel, onClose);
    });
}

Template LocalGameServicesViews::Notice(std::string heading, std::string text,
                                        GameServices::NoticePosition position) {
    return Template("Game Services Notice", [heading = std::move(heading), text = std::move(text),
                                             position](Node& root) {
        // The notice sorts one above the views, so it shows over an open one. Its panel takes no
        // presses, which leaves the widgets underneath usable.
        MakeCanvas(root, kNoticeSortingOrder);
        // Anything other than Top is treated as the bottom edge. The gap changes sign with the
        // edge, since up is positive and both offsets must point into the screen.
        const bool top = position == GameServices::NoticePosition::Top;
        const Vector2 anchor{0.5F, top ? 1.0F : 0.0F};
        Node& panel = MakePanel(root, anchor, {0.0F, top ? -kNoticeEdgeGap : kNoticeEdgeGap},
                                kNoticeSize, false);
        // The result is ignored on purpose: without the trophy sprite the texts keep their left
        // offset and the space stays blank.
        Picture(panel, "Icon", "icon_trophy", {0.0F, 0.5F}, {kNoticeTextInset, 0.0F},
                {kNoticeIconSize, kNoticeIconSize});
        StandInUi::Label(panel, "Heading", heading, {0.0F, 1.0F},
                         {kNoticeTextLeft, -kNoticeTextInset}, kNoticeTextSize,
                         TextAnchor::MiddleLeft, true);
        StandInUi::Label(panel, "Text", text, {0.0F, 0.0F}, {kNoticeTextLeft, kNoticeTextInset},
                         kNoticeTextSize, TextAnchor::MiddleLeft);
    });
}

}  // namespace engine
