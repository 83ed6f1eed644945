#include "scene/GameScene.h"

#include <array>
#include <cmath>
#include <limits>

#include "actors/BuildingCave.h"
#include "actors/CameraController.h"
#include "actors/CameraFit.h"
#include "actors/CameraPivot.h"
#include "actors/CharacterMotor.h"
#include "actors/EnemyWolfBase.h"
#include "actors/EnemyWolfHard.h"
#include "actors/InteractableMeat.h"
#include "actors/PickupAnimation.h"
#include "actors/PickupBoots.h"
#include "actors/PickupCarrot.h"
#include "actors/PickupMeat.h"
#include "actors/PickupTreasure.h"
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
#include "engine/Camera.h"
#include "engine/Collider2D.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/LocalGameServices.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/SimulatedAds.h"
#include "engine/SpriteRenderer.h"
#include "engine/Template.h"
#include "engine/TrailRenderer.h"
#include "flow/GameController.h"
#include "scene/ConsentSetup.h"
#include "scene/GameLanguages.h"
#include "scene/GameScreens.h"
#include "scene/HudLayout.h"
#include "scene/LevelPacks.h"
#include "scene/PlayerTuning.h"
#include "scene/PopupSetup.h"
#include "scene/SaveFailureNotice.h"
#include "scene/SocialSetup.h"
#include "scene/SoundSetup.h"
#include "scene/UiBuilder.h"
#include "screens/CollectableToUI.h"
#include "screens/GlowAnimator.h"
#include "services/AdNetworkAdmob.h"
#include "services/AdNetworksManager.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "services/LanguageManager.h"
#include "session/GameplaySession.h"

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
// The rabbit's bounce while it glides: height in cells, and how fast (radians per second).
constexpr float kBounceHeight = 0.08F;
constexpr float kBounceRate = 14.0F;

engine::SpriteRenderer& TiledRenderer(Node& parent, const char* name, const char* sprite,
                                      int order) {
    Node& node = parent.GetScene().CreateNode(name, &parent);
    auto& renderer = node.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = engine::AssetLibrary::GetSprite(sprite);
    renderer.drawMode = engine::SpriteRenderer::DrawMode::Tiled;
    renderer.sortingOrder = order;
    return renderer;
}

engine::Collider2D& AddTrigger(Node& node) {
    auto& trigger = node.AddComponent<engine::Collider2D>();
    // A circle: unit boxes on diagonal neighbours would meet at a corner whenever a glide
    // leaves the rabbit a hair off its line.
    trigger.shape = engine::Collider2D::Shape::Circle;
    trigger.radius = kTriggerRadius;
    return trigger;
}

engine::AnimationCurve EaseInOut() {
    return engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
}

// ---- Level objects

// Above the rabbit too, so that a held-up wolf's bar is never covered.
constexpr int kWolfBarOrder = kPlayerOrder + 1;
// Seconds of one wolf hop; the idle time comes on top of it.
constexpr float kWolfHopDuration = 0.45F;

struct Kind {
    Type type;
    const char* sprite;
    const char* tag;
    void (*build)(Node& root, const Kind& kind);
};

void BuildItem(Node& root, const Kind& kind) {
    UiBuilder::BoardSprite(root, kind.sprite, kItemOrder);
    root.AddComponent<GridObject>();
    AddTrigger(root);
}

// Behind its item; on a border cell the glow tucks under the hedge.
constexpr int kGlowOrder = kWallOrder;

// A slowly turning, breathing halo that marks what can be picked up, and what is left of the
// item while it goes.
engine::SpriteRenderer& BuildGlow(Node& root) {
    Node& node = root.GetScene().CreateNode("Glow", &root);
    node.SetLocalScale({1.35F, 1.35F, 1.0F});
    engine::SpriteRenderer& glow = UiBuilder::BoardSprite(node, "glow", kGlowOrder);
    glow.color = engine::Color::FromHex(0xFFF59D).WithAlpha(0.85F);
    auto& pulse = node.AddComponent<GlowAnimator>();
    pulse.m_rotationSpeed = 40.0F;
    pulse.m_scaleFrequency = 0.8F;
    pulse.m_scaleAmplitude = 0.12F;
    pulse.m_scaleCurve = EaseInOut();
    return glow;
}

