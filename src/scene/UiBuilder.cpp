#include "scene/UiBuilder.h"

#include <stdexcept>

#include "engine/AssetLibrary.h"
#include "engine/Color.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

namespace {

void RequireUnplaced(const engine::Node& node) {
    if (node.ActiveInHierarchy()) {
        throw std::logic_error("UiBuilder builds inside a template's factory, not on the live " +
                               node.Name());
    }
}

}  // namespace

engine::Template UiBuilder::EventSystemTemplate() {
    return engine::Template("EventSystem",
                            [](engine::Node& root) { root.AddComponent<engine::EventSystem>(); });
}

engine::RectTransform& UiBuilder::Rect(engine::Scene& scene, engine::Node& parent,
                                       const std::string& name, engine::Vector2 anchor,
                                       engine::Vector2 position, engine::Vector2 size) {
    RequireUnplaced(parent);
    engine::Node& node = scene.CreateNode(name, &parent);
    auto& rect = node.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

engine::Image& UiBuilder::Picture(engine::Scene& scene, engine::Node& parent,
                                  const std::string& name, const char* sprite,
                                  engine::Vector2 anchor, engine::Vector2 position,
                                  engine::Vector2 size) {
    auto& image =
        Rect(scene, parent, name, anchor, position, size).GetNode().AddComponent<engine::Image>();
    image.sprite = engine::AssetLibrary::GetSprite(sprite);
    return image;
}

engine::Text& UiBuilder::Label(engine::Scene& scene, engine::Node& parent, const std::string& name,
                               const std::string& text, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, int fontSize,
                               bool bold) {
    auto& label =
        Rect(scene, parent, name, anchor, position, size).GetNode().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.color = engine::Color::FromHex(0x3E2723);
    label.font = bold ? "DejaVuSans-Bold" : "DejaVuSans";
    return label;
}

engine::SpriteRenderer& UiBuilder::BoardSprite(engine::Node& node, const char* sprite,
                                               int sortingOrder) {
    RequireUnplaced(node);
    auto& renderer = node.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::AssetLibrary::GetSprite(sprite);
    renderer.size = {1.0F, 1.0F};
    renderer.sortingOrder = sortingOrder;
    return renderer;
}
