/*
 * Builds widgets in layers: Rect makes a child node with its anchors set, Picture and Label put a
 * graphic on such a rect, and the button builders put a Button on a Picture with a label or an
 * icon beneath it. Since these all go through Rect, its one check refuses a live parent for them;
 * the helpers that add a component to an existing node make the same check themselves. Pictures
 * come from the asset library, and a button face without its sprite falls back to a flat colour.
 * Order matters for ForShapes, which records the rect's placement at the moment of the call.
 */
#include "scene/UiBuilder.h"

#include <cassert>
#include <cstdint>
#include <stdexcept>

#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"
#include "services/TranslatedText.h"

namespace {

// The test is on the whole hierarchy, so a node under an inactive parent passes even in a placed
// scene: components added there do not wake before their fields are set.
void RequireUnplaced(const engine::Node& node) {
    if (node.ActiveInHierarchy()) {
        throw std::logic_error("UiBuilder builds inside a template's factory, not on the live " +
                               node.Name());
    }
}

// These three stand in for missing button art; a face that has its sprite is tinted white instead.
constexpr std::uint32_t kPrimaryColour = 0x43A047;
constexpr std::uint32_t kSecondaryColour = 0xFFB300;
constexpr std::uint32_t kDestructiveColour = 0xE53935;
// The button art's face starts this far in from its edges (a margin and an outline), in units
// of its height over kButtonArtHeight.
constexpr float kLabelRim = 8.0F;
// The rim grows with the button: at a height of 192 the label is inset by 8 * 192 / 96 = 16 on
// each side.
constexpr float kButtonArtHeight = 96.0F;

// The face must have its sprite by now, because the choice of colour reads it. The Button goes on
// the face's own node, so that the face, the button and the label or icon below them form one
// subtree.
engine::Button& MakeButton(engine::Image& face, bool primary) {
    // Without the front end's art the button is a flat patch of its colour.
    face.color = face.sprite ? engine::Color::White()
                             : engine::Color::FromHex(primary ? kPrimaryColour : kSecondaryColour);
    auto& button = face.GetNode().AddComponent<engine::Button>();
    button.targetGraphic = &face;
    return button;
}

}  // namespace

engine::Template UiBuilder::EventSystemTemplate() {
    return engine::Template("EventSystem",
                            [](engine::Node& root) { root.AddComponent<engine::EventSystem>(); });
}

