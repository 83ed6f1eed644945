/*
 * Assembles a demonstration scene from four templates: a camera, a board with scenery and a
 * steerable rabbit, the event system and a canvas of widgets. Small helpers create the sprites and
 * labels, and the builders attach the components and connect those that need each other, such as
 * the counter to its label and sound. The rabbit and the joystick are not connected here;
 * DemoMover takes its direction from the engine's input axes.
 */
#include "scene/DemoScene.h"

#include <string>

#include "engine/AssetLibrary.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/TrailRenderer.h"
#include "scene/ClickCounter.h"
#include "scene/DemoMover.h"
#include "scene/UiBuilder.h"

namespace {

using engine::Color;
using engine::Node;
using engine::RectTransform;
using engine::Scene;
using engine::Vector2;

const Color kPanel = Color::FromHex(0xFFF8E1);

// The order argument sets what covers what: 0 for the floor, 1 for walls, 2 for pieces and 3 for
// the rabbit, so the rabbit passes over everything it crosses.
engine::SpriteRenderer& Board(Node& parent, const char* name, const char* sprite, Vector2 position,
                              int order) {
    Node& node = parent.GetScene().CreateNode(name, &parent);
    node.SetLocalPosition(position);
    return UiBuilder::BoardSprite(node, sprite, order);
}

// Adds the alignment to the shared label builder and returns the text, so that a caller can go on
// to set its colour.
engine::Text& Label(Node& parent, const std::string& name, const std::string& text, Vector2 anchor,
                    Vector2 position, Vector2 size, int fontSize, engine::TextAnchor alignment,
                    bool bold = false) {
    auto& label = UiBuilder::Label(parent.GetScene(), parent, name, text, anchor, position, size,
                                   fontSize, bold);
    label.alignment = alignment;
    return label;
}

engine::Template CameraTemplate() {
    return engine::Template("Main Camera", [](Node& root) {
        root.SetTag(engine::Camera::kMainCameraTag);
        auto& camera = root.AddComponent<engine::Camera>();
        camera.orthographicSize = 4.5F;
        camera.backgroundColor = Color::FromHex(0x33691E);
    });
}

void BuildScenery(Node& board) {
    auto& floor = Board(board, "Floor", "floor", {0.0F, 0.0F}, 0);
    floor.size = {12.0F, 7.0F};
    floor.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
    // Both ends are included, so each row has 13 walls. The rows at 4 and -4 lie half a cell
    // beyond the floor's half height of 3.5.
    for (int x = -6; x <= 6; ++x) {
        Board(board, "Wall", "wall", {static_cast<float>(x), 4.0F}, 1);
        Board(board, "Wall", "wall", {static_cast<float>(x), -4.0F}, 1);
    }
    // Every name serves as both the node's name and the sprite to load, so it has to match an
    // asset. The coordinates end in .5 because they are cell centres on a board whose lines run
    // through whole numbers.
    const struct {
        const char* name;
        Vector2 cell;
    } pieces[] = {
        {"tree", {-4.5F, 2.5F}},     {"tree", {-3.5F, 2.5F}},       {"rock", {3.5F, -2.5F}},
        {"carrot", {-1.5F, 1.5F}},   {"carrot_gold", {0.5F, 2.5F}}, {"treasure", {4.5F, 2.5F}},
        {"meat", {-4.5F, -2.5F}},    {"boots", {1.5F, -2.5F}},      {"cave", {-2.5F, -1.5F}},
        {"wolf_easy", {2.5F, 0.5F}}, {"wolf_medium", {3.5F, 1.5F}}, {"wolf_hard", {4.5F, -0.5F}},
    };
    for (const auto& piece : pieces) {
        Board(board, piece.name, piece.name, piece.cell, 2);
    }
}

void BuildRabbit(Node& board) {
    Node& rabbit = Board(board, "Rabbit", "rabbit", {-0.5F, -0.5F}, 3).GetNode();
    rabbit.SetTag("Player");
    auto& mover = rabbit.AddComponent<DemoMover>();
    // Half the floor less half a cell, so that the rabbit's centre stops before the edge: 12 / 2 -
    // 0.5 = 5.5 across and 7 / 2 - 0.5 = 3 up and down. Change these together with the floor's
    // size.
    mover.halfWidth = 5.5F;
    mover.halfHeight = 3.0F;
    auto& trail = rabbit.AddComponent<engine::TrailRenderer>();
    trail.startWidth = 0.35F;
    trail.startColor = Color::White().WithAlpha(0.6F);
    trail.sortingOrder = 2;
    // Starts off; from then on DemoMover switches it every frame according to the input.
    trail.emitting = false;
    rabbit.AddComponent<engine::Collider2D>().radius = 0.4F;
}

engine::Template BoardTemplate() {
    return engine::Template("Board", [](Node& board) {
        BuildScenery(board);
        BuildRabbit(board);
    });
}

// Widgets anchored to a corner take offsets that point inward. The panel at the upper left uses
// (24, -24), the button at the lower right (-32, 32) and the joystick at the lower left (48, 48).
void BuildPanel(Node& canvas) {
    auto& panel = UiBuilder::Picture(canvas.GetScene(), canvas, "Panel", "panel", {0.0F, 1.0F},
                                     {24.0F, -24.0F}, {560.0F, 300.0F});
    panel.color = kPanel;
    Node& panelNode = panel.GetNode();
    Label(panelNode, "Title", "Meadowdash", {0.5F, 1.0F}, {0.0F, -16.0F}, {520.0F, 80.0F}, 64,
          engine::TextAnchor::UpperCenter, true);
    // The lines mix accented Latin and Cyrillic letters, so one look shows whether the font covers
    // both.
    Label(panelNode, "Languages",
          "Collect every treasure!\nSammle alle Schätze!\nRamasse tous les trésors !\n"
          "Собери все сокровища!",
          {0.5F, 0.0F}, {0.0F, 16.0F}, {520.0F, 180.0F}, 28, engine::TextAnchor::LowerCenter);
}

void BuildClickButton(Node& canvas) {
    auto& button = UiBuilder::Picture(canvas.GetScene(), canvas, "Button", "button_primary",
                                      {1.0F, 0.0F}, {-32.0F, 32.0F}, {320.0F, 120.0F});
    Node& buttonNode = button.GetNode();
    auto& clickable = buttonNode.AddComponent<engine::Button>();
    clickable.targetGraphic = &button;
    auto& label = Label(buttonNode, "Label", "", {0.5F, 0.5F}, {0.0F, 0.0F}, {300.0F, 100.0F}, 40,
                        engine::TextAnchor::MiddleCenter, true);
    label.color = Color::White();
    auto& sound = buttonNode.AddComponent<engine::AudioSource>();
    sound.clip = engine::AssetLibrary::GetClip("button");
    // The counter writes its first count into the label when it wakes.
    auto& counter = buttonNode.AddComponent<ClickCounter>();
    // Both fields have to be filled inside this factory, before the counter wakes and uses the
    // label.
    counter.label = &label;
    counter.sound = &sound;
}

void BuildJoystick(Node& canvas) {
    Scene& scene = canvas.GetScene();
    auto& base = UiBuilder::Picture(scene, canvas, "Joystick", "joystick_base", {0.0F, 0.0F},
                                    {48.0F, 48.0F}, {240.0F, 240.0F});
    auto& knob = UiBuilder::Picture(scene, base.GetNode(), "Knob", "joystick_knob", {0.5F, 0.5F},
                                    {0.0F, 0.0F}, {110.0F, 110.0F});
    // With anchor and pivot both centred, a zero position puts the knob in the middle of its base,
    // (240 - 110) / 2 = 65 units from each edge.
    knob.GetNode().GetComponent<RectTransform>()->SetPivot({0.5F, 0.5F});
    auto& joystick = base.GetNode().AddComponent<engine::Joystick>();
    joystick.knob = knob.GetNode().GetComponent<RectTransform>();
}

engine::Template CanvasTemplate() {
    return engine::Template("Canvas", [](Node& canvas) {
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<RectTransform>();
        BuildPanel(canvas);
        BuildClickButton(canvas);
        BuildJoystick(canvas);
        Label(canvas, "Hint", "Arrow keys, WASD, a gamepad or the joystick steer the rabbit",
              {0.5F, 0.0F}, {0.0F, 24.0F}, {900.0F, 48.0F}, 28, engine::TextAnchor::MiddleCenter)
            .color = Color::White();
    });
}

}  // namespace

void DemoScene::Build(Scene& scene) {
    scene.Instantiate(CameraTemplate());
    scene.Instantiate(BoardTemplate());
    // Before the canvas, so that it reads the pointer ahead of the widgets.
    scene.Instantiate(UiBuilder::EventSystemTemplate());
    scene.Instantiate(CanvasTemplate());
}
