#include "scene/UiBuilder.h"

#include "engine/AssetLibrary.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"

engine::RectTransform& UiBuilder::Rect(engine::Scene& scene, engine::Node& parent,
                                       const std::string& name, engine::Vector2 anchor,
                                       engine::Vector2 position, engine::Vector2 size) {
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
    auto& renderer = node.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::AssetLibrary::GetSprite(sprite);
    renderer.size = {1.0F, 1.0F};
    renderer.sortingOrder = sortingOrder;
    return renderer;
}
