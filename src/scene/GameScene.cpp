#include "scene/GameScene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "actors/AudioToggle.h"
#include "actors/BuildingCave.h"
#include "actors/CameraController.h"
#include "actors/CameraPivot.h"
#include "actors/CharacterMotor.h"
#include "actors/EnemyWolfBase.h"
#include "actors/EnemyWolfHard.h"
#include "actors/InteractableMeat.h"
#include "actors/PlayerController.h"
#include "actors/PlayerInput.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "board/LevelLoader.h"
#include "board/TilemapController.h"
#include "common/AudioController.h"
#include "common/ProgressBar.h"
#include "common/SceneTags.h"
#include "common/UpdateManager.h"
#include "engine/Animator.h"
#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Joystick.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/TrailRenderer.h"
#include "scene/CatchRecovery.h"
#include "scene/LevelPacks.h"
#include "scene/PlayerTuning.h"
#include "scene/SoundSetup.h"
#include "scene/UiBuilder.h"

namespace {

using engine::Node;
using engine::Scene;
using Type = LevelController::GridObjectType;

// Back to front: floor, walls, items, wolves, the rabbit's trail, the rabbit.
constexpr int kFloorOrder = 0;
constexpr int kWallOrder = 1;
constexpr int kItemOrder = 2;
constexpr int kWolfOrder = 3;
constexpr int kTrailOrder = 4;
constexpr int kPlayerOrder = 5;
// Half a cell less than a full cell, so that neighbours never touch.
constexpr float kTriggerRadius = 0.4F;
// Space around the board inside the view, in cells.
constexpr float kViewMargin = 1.5F;
// The rabbit's bounce while it glides: height in cells, and how fast (radians per second).
constexpr float kBounceHeight = 0.08F;
constexpr float kBounceRate = 14.0F;
// Half the tallest view, in cells.
constexpr float kMaxViewHalfHeight = 6.5F;

struct Kind {
    Type type;
    const char* sprite;
    const char* tag;
    int order;
};

constexpr std::array<Kind, LevelController::kGridObjectTypeCount> kKinds{{
    {Type::Treasure, "treasure", SceneTags::kTreasure, kItemOrder},
    {Type::Carrot, "carrot", SceneTags::kCarrot, kItemOrder},
    {Type::Meat, "meat", SceneTags::kMeat, kItemOrder},
    {Type::Boots, "boots", SceneTags::kBoots, kItemOrder},
    {Type::Cave, "cave", SceneTags::kCave, kItemOrder},
    {Type::Trees, "tree", SceneTags::kTree, kItemOrder},
    {Type::Rocks, "rock", SceneTags::kRock, kItemOrder},
    {Type::Wolf_easy, "wolf_easy", SceneTags::kWolf, kWolfOrder},
    {Type::Wolf_medium, "wolf_medium", SceneTags::kWolf, kWolfOrder},
    {Type::Wolf_hard, "wolf_hard", SceneTags::kWolf, kWolfOrder},
}};

engine::SpriteRenderer& TiledRenderer(Scene& scene, Node& parent, const char* name,
                                      const char* sprite, int order) {
    Node& node = scene.CreateNode(name, &parent);
    auto& renderer = node.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::AssetLibrary::GetSprite(sprite);
    renderer.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
    renderer.sortingOrder = order;
    return renderer;
}

Node& BuildRabbit(Scene& scene) {
    Node& rabbit = scene.CreateNode("Rabbit");
    rabbit.SetTag(SceneTags::kPlayer);
    // The picture sits on its own node so that facing and squash never touch the trigger area.
    Node& visual = scene.CreateNode("Visual", &rabbit);
    UiBuilder::BoardSprite(visual, "rabbit", kPlayerOrder);
    rabbit.AddComponent<GridObject>();
    rabbit.AddComponent<engine::Collider2D>().radius = kTriggerRadius;
    auto& trail = rabbit.AddComponent<engine::TrailRenderer>();
    trail.startWidth = 0.5F;
    trail.endWidth = 0.1F;
    trail.startColor = engine::Color::FromHex(0xFFF8E1).WithAlpha(0.85F);
    trail.endColor = engine::Color::FromHex(0xFFF8E1).WithAlpha(0.0F);
    trail.sortingOrder = kTrailOrder;
    trail.time = 0.4F;
    // The motor raises "Moving" while the rabbit glides; the animator shows it with the trail and
    // a little bounce of the picture.
    auto& animator = rabbit.AddComponent<engine::Animator>();
    animator.driver = [trailRef = engine::Ref<engine::TrailRenderer>(trail),
                       visualRef = engine::Ref<Node>(visual)](engine::Animator& self, float) {
        const bool moving = self.GetBool("Moving");
        if (auto* t = trailRef.Get()) {
            t->emitting = moving;
        }
        if (auto* v = visualRef.Get()) {
            const float bounce =
                moving ? kBounceHeight * std::fabs(std::sin(self.StateTime() * kBounceRate)) : 0.0F;
            v->SetLocalPosition({0.0F, bounce, 0.0F});
        }
    };
    auto& motor = rabbit.AddComponent<CharacterMotor>();
    motor.m_movementType = MovementType::Constant;
    motor.m_constantMovementSpeed = PlayerTuning::kGlideSpeed;
    motor.m_hopDuration = PlayerTuning::kHopDuration;
    motor.m_hopSpeed = engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
    motor.m_hopScale = engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
    motor.m_maxHopScale = 1.25F;
    motor.m_trail = &trail;
    motor.m_objectToOrient = &visual;
    // Items and wolves do not stop the rabbit (their trigger areas act on it); trees, rocks and
    // caves do, and pushing into a cave makes the cave act.
    motor.m_canMoveTowardsTags = {SceneTags::kTreasure, SceneTags::kCarrot, SceneTags::kMeat,
                                  SceneTags::kBoots, SceneTags::kWolf};
    auto& player = rabbit.AddComponent<PlayerController>();
    auto& input = rabbit.AddComponent<PlayerInput>();
    input.OnInput.Add(&player, &PlayerController::Move);
    player.m_meatTemplate = engine::Template("Meat marker", [](Node& root) {
        root.SetTag(SceneTags::kMeat);
        Node& visual = root.GetScene().CreateNode("Visual", &root);
        visual.SetLocalScale({0.7F, 0.7F, 1.0F});
        UiBuilder::BoardSprite(visual, "meat", kItemOrder);
        root.AddComponent<GridObject>();
        root.AddComponent<InteractableMeat>();
        root.AddComponent<engine::Collider2D>().radius = kTriggerRadius;
    });
    return rabbit;
}

// The parts of the head-up display that play needs now: the joystick and the sound button.
void BuildHud(Scene& scene) {
    Node& canvasNode = scene.CreateNode("HUD");
    // Built inactive, so that every field is set before the components wake up.
    canvasNode.SetActive(false);
    canvasNode.AddComponent<engine::Canvas>();
    canvasNode.AddComponent<engine::RectTransform>();
    scene.CreateNode("EventSystem").AddComponent<engine::EventSystem>();

    auto& base = UiBuilder::Picture(scene, canvasNode, "Joystick", "joystick_base", {0.0F, 0.0F},
                                    {40.0F, 40.0F}, {260.0F, 260.0F});
    auto& knob = UiBuilder::Picture(scene, base.GetNode(), "Knob", "joystick_knob", {0.5F, 0.5F},
                                    {0.0F, 0.0F}, {120.0F, 120.0F});
    knob.GetNode().GetComponent<engine::RectTransform>()->SetPivot({0.5F, 0.5F});
    base.GetNode().AddComponent<engine::Joystick>().knob =
        knob.GetNode().GetComponent<engine::RectTransform>();

    auto& face = UiBuilder::Picture(scene, canvasNode, "Sound", "button_round_secondary",
                                    {1.0F, 1.0F}, {-24.0F, -24.0F}, {96.0F, 96.0F});
    Node& soundNode = face.GetNode();
    auto& button = soundNode.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    auto& icon = UiBuilder::Picture(scene, soundNode, "Icon", "icon_sound_on", {0.5F, 0.5F},
                                    {0.0F, 0.0F}, {96.0F, 96.0F});
    icon.GetNode().GetComponent<engine::RectTransform>()->SetPivot({0.5F, 0.5F});
    icon.raycastTarget = false;
    auto& toggle = icon.GetNode().AddComponent<AudioToggle>();
    toggle.m_spriteOn = engine::AssetLibrary::GetSprite("icon_sound_on");
    toggle.m_spriteOff = engine::AssetLibrary::GetSprite("icon_sound_off");
    button.onClick.Add(&toggle, &AudioToggle::Toggle);
    button.onClick.Add([] { AudioController::PlaySFX(AudioController::uiButton()); });
    canvasNode.SetActive(true);
}

void FitCamera(engine::Camera& camera, const Grid& grid, float aspect) {
    const engine::Vector2 size = grid.Size();
    const float halfHeight = std::max(size.y * 0.5F + kViewMargin,
                                      (size.x * 0.5F + kViewMargin) / std::max(aspect, 0.1F));
    // Large boards are followed rather than shown whole, so pieces stay big enough to read.
    camera.orthographicSize = std::min(halfHeight, kMaxViewHalfHeight);
    const engine::Vector2 centre = grid.Center();
    camera.GetNode().SetPosition({centre.x, centre.y, -10.0F});
}

// Above the rabbit too, so that a held-up wolf's bar is never covered.
constexpr int kWolfBarOrder = kPlayerOrder + 1;
// Seconds of one wolf hop; the idle time comes on top of it.
constexpr float kWolfHopDuration = 0.45F;

void BuildWolf(Node& root, Type type, const char* sprite) {
    Scene& scene = root.GetScene();
    Node& visual = scene.CreateNode("Visual", &root);
    UiBuilder::BoardSprite(visual, sprite, kWolfOrder);
    root.AddComponent<GridObject>();
    root.AddComponent<engine::Collider2D>().radius = kTriggerRadius;
    auto& motor = root.AddComponent<CharacterMotor>();
    motor.m_movementType = MovementType::Hop;
    motor.m_hopDuration = kWolfHopDuration;
    motor.m_hopSpeed = engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
    motor.m_hopScale = engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
    motor.m_maxHopScale = 1.2F;
    motor.m_objectToOrient = &visual;
    // Hold-up bar: the bar scales a pivot at its left end, so the fill shrinks leftward.
    Node& holder = scene.CreateNode("Idle bar", &root);
    holder.SetLocalPosition({0.0F, 0.62F, 0.0F});
    Node& back = scene.CreateNode("Back", &holder);
    back.SetLocalScale({0.84F, 0.16F, 1.0F});
    UiBuilder::BoardSprite(back, "bar_back", kWolfBarOrder);
    Node& pivot = scene.CreateNode("Fill", &holder);
    pivot.SetLocalPosition({-0.4F, 0.0F, 0.0F});
    pivot.SetLocalScale({0.8F, 0.1F, 1.0F});
    Node& fill = scene.CreateNode("Picture", &pivot);
    fill.SetLocalPosition({0.5F, 0.0F, 0.0F});
    UiBuilder::BoardSprite(fill, "bar_fill", kWolfBarOrder);
    auto& bar = pivot.AddComponent<ProgressBar>();
    bar.m_mode = ProgressBar::Mode::World;
    bar.fillMode = ProgressBar::FillMode::Horizontal;
    // Wolves step onto the rabbit (so a chase reaches it) and onto dropped meat; all else stops
    // them.
    const std::vector<std::string> hopOn{SceneTags::kPlayer, SceneTags::kMeat};
    EnemyWolfBase* brain = nullptr;
    if (type == Type::Wolf_hard) {
        auto& hard = root.AddComponent<EnemyWolfHard>();
        hard.m_range = 3;
        Node& indicator = scene.CreateNode("Chasing", &root);
        indicator.SetLocalPosition({0.0F, 0.85F, 0.0F});
        indicator.SetLocalScale({0.35F, 0.35F, 1.0F});
        UiBuilder::BoardSprite(indicator, "indicator_chase", kWolfBarOrder);
        hard.m_chasingIndicator = &indicator;
        hard.m_idleTime = {0.5F, 1.0F};
        brain = &hard;
    } else {
        brain = &root.AddComponent<EnemyWolfBase>();
        // The easy wolf paces by its den; the medium one roams.
        brain->m_fixed = type == Type::Wolf_easy;
        brain->m_idleTime =
            type == Type::Wolf_easy ? engine::Vector2{1.5F, 3.0F} : engine::Vector2{1.0F, 2.0F};
    }
    brain->m_canHopOnTags = hopOn;
    brain->m_canTravelOnAll8Directions = false;
    brain->m_idleBarParent = &holder;
}

}  // namespace