// Both anchors are the same point, so the size delta is the rect's full size, and with the pivot
// there too, position is the offset between matching points of parent and child. With anchor (1,
// 1), a position of (-20, -20) leaves 20 free at the top and at the right.
engine::RectTransform& UiBuilder::Rect(engine::Scene& scene, engine::Node& parent,
                                       const std::string& name, engine::Vector2 anchor,
                                       engine::Vector2 position, engine::Vector2 size) {
    // Checked before the node is created, so a refused call leaves no stray child under the
    // parent.
    RequireUnplaced(parent);
    engine::Node& node = scene.CreateNode(name, &parent);
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Node& UiBuilder::FillRect(engine::Scene& scene, engine::Node& parent,
                                  const std::string& name) {
    // The anchor, position and size given here are placeholders: Stretch overwrites them, the
    // pivot included.
    engine::RectTransform& rect = Rect(scene, parent, name, {0.5F, 0.5F}, {}, {});
    Stretch(rect);
    return rect.GetNode();
}

engine::Image& UiBuilder::Picture(engine::Scene& scene, engine::Node& parent,
                                  const std::string& name, const char* sprite,
                                  engine::Vector2 anchor, engine::Vector2 position,
                                  engine::Vector2 size) {
    auto& image =
        Rect(scene, parent, name, anchor, position, size).GetNode().AddComponent<engine::Image>();
    // raycastTarget stays at the component's default; IconButton switches it off for the icon it
    // lays over a face.
    image.sprite = engine::AssetLibrary::GetSprite(sprite);
    return image;
}

engine::Text& UiBuilder::Label(engine::Scene& scene, engine::Node& parent, const std::string& name,
                               const std::string& text, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, int fontSize,
                               bool bold) {
    // Alignment is left at the component's default, which Caption and TextButton then replace with
    // the centre.
    auto& label =
        Rect(scene, parent, name, anchor, position, size).GetNode().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = engine::Color::FromHex(0x3E2723);
    label.font = bold ? "DejaVuSans-Bold" : "DejaVuSans";
    return label;
}

engine::Text& UiBuilder::Caption(engine::Scene& scene, engine::Node& parent,
                                 const std::string& name, const std::string& text,
                                 engine::Vector2 anchor, engine::Vector2 position,
                                 engine::Vector2 size, int fontSize, bool bold) {
    engine::Text& label = Label(scene, parent, name, text, anchor, position, size, fontSize, bold);
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.raycastTarget = false;
    return label;
}

engine::Button& UiBuilder::TextButton(engine::Scene& scene, engine::Node& parent,
                                      const std::string& name, const std::string& label,
                                      bool primary, engine::Vector2 anchor,
                                      engine::Vector2 position, engine::Vector2 size,
                                      int fontSize) {
    auto& face = Picture(scene, parent, name, primary ? "button_primary" : "button_secondary",
                         anchor, position, size);
    engine::Button& button = MakeButton(face, primary);
    // LabelOf finds this child by the name "Label", so the two must change together. The size
    // passed here does not last, as Stretch ties the label to the face.
    auto& text =
        Label(scene, face.GetNode(), "Label", label, {0.5F, 0.5F}, {}, size, fontSize, true);
    // Lines break inside the face, clear of the rim that the art draws round it.
    Stretch(text.GetRectTransform(), kLabelRim * size.y / kButtonArtHeight);
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.color = engine::Color::White();
    text.raycastTarget = false;
    return button;
}

// Changes the face alone; the label and the click listeners stay as they were. Call it in the
// factory that makes the button, before the button is placed.
void UiBuilder::MakeDestructive(engine::Button& button) {
    RequireUnplaced(button.GetNode());
    auto* face = button.GetComponent<engine::Image>();
    assert(face != nullptr && "a text button's face");
    face->sprite = engine::AssetLibrary::GetSprite("button_destructive");
    // Chosen afresh, since MakeButton has left white or the flat green or amber here, depending on
    // the art it found.
    face->color =
        face->sprite ? engine::Color::White() : engine::Color::FromHex(kDestructiveColour);
}

// Adds nothing to the node and so makes no check for a live one: it can also be used on a button
// already placed. A button from IconButton does not qualify, as its child is named "Icon".
engine::Text& UiBuilder::LabelOf(engine::Button& button) {
    engine::Node* label = button.GetNode().FindChild("Label");
    assert(label != nullptr && "a text button's label");
    auto* text = label->GetComponent<engine::Text>();
    assert(text != nullptr && "a text button's label");
    return *text;
}

engine::Button& UiBuilder::IconButton(engine::Scene& scene, engine::Node& parent,
                                      const std::string& name, const char* icon, bool primary,
                                      engine::Vector2 anchor, engine::Vector2 position,
                                      engine::Vector2 size) {
    auto& face =
        Picture(scene, parent, name, primary ? "button_round_primary" : "button_round_secondary",
                anchor, position, size);
    engine::Button& button = MakeButton(face, primary);
    // The icon's rect is as large as the face, so a margin round the symbol has to come from the
    // icon's own art.
    auto& picture = Picture(scene, face.GetNode(), "Icon", icon, {0.5F, 0.5F}, {}, size);
    picture.raycastTarget = false;
    return button;
}

void UiBuilder::Translate(engine::Text& label, const std::string& key) {
    RequireUnplaced(label.GetNode());
    auto& translated = label.GetNode().AddComponent<Localization::TranslatedText>();
    translated.key = key;
    // Titles and buttons keep their bold face in every language.
    translated.useTextFont = true;
}

engine::ShapeLayout& UiBuilder::ForShapes(engine::RectTransform& rect,
                                          const engine::ShapeLayout::Placement& portrait) {
    RequireUnplaced(rect.GetNode());
    auto& layout = rect.GetNode().AddComponent<engine::ShapeLayout>();
    // A snapshot: a later change to rect does not reach the recorded landscape placement.
    layout.landscape = engine::ShapeLayout::Placement::Of(rect);
    layout.portrait = portrait;
    return layout;
}

// Works on a copy and leaves rect as it is. Whatever else a placement holds is carried over from
// rect.
engine::ShapeLayout::Placement UiBuilder::Moved(const engine::RectTransform& rect,
                                                engine::Vector2 position, engine::Vector2 size) {
    engine::ShapeLayout::Placement placement = engine::ShapeLayout::Placement::Of(rect);
    placement.anchoredPosition = position;
    placement.sizeDelta = size;
    return placement;
}

void UiBuilder::Stretch(engine::RectTransform& rect, float inset) {
    rect.SetAnchors({0.0F, 0.0F}, {1.0F, 1.0F});
    rect.SetPivot({0.5F, 0.5F});
    rect.SetAnchoredPosition({0.0F, 0.0F});
    // With the anchors in the parent's opposite corners the size delta is added to the parent's
    // size. An inset of 16 gives -32, so in a parent 400 wide the rect is 368 wide and 16 clear of
    // each side.
    rect.SetSizeDelta({-2.0F * inset, -2.0F * inset});
}

engine::SpriteRenderer& UiBuilder::BoardSprite(engine::Node& node, const char* sprite,
                                               int sortingOrder) {
    RequireUnplaced(node);
    auto& renderer = node.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::AssetLibrary::GetSprite(sprite);
    // Given in units, so the picture covers one cell whatever its size in pixels.
    renderer.size = {1.0F, 1.0F};
    renderer.sortingOrder = sortingOrder;
    return renderer;
}