// An item that the rabbit picks up: a pickup of its kind, and its way off the board.
template <class PickupKind>
PickupKind& BuildPickup(Node& root, const Kind& kind) {
    BuildItem(root, kind);
    engine::SpriteRenderer& glow = BuildGlow(root);
    auto& pickup = root.AddComponent<PickupKind>();
    auto& animation = root.AddComponent<PickupAnimation>();
    animation.m_duration = 0.45F;
    animation.m_curve = EaseInOut();
    animation.m_addScale = 0.9F;
    animation.m_glow = &glow;
    return pickup;
}

template <class PickupKind>
void BuildItemPickup(Node& root, const Kind& kind) {
    BuildPickup<PickupKind>(root, kind);
}

// A carrot crunches where the other items chime.
void BuildCarrot(Node& root, const Kind& kind) {
    auto& carrot = BuildPickup<PickupCarrot>(root, kind);
    if (const AudioController* sound = engine::SceneInstance<AudioController>::Find()) {
        carrot.sfxID = sound->m_rabbitCarrot;
    }
}

void BuildCave(Node& root, const Kind& kind) {
    BuildItem(root, kind);
    // After the GridObject, which the cave takes when it is created.
    auto& cave = root.AddComponent<BuildingCave>();
    cave.m_positionCurve = EaseInOut();
    // Shrinks away while it is pulled in and stays hidden (a step to the last key), then comes
    // out at full size: the cave never restores the scale itself.
    constexpr float kStep = std::numeric_limits<float>::infinity();
    cave.m_scaleCurve = engine::AnimationCurve{
        {0.0F, 0.0F, 0.0F, 0.0F}, {0.8F, 1.0F, 0.0F, kStep}, {1.0F, 0.0F, 0.0F, 0.0F}};
    // Items are picked up on landing; the rabbit's own cell is the one it leaves.
    cave.m_playerCanLandOnTags = {SceneTags::kTreasure, SceneTags::kCarrot, SceneTags::kMeat,
                                  SceneTags::kBoots, SceneTags::kPlayer};
}

void BuildWolfBody(Node& root, const Kind& kind) {
    Node& visual = root.GetScene().CreateNode("Visual", &root);
    UiBuilder::BoardSprite(visual, kind.sprite, kWolfOrder);
    root.AddComponent<GridObject>();
    AddTrigger(root);
    auto& motor = root.AddComponent<CharacterMotor>();
    motor.m_movementType = MovementType::Hop;
    motor.m_hopDuration = kWolfHopDuration;
    motor.m_hopSpeed = EaseInOut();
    motor.m_hopScale = EaseInOut();
    motor.m_maxHopScale = 1.2F;
    motor.m_objectToOrient = &visual;
}

// The hold-up bar: the bar scales a pivot at its left end, so the fill shrinks leftward.
Node& BuildIdleBar(Node& root) {
    Scene& scene = root.GetScene();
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
    return holder;
}

void ConfigureBrain(EnemyWolfBase& brain, Node& idleBar, engine::Vector2 idleTime) {
    // Wolves step onto the rabbit (so a chase reaches it) and onto dropped meat; all else stops
    // them.
    brain.m_canHopOnTags = {SceneTags::kPlayer, SceneTags::kMeat};
    brain.m_canTravelOnAll8Directions = false;
    brain.m_idleBarParent = &idleBar;
    brain.m_idleTime = idleTime;
}

// The easy wolf paces by its den; the medium one roams.
void BuildPacingWolf(Node& root, const Kind& kind) {
    BuildWolfBody(root, kind);
    Node& bar = BuildIdleBar(root);
    auto& brain = root.AddComponent<EnemyWolfBase>();
    brain.m_fixed = true;
    ConfigureBrain(brain, bar, {1.5F, 3.0F});
}

