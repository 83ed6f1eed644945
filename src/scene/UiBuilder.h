#pragma once

#include <string>

#include "engine/ShapeLayout.h"
#include "engine/Template.h"
#include "engine/Vector2.h"

// How the scene is built: configured whole, then placed.
//
// Every piece of a scene (the rabbit, the board, a canvas and its widgets, the sound, the popups)
// is an engine::Template whose factory adds the components and sets every field, and is placed
// with Scene::Instantiate(template, parent) only when complete. Its hooks then run once, on a
// finished subtree: a component added to a live node wakes at once, before a builder could set
// its fields, and whatever it takes from them at Awake (a default to reset to, a listener to
// join) is lost without a word. So no builder adds a component to a live node, and none
// switches a node off and on to get round that.
//
// References between pieces: build the referenced piece first and hand it (an engine::Ref or a
// pointer to the placed node or component) to the factory of the next one, which captures it;
// or build both in one template and wire them inside its factory.

namespace engine {
class Button;
class Image;
class Node;
class RectTransform;
class Scene;
class SpriteRenderer;
class Text;
}  // namespace engine

// One-line builders for the scene's widgets and board pictures, for use inside a template's
// factory: each throws std::logic_error when its parent (or node) is already live, that is
// active in the hierarchy. A widget's anchor is also its pivot: (0, 0) puts it in the
// bottom-left corner of its parent, offset by position (reference pixels), (1, 1) in the
// top-right corner.
class UiBuilder final {
  public:
    UiBuilder() = delete;

    // A root holding the EventSystem that feeds the pointer to every canvas.
    static engine::Template EventSystemTemplate();

    static engine::RectTransform& Rect(engine::Scene& scene, engine::Node& parent,
                                       const std::string& name, engine::Vector2 anchor,
                                       engine::Vector2 position, engine::Vector2 size);
    // An empty rect that fills its parent.
    static engine::Node& FillRect(engine::Scene& scene, engine::Node& parent,
                                  const std::string& name);
    // A picture from the asset library (a flat rectangle when the name is unknown).
    static engine::Image& Picture(engine::Scene& scene, engine::Node& parent,
                                  const std::string& name, const char* sprite,
                                  engine::Vector2 anchor, engine::Vector2 position,
                                  engine::Vector2 size);
    static engine::Text& Label(engine::Scene& scene, engine::Node& parent, const std::string& name,
                               const std::string& text, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, int fontSize,
                               bool bold = false);
    // A Label centred in its rect that lets presses through to what lies below.
    static engine::Text& Caption(engine::Scene& scene, engine::Node& parent,
                                 const std::string& name, const std::string& text,
                                 engine::Vector2 anchor, engine::Vector2 position,
                                 engine::Vector2 size, int fontSize, bool bold = false);
    // A button face (the primary green or the secondary amber art, a flat patch of its colour
    // without the front end) with a centred white bold label; the label takes no presses.
    static engine::Button& TextButton(engine::Scene& scene, engine::Node& parent,
                                      const std::string& name, const std::string& label,
                                      bool primary, engine::Vector2 anchor,
                                      engine::Vector2 position, engine::Vector2 size,
                                      int fontSize = 40);
    // Turns a TextButton into the red one of an action that loses something (a reset).
    static void MakeDestructive(engine::Button& button);
    // The label that TextButton put on button.
    static engine::Text& LabelOf(engine::Button& button);
    // A round button with a centred icon from the asset library.
    static engine::Button& IconButton(engine::Scene& scene, engine::Node& parent,
                                      const std::string& name, const char* icon, bool primary,
                                      engine::Vector2 anchor, engine::Vector2 position,
                                      engine::Vector2 size);
    // Puts the translation of key on label now and whenever its node becomes active again.
    static void Translate(engine::Text& label, const std::string& key);
    // Keeps rect where it is now on a landscape screen and puts it at portrait on a portrait one,
    // following the screen when it turns. Set the rect's landscape placement first.
    static engine::ShapeLayout& ForShapes(engine::RectTransform& rect,
                                          const engine::ShapeLayout::Placement& portrait);
    // The placement rect has now, moved to position and sized to size: the usual start of a
    // portrait placement.
    static engine::ShapeLayout::Placement Moved(const engine::RectTransform& rect,
                                                engine::Vector2 position, engine::Vector2 size);
    // Fills the parent's rect, inset by the given reference pixels on every side.
    static void Stretch(engine::RectTransform& rect, float inset = 0.0F);
    // A board picture one cell wide on node.
    static engine::SpriteRenderer& BoardSprite(engine::Node& node, const char* sprite,
                                               int sortingOrder);
};