std::vector<engine::Template> GameScene::ObjectTemplates() {
    std::vector<engine::Template> templates;
    templates.reserve(kKinds.size());
    for (const Kind& kind : kKinds) {
        templates.emplace_back(LevelController::GridObjectTypeName(kind.type), [kind](Node& root) {
            root.SetTag(kind.tag);
            if (kind.type == Type::Wolf_easy || kind.type == Type::Wolf_medium ||
                kind.type == Type::Wolf_hard) {
                BuildWolf(root, kind.type, kind.sprite);
                return;
            }
            UiBuilder::BoardSprite(root, kind.sprite, kind.order);
            root.AddComponent<GridObject>();
            root.AddComponent<engine::Collider2D>().radius = kTriggerRadius;
            if (kind.type == Type::Cave) {
                // After the GridObject, which the cave takes when it is created.
                auto& cave = root.AddComponent<BuildingCave>();
                cave.m_positionCurve = engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
                // Shrinks away while it is pulled in and stays hidden (a step to the last key),
                // then comes out at full size: the cave never restores the scale itself.
                constexpr float kStep = std::numeric_limits<float>::infinity();
                cave.m_scaleCurve = engine::AnimationCurve{
                    {0.0F, 0.0F, 0.0F, 0.0F}, {0.8F, 1.0F, 0.0F, kStep}, {1.0F, 0.0F, 0.0F, 0.0F}};
                // Items are picked up on landing; the rabbit's own cell is the one it leaves.
                cave.m_playerCanLandOnTags = {SceneTags::kTreasure, SceneTags::kCarrot,
                                              SceneTags::kMeat, SceneTags::kBoots,
                                              SceneTags::kPlayer};
            }
        });
    }
    return templates;
}

