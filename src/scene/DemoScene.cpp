#include "scene/DemoScene.h"

#include <string>

#include "engine/AssetLibrary.h"
#include "engine/AudioSource.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Color.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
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

engine::SpriteRenderer& Board(Scene& scene, Node* parent, const char* name, const char* sprite,
                              Vector2 position, int order) {
    Node& node = scene.CreateNode(name, parent);
    node.SetLocalPosition(position);
    return UiBuilder::BoardSprite(node, sprite, order);
}

engine::Text& Label(Scene& scene, Node& parent, const std::string& name, const std::string& text,
                    Vector2 anchor, Vector2 position, Vector2 size, int fontSize,
                    engine::TextAnchor alignment, bool bold = false) {
    auto& label =
        UiBuilder::Label(scene, parent, name, text, anchor, position, size, fontSize, bold);
    label.alignment = alignment;
    return label;
}

void BuildBoard(Scene& scene) {
    Node& cameraNode = scene.CreateNode("Main Camera");
    cameraNode.SetTag(engine::Camera::kMainCameraTag);
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.orthographicSize = 4.5F;
    camera.backgroundColor = Color::FromHex(0x33691E);

    Node& board = scene.CreateNode("Board");
    auto& floor = Board(scene, &board, "Floor", "floor", {0.0F, 0.0F}, 0);
    floor.size = {12.0F, 7.0F};
    floor.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
    for (int x = -6; x <= 6; ++x) {
        Board(scene, &board, "Wall", "wall", {static_cast<float>(x), 4.0F}, 1);
        Board(scene, &board, "Wall", "wall", {static_cast<float>(x), -4.0F}, 1);
    }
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
        Board(scene, &board, piece.name, piece.name, piece.cell, 2);
    }
    auto& rabbit = Board(scene, &board, "Rabbit", "rabbit", {-0.5F, -0.5F}, 3);
    Node& rabbitNode = rabbit.GetNode();
    rabbitNode.SetTag("Player");
    auto& mover = rabbitNode.AddComponent<DemoMover>();
    mover.halfWidth = 5.5F;
    mover.halfHeight = 3.0F;
    auto& trail = rabbitNode.AddComponent<engine::TrailRenderer>();
    trail.startWidth = 0.35F;
    trail.startColor = Color::White().WithAlpha(0.6F);
    trail.sortingOrder = 2;
    trail.emitting = false;
    rabbitNode.AddComponent<engine::Collider2D>().radius = 0.4F;
}

void BuildInterface(Scene& scene) {
    Node& canvasNode = scene.CreateNode("Canvas");
    canvasNode.AddComponent<engine::Canvas>();
    canvasNode.AddComponent<RectTransform>();
    scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();

    auto& panel = UiBuilder::Picture(scene, canvasNode, "Panel", "panel", {0.0F, 1.0F},
                                     {24.0F, -24.0F}, {560.0F, 300.0F});
    panel.color = kPanel;
    Node& panelNode = panel.GetNode();
    Label(scene, panelNode, "Title", "Meadowdash", {0.5F, 1.0F}, {0.0F, -16.0F}, {520.0F, 80.0F},
          64, engine::TextAnchor::UpperCenter, true);
    Label(scene, panelNode, "Languages",
          "Collect every treasure!\nSammle alle Schätze!\nRamasse tous les trésors !\n"
          "Собери все сокровища!",
          {0.5F, 0.0F}, {0.0F, 16.0F}, {520.0F, 180.0F}, 28, engine::TextAnchor::LowerCenter);

    auto& button = UiBuilder::Picture(scene, canvasNode, "Button", "button_primary", {1.0F, 0.0F},
                                      {-32.0F, 32.0F}, {320.0F, 120.0F});
    Node& buttonNode = button.GetNode();
    auto& clickable = buttonNode.AddComponent<engine::Button>();
    clickable.targetGraphic = &button;
    auto& label = Label(scene, buttonNode, "Label", "", {0.5F, 0.5F}, {0.0F, 0.0F},
                        {300.0F, 100.0F}, 40, engine::TextAnchor::MiddleCenter, true);
    label.color = Color::White();
    auto& sound = buttonNode.AddComponent<engine::AudioSource>();
    sound.clip = engine::AssetLibrary::GetClip("button");
    auto& counter = buttonNode.AddComponent<ClickCounter>();
    counter.label = &label;
    counter.sound = &sound;
    if (auto* text = counter.label.Get()) {
        text->text = counter.prefix + "0";
    }

    auto& base = UiBuilder::Picture(scene, canvasNode, "Joystick", "joystick_base", {0.0F, 0.0F},
                                    {48.0F, 48.0F}, {240.0F, 240.0F});
    auto& knob = UiBuilder::Picture(scene, base.GetNode(), "Knob", "joystick_knob", {0.5F, 0.5F},
                                    {0.0F, 0.0F}, {110.0F, 110.0F});
    knob.GetNode().GetComponent<RectTransform>()->SetPivot({0.5F, 0.5F});
    auto& joystick = base.GetNode().AddComponent<engine::Joystick>();
    joystick.knob = knob.GetNode().GetComponent<RectTransform>();

    Label(scene, canvasNode, "Hint", "Arrow keys, WASD, a gamepad or the joystick steer the rabbit",
          {0.5F, 0.0F}, {0.0F, 24.0F}, {900.0F, 48.0F}, 28, engine::TextAnchor::MiddleCenter)
        .color = Color::White();
}

}  // namespace

void DemoScene::Build(Scene& scene) {
    BuildBoard(scene);
    BuildInterface(scene);
}
