#pragma once

#include <string>

#include "engine/Vector2.h"

namespace engine {
class Image;
class Node;
class RectTransform;
class Scene;
class SpriteRenderer;
class Text;
}  // namespace engine

// One-line builders for the scene's widgets and board pictures. A widget's anchor is also its
// pivot: (0, 0) puts it in the bottom-left corner of its parent, offset by position
// (reference pixels), (1, 1) in the top-right corner.
class UiBuilder final {
  public:
    UiBuilder() = delete;

    static engine::RectTransform& Rect(engine::Scene& scene, engine::Node& parent,
                                       const std::string& name, engine::Vector2 anchor,
                                       engine::Vector2 position, engine::Vector2 size);
    // A picture from the asset library (a flat rectangle when the name is unknown).
    static engine::Image& Picture(engine::Scene& scene, engine::Node& parent,
                                  const std::string& name, const char* sprite,
                                  engine::Vector2 anchor, engine::Vector2 position,
                                  engine::Vector2 size);
    static engine::Text& Label(engine::Scene& scene, engine::Node& parent, const std::string& name,
                               const std::string& text, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, int fontSize,
                               bool bold = false);
    // A board picture one cell wide on node.
    static engine::SpriteRenderer& BoardSprite(engine::Node& node, const char* sprite,
                                               int sortingOrder);
};
