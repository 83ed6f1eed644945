#include "scene/GameScene.h"

#include <algorithm>
#include <array>
#include <string>

#include "actors/UpdateManager.h"
#include "board/Grid.h"
#include "board/GridObject.h"
#include "board/GridObjectsController.h"
#include "board/LevelLoader.h"
#include "board/TilemapController.h"
#include "engine/AssetLibrary.h"
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Color.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/TrailRenderer.h"
#include "scene/LevelPacks.h"
#include "scene/SceneTags.h"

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

engine::SpriteRenderer& AddSprite(Node& node, const char* sprite, int order) {
    auto& renderer = node.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::AssetLibrary::GetSprite(sprite);
    renderer.size = {1.0F, 1.0F};
    renderer.sortingOrder = order;
    return renderer;
}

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
    AddSprite(rabbit, "rabbit", kPlayerOrder);
    rabbit.AddComponent<GridObject>();
    rabbit.AddComponent<engine::Collider2D>().radius = kTriggerRadius;
    auto& trail = rabbit.AddComponent<engine::TrailRenderer>();
    trail.startWidth = 0.35F;
    trail.startColor = engine::Color::White().WithAlpha(0.55F);
    trail.sortingOrder = kTrailOrder;
    trail.emitting = false;
    return rabbit;
}

void FitCamera(engine::Camera& camera, const Grid& grid, float aspect) {
    const engine::Vector2 size = grid.Size();
    const float halfHeight = std::max(size.y * 0.5F + kViewMargin,
                                      (size.x * 0.5F + kViewMargin) / std::max(aspect, 0.1F));
    camera.orthographicSize = halfHeight;
    const engine::Vector2 centre = grid.Center();
    camera.GetNode().SetPosition({centre.x, centre.y, -10.0F});
}

}  // namespace

std::vector<engine::Template> GameScene::ObjectTemplates() {
    std::vector<engine::Template> templates;
    templates.reserve(kKinds.size());
    for (const Kind& kind : kKinds) {
        templates.emplace_back(LevelController::GridObjectTypeName(kind.type), [kind](Node& root) {
            root.SetTag(kind.tag);
            AddSprite(root, kind.sprite, kind.order);
            root.AddComponent<GridObject>();
            root.AddComponent<engine::Collider2D>().radius = kTriggerRadius;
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
    levels.m_player = &rabbit;
    levels.m_objectsHolder = &holder;
    levels.m_gridObjectTemplates = ObjectTemplates();
    levels.m_levelPacks = LevelPacks::All();
    try {
        levels.SetLevel(packID, levelID, true);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("The level could not be set up: ") + e.what());
    }
    const engine::Application& app = scene.GetEngine().GetApplication();
    FitCamera(camera, grid,
              static_cast<float>(app.ScreenWidth()) / static_cast<float>(app.ScreenHeight()));
}