void BuildRoamingWolf(Node& root, const Kind& kind) {
    BuildWolfBody(root, kind);
    Node& bar = BuildIdleBar(root);
    auto& brain = root.AddComponent<EnemyWolfBase>();
    brain.m_fixed = false;
    ConfigureBrain(brain, bar, {1.0F, 2.0F});
}

void BuildChasingWolf(Node& root, const Kind& kind) {
    BuildWolfBody(root, kind);
    Node& bar = BuildIdleBar(root);
    auto& brain = root.AddComponent<EnemyWolfHard>();
    brain.m_range = 3;
    Node& indicator = root.GetScene().CreateNode("Chasing", &root);
    indicator.SetLocalPosition({0.0F, 0.85F, 0.0F});
    indicator.SetLocalScale({0.35F, 0.35F, 1.0F});
    UiBuilder::BoardSprite(indicator, "indicator_chase", kWolfBarOrder);
    brain.m_chasingIndicator = &indicator;
    ConfigureBrain(brain, bar, {0.5F, 1.0F});
}

constexpr std::array<Kind, LevelController::kGridObjectTypeCount> kKinds{{
    {Type::Treasure, "treasure", SceneTags::kTreasure, BuildItemPickup<PickupTreasure>},
    {Type::Carrot, "carrot", SceneTags::kCarrot, BuildCarrot},
    {Type::Meat, "meat", SceneTags::kMeat, BuildItemPickup<PickupMeat>},
    {Type::Boots, "boots", SceneTags::kBoots, BuildItemPickup<PickupBoots>},
    {Type::Cave, "cave", SceneTags::kCave, BuildCave},
    {Type::Trees, "tree", SceneTags::kTree, BuildItem},
    {Type::Rocks, "rock", SceneTags::kRock, BuildItem},
    {Type::Wolf_easy, "wolf_easy", SceneTags::kWolf, BuildPacingWolf},
    {Type::Wolf_medium, "wolf_medium", SceneTags::kWolf, BuildRoamingWolf},
    {Type::Wolf_hard, "wolf_hard", SceneTags::kWolf, BuildChasingWolf},
}};

// ---- The board

// What the pieces built after the board need of it.
struct BoardParts {
    engine::Ref<Grid> grid;
    engine::Ref<TilemapController> tilemap;
    engine::Ref<Node> objectsHolder;
};

void BuildTilemap(Node& board, Grid& grid) {
    Node& tiles = board.GetScene().CreateNode("Tilemap", &board);
    auto& tilemap = tiles.AddComponent<TilemapController>();
    tilemap.m_grid = &grid;
    tilemap.m_tileRenderer = &TiledRenderer(tiles, "Floor", "floor", kFloorOrder);
    const std::array<const char*, 4> wallNames{"Wall top", "Wall bottom", "Wall left",
                                               "Wall right"};
    for (std::size_t i = 0; i < wallNames.size(); ++i) {
        tilemap.m_wallsRenderers[i] = &TiledRenderer(tiles, wallNames[i], "wall", kWallOrder);
    }
}

// The grid, its registry and loader, and the play area: the floor and walls and the holder of
// the level's objects, the part shown only during play. The level controller joins it once the
// rabbit exists. The board itself stays active, so that level setup finds the loader and the
// registry while the play area is hidden.
engine::Template BoardTemplate() {
    return engine::Template("Board", [](Node& board) {
        auto& grid = board.AddComponent<Grid>();
        board.AddComponent<GridObjectsController>().m_grid = &grid;
        board.AddComponent<LevelLoader>();
        Node& area = board.GetScene().CreateNode("Play area", &board);
        BuildTilemap(area, grid);
        board.GetScene().CreateNode("Level objects", &area);
    });
}