bool GameScene::HasLevel(int packID, int levelID) {
    const auto packs = LevelPacks::All();
    return packID >= 0 && packID < static_cast<int>(packs.size()) && levelID >= 0 &&
           levelID < static_cast<int>(packs[static_cast<std::size_t>(packID)].Levels().size());
}

void GameScene::BuildLevel(Scene& scene, int packID, int levelID) {
    scene.CreateNode("UpdateManager").AddComponent<UpdateManager>();
    SoundSetup::Build(scene, nullptr);

    Node& cameraNode = scene.CreateNode("Main Camera");
    cameraNode.SetTag(engine::Camera::kMainCameraTag);
    auto& camera = cameraNode.AddComponent<engine::Camera>();
    camera.backgroundColor = engine::Color::FromHex(0x33691E);

    Node& board = scene.CreateNode("Board");
    auto& grid = board.AddComponent<Grid>();
    board.AddComponent<GridObjectsController>().m_grid = &grid;
    board.AddComponent<LevelLoader>();

    Node& tiles = scene.CreateNode("Tilemap", &board);
    auto& tilemap = tiles.AddComponent<TilemapController>();
    tilemap.m_grid = &grid;
    tilemap.m_tileRenderer = &TiledRenderer(scene, tiles, "Floor", "floor", kFloorOrder);
    const std::array<const char*, 4> wallNames{"Wall top", "Wall bottom", "Wall left",
                                               "Wall right"};
    for (std::size_t i = 0; i < wallNames.size(); ++i) {
        tilemap.m_wallsRenderers[i] =
            &TiledRenderer(scene, tiles, wallNames[i], "wall", kWallOrder);
    }

    Node& holder = scene.CreateNode("Level objects", &board);
    Node& rabbit = BuildRabbit(scene);

    auto& levels = board.AddComponent<LevelController>();
    levels.m_grid = &grid;
    levels.m_tilemap = &tilemap;
    auto* player = rabbit.GetComponent<PlayerController>();
    player->m_meatParent = &holder;
    levels.m_player = player;
    levels.m_objectsHolder = &holder;
    levels.m_gridObjectTemplates = ObjectTemplates();
    levels.m_levelPacks = LevelPacks::All();
    // As a level starts: the rabbit is reset, the board built, then the rabbit takes input.
    player->Reset();
    try {
        levels.SetLevel(packID, levelID, true);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The level could not be set up: ") + e.what());
    }
    const engine::Application& app = scene.GetEngine().GetApplication();
    FitCamera(camera, grid,
              static_cast<float>(app.ScreenWidth()) / static_cast<float>(app.ScreenHeight()));

    Node& pivot = scene.CreateNode("Camera pivot");
    pivot.AddComponent<CameraPivot>().m_grid = &grid;
    auto& follow = cameraNode.AddComponent<CameraController>();
    follow.m_Pivot = &pivot;
    follow.m_Target = &rabbit;
    // The rabbit never gets closer to the view's edge than about a fifth of the view.
    const float aspect = camera.Aspect();
    follow.m_maxDistanceFromTarget = {camera.orthographicSize * aspect * 0.6F,
                                      camera.orthographicSize * 0.6F};
    player->SetActive(true);
    follow.Set();

    Node& recovery = scene.CreateNode("Catch recovery");
    recovery.SetActive(false);
    auto& recover = recovery.AddComponent<CatchRecovery>();
    recover.m_player = player;
    recover.m_levels = &levels;
    recovery.SetActive(true);

    BuildHud(scene);
}