BoardParts PartsOf(const Node& board) {
    Node* tiles = board.FindChild("Play area/Tilemap");
    return {board.GetComponent<Grid>(),
            tiles != nullptr ? tiles->GetComponent<TilemapController>() : nullptr,
            board.FindChild("Play area/Level objects")};
}

engine::Template LevelTemplate(const BoardParts& board,
                               const engine::Ref<PlayerController>& player) {
    return engine::Template("Level", [board, player](Node& root) {
        auto& levels = root.AddComponent<LevelController>();
        levels.m_grid = board.grid;
        levels.m_tilemap = board.tilemap;
        levels.m_player = player.Get();
        levels.m_objectsHolder = board.objectsHolder;
        levels.m_gridObjectTemplates = GameScene::ObjectTemplates();
        levels.m_levelPacks = LevelPacks::All();
    });
}

// ---- The rabbit

engine::Template MeatTemplate() {
    return engine::Template("Meat marker", [](Node& root) {
        root.SetTag(SceneTags::kMeat);
        Node& visual = root.GetScene().CreateNode("Visual", &root);
        visual.SetLocalScale({0.7F, 0.7F, 1.0F});
        UiBuilder::BoardSprite(visual, "meat", kItemOrder);
        root.AddComponent<GridObject>();
        root.AddComponent<InteractableMeat>();
        AddTrigger(root);
    });
}

engine::TrailRenderer& AddTrail(Node& rabbit) {
    auto& trail = rabbit.AddComponent<engine::TrailRenderer>();
    trail.startWidth = 0.5F;
    trail.endWidth = 0.1F;
    trail.startColor = engine::Color::FromHex(0xFFF8E1).WithAlpha(0.85F);
    trail.endColor = engine::Color::FromHex(0xFFF8E1).WithAlpha(0.0F);
    trail.sortingOrder = kTrailOrder;
    trail.time = 0.4F;
    return trail;
}

// The motor raises "Moving" while the rabbit glides; the animator shows it with the trail and a
// little bounce of the picture.
void AddAnimator(Node& rabbit, engine::TrailRenderer& trail, Node& visual) {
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
}

void AddMotor(Node& rabbit, engine::TrailRenderer& trail, Node& visual) {
    auto& motor = rabbit.AddComponent<CharacterMotor>();
    motor.m_movementType = MovementType::Constant;
    motor.m_constantMovementSpeed = PlayerTuning::kGlideSpeed;
    motor.m_hopDuration = PlayerTuning::kHopDuration;
    motor.m_hopSpeed = EaseInOut();
    motor.m_hopScale = EaseInOut();
    motor.m_maxHopScale = PlayerTuning::kMaxHopScale;
    motor.m_trail = &trail;
    motor.m_objectToOrient = &visual;
    // Items and wolves do not stop the rabbit (their trigger areas act on it); trees, rocks and
    // caves do, and pushing into a cave makes the cave act.
    motor.m_canMoveTowardsTags = {SceneTags::kTreasure, SceneTags::kCarrot, SceneTags::kMeat,
                                  SceneTags::kBoots, SceneTags::kWolf};
}

void AddPlayer(Node& rabbit, const engine::Ref<Node>& meatParent) {
    auto& player = rabbit.AddComponent<PlayerController>();
    player.m_caughtAnimationDuration = PlayerTuning::kCaughtFadeDuration;
    player.m_meatTemplate = MeatTemplate();
    player.m_meatParent = meatParent;
    auto& input = rabbit.AddComponent<PlayerInput>();
    input.InputDeadzone = PlayerTuning::kInputDeadzone;
    input.OnInput.Add(&player, &PlayerController::Move);
}

// Dropped meat goes under meatParent, so that the next level's setup clears it with the rest.
engine::Template RabbitTemplate(const engine::Ref<Node>& meatParent) {
    return engine::Template("Rabbit", [meatParent](Node& rabbit) {
        rabbit.SetTag(SceneTags::kPlayer);
        // The picture sits on its own node so that facing and squash never touch the trigger
        // area.
        Node& visual = rabbit.GetScene().CreateNode("Visual", &rabbit);
        UiBuilder::BoardSprite(visual, "rabbit", kPlayerOrder);
        rabbit.AddComponent<GridObject>();
        AddTrigger(rabbit);
        engine::TrailRenderer& trail = AddTrail(rabbit);
        AddAnimator(rabbit, trail, visual);
        AddMotor(rabbit, trail, visual);
        AddPlayer(rabbit, meatParent);
    });
}

// ---- The camera

engine::Template CameraPivotTemplate(const engine::Ref<Grid>& grid) {
    return engine::Template("Camera pivot",
                            [grid](Node& root) { root.AddComponent<CameraPivot>().m_grid = grid; });
}

// The view keeps the board clear of the head-up display: CameraFit lays it out for each board
// and screen size in the rect HudLayout leaves free.
engine::Template CameraTemplate(const engine::Ref<Grid>& grid, const engine::Ref<Node>& pivot,
                                const engine::Ref<Node>& target) {
    return engine::Template("Main Camera", [grid, pivot, target](Node& root) {
        root.SetTag(engine::Camera::kMainCameraTag);
        root.SetPosition({0.0F, 0.0F, -10.0F});
        root.AddComponent<engine::Camera>().backgroundColor = engine::Color::FromHex(0x33691E);
        auto& follow = root.AddComponent<CameraController>();
        follow.m_Pivot = pivot;
        follow.m_Target = target;
        auto& fit = root.AddComponent<CameraFit>();
        fit.m_grid = grid;
        fit.m_referenceShortSide = HudLayout::kReference.y;
        fit.m_margins = HudLayout::kLandscapeMargins;
        fit.m_portraitMargins = HudLayout::kPortraitMargins;
        fit.m_portraitBelowAspect = HudLayout::kPortraitBelowAspect;
    });
}

// ---- Play

engine::Template UpdateManagerTemplate() {
    return engine::Template("UpdateManager",
                            [](Node& root) { root.AddComponent<UpdateManager>(); });
}

engine::Template SessionTemplate() {
    return engine::Template("GameplaySession",
                            [](Node& root) { root.AddComponent<GameplaySession>(); });
}

// Texts in the device's language where the game has it.
engine::Template LanguageTemplate() {
    return engine::Template("Languages", [](Node& root) {
        auto& languages = root.AddComponent<Localization::LanguageManager>();
        languages.useDeviceLanguage = true;
        languages.supportedLanguages.assign(GameLanguages::kAll.begin(), GameLanguages::kAll.end());
    });
}

// The platform's stand-ins (adverts, leaderboards and achievements) and the advert layer over
// them.
engine::Template PlatformTemplate() {
    return engine::Template("Platform", [](Node& root) {
        Scene& scene = root.GetScene();
        scene.CreateNode("Ads", &root).AddComponent<engine::SimulatedAds>();
        scene.CreateNode("Game services", &root).AddComponent<engine::LocalGameServices>();
        Node& adverts = scene.CreateNode("Adverts", &root);
        auto& network = adverts.AddComponent<AdNetworkAdmob>();
        auto& manager = adverts.AddComponent<AdNetworksManager>();
        manager.adNetworks = {&network};
        manager.rewardedAdNetworks = {&network};
        manager.rewardedVideoSkippedMessageKey = "message_video_skipped";
        manager.rewardedVideoNotAvailableMessageKey = "message_video_not_available";
        manager.rewardedVideoFailedMessageKey = "message_video_failed";
    });
}

// Starts a level once the game controller has started, as if it had been picked on the map.
class StartLevelOnLaunch final : public engine::Component {
  public:
    engine::Ref<GameController> game;
    engine::Vector2Int level;

  protected:
    void Start() override {
        if (GameController* controller = game.Get()) {
            controller->StartLevel(level.x, level.y);
        }
    }
};

// Placed inactive: the privacy question comes before any level, so the consent panel wakes it
// once the question has been answered.
engine::Template LaunchTemplate(const engine::Ref<GameController>& game, engine::Vector2Int level) {
    return engine::Template("Launch level", [game, level](Node& root) {
        root.SetActive(false);
        auto& launch = root.AddComponent<StartLevelOnLaunch>();
        launch.game = game;
        launch.level = level;
    });
}

}  // namespace

std::vector<engine::Template> GameScene::ObjectTemplates() {
    std::vector<engine::Template> templates;
    templates.reserve(kKinds.size());
    for (const Kind& kind : kKinds) {
        templates.emplace_back(LevelController::GridObjectTypeName(kind.type), [kind](Node& root) {
            root.SetTag(kind.tag);
            kind.build(root, kind);
        });
    }
    return templates;
}

bool GameScene::HasLevel(int packID, int levelID) {
    const auto packs = LevelPacks::All();
    return packID >= 0 && packID < static_cast<int>(packs.size()) && levelID >= 0 &&
           levelID < static_cast<int>(packs[static_cast<std::size_t>(packID)].Levels().size());
}

GameScene::Pieces GameScene::BuildBoard(Scene& scene) {
    Node& board = scene.Instantiate(BoardTemplate());
    const BoardParts parts = PartsOf(board);
    Node& rabbit = scene.Instantiate(RabbitTemplate(parts.objectsHolder));
    auto* player = rabbit.GetComponent<PlayerController>();
    auto* levels =
        scene.Instantiate(LevelTemplate(parts, player), &board).GetComponent<LevelController>();
    Node& pivot = scene.Instantiate(CameraPivotTemplate(parts.grid));
    Node& camera = scene.Instantiate(CameraTemplate(parts.grid, &pivot, &rabbit));
    return {board.FindChild("Play area"), player, levels, camera.GetComponent<CameraController>()};
}

GameScene::PlayPieces GameScene::BuildPlayOnly(Scene& scene) {
    scene.Instantiate(UpdateManagerTemplate());
    // Its sources play where no front end mixes them.
    SoundSetup::Build(scene, nullptr);
    const Pieces pieces = BuildBoard(scene);
    auto* session = scene.Instantiate(SessionTemplate()).GetComponent<GameplaySession>();
    scene.Instantiate(engine::Template("Flights", [](Node& root) {
        // One record per StatsType, as the HUD's; the flight's length is what counts.
        auto& flights = root.AddComponent<CollectableToUI>();
        flights.m_collectables.resize(4);
        flights.m_collectables[static_cast<std::size_t>(StatsType::CarrotGold)].startSpace =
            CollectableToUI::SpaceType::Screen;
        flights.m_displayTemplate =
            engine::Template("Flying icon", [](Node& icon) { icon.AddComponent<engine::Image>(); });
        flights.m_displayersHolder = &root;
    }));
    return {pieces, session};
}

void GameScene::Build(Scene& scene, std::optional<engine::Vector2Int> startLevel) {
    scene.Instantiate(UpdateManagerTemplate());
    scene.Instantiate(LanguageTemplate());
    // Before the adverts, so that the panel has read the stored choice when they first load.
    GDPR::GDPRConsentPanel& consent = ConsentSetup::Build(scene);
    SoundSetup::Build(scene, nullptr);
    scene.Instantiate(PlatformTemplate());
    const Pieces pieces = BuildBoard(scene);
    auto* session = scene.Instantiate(SessionTemplate()).GetComponent<GameplaySession>();
    // Before the screens, so that it reads the pointer ahead of the widgets.
    scene.Instantiate(UiBuilder::EventSystemTemplate());
    Node& game = scene.Instantiate(GameScreens::GameTemplate(pieces, session));
    PopupSetup::Build(scene, nullptr);
    scene.Instantiate(SaveFailureNotice::Template(session));
    SocialSetup::Build(scene, session);
    if (startLevel) {
        consent.EnableAfterConsent(
            scene.Instantiate(LaunchTemplate(game.GetComponent<GameController>(), *startLevel)));
    }
}
