/*
 * Builds the "Game" subtree: three controllers, a canvas with one child per row of a screen table,
 * and a second canvas for the overlay. A local GameWiring carries references both ways: the
 * controllers, level pieces and overlay go in to the screen builders, and the level select, end
 * screen and countdown come back out. The order therefore matters: fill the wiring, run the
 * builders, then hand the results to the game controller. Last, the player's and the session's
 * events are tied to the game controller's endings.
 */
#include "scene/GameScreens.h"

#include <array>
#include <string>

#include "actors/PlayerController.h"
#include "engine/Canvas.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "flow/GameController.h"
#include "flow/GameplayController.h"
#include "flow/MenuController.h"
#include "scene/EndScreens.h"
#include "scene/GameWiring.h"
#include "scene/LevelMapScreen.h"
#include "scene/MenuScreens.h"
#include "scene/PlayScreen.h"
#include "scene/SettingsScreen.h"
#include "scene/UiBuilder.h"
#include "session/GameplaySession.h"

namespace {

using engine::Node;
using MenuID = MenuController::MenuID;

struct ScreenRow {
    MenuID id;
    const char* name;
    void (*build)(Node& screen, GameWiring& wiring);
};

// Row order becomes both the child order and the order of m_menus, since the loop below appends
// without looking at the id. Keep the size equal to the number of rows: a missing one would be
// zero-filled, and its null build pointer would be called.
constexpr std::array<ScreenRow, 8> kScreens = {{
    {MenuID::Main, "Main", MenuScreens::BuildMain},
    {MenuID::DifficultySelect, "Pack choice", MenuScreens::BuildPackChoice},
    {MenuID::LevelSelect, "Level map", LevelMapScreen::Build},
    {MenuID::Gameplay, "Gameplay", PlayScreen::Build},
    {MenuID::End, "End", EndScreens::BuildEnd},
    {MenuID::Pause, "Pause", MenuScreens::BuildPause},
    {MenuID::BuyCarrots, "Gold carrots", EndScreens::BuildBuyCarrots},
    {MenuID::Settings, "Settings", SettingsScreen::Build},
}};

void BuildScreens(Node& canvas, GameWiring& wiring, MenuController& menus) {
    for (const ScreenRow& row : kScreens) {
        Node& screen = UiBuilder::FillRect(canvas.GetScene(), canvas, row.name);
        row.build(screen, wiring);
        // Only the main menu shows before the game controller's first screen change.
        screen.SetActive(row.id == MenuID::Main);
        menus.m_menus.emplace_back(&screen);
    }
}

void WireGameplay(GameplayController& gameplay, const GameScene::Pieces& pieces) {
    gameplay.m_levelController = pieces.levels;
    gameplay.m_GameplayObject = pieces.board;
    gameplay.m_playerController = pieces.player;
    gameplay.m_cameraController = pieces.camera;
}

}  // namespace

engine::Template GameScreens::GameTemplate(const GameScene::Pieces& pieces,
                                           const engine::Ref<GameplaySession>& session) {
    // The captures are copies, so the factory does not depend on the caller's references still
    // being alive when it runs.
    return engine::Template("Game", [pieces, session](Node& root) {
        engine::Scene& scene = root.GetScene();
        auto& game = root.AddComponent<GameController>();
        auto& menus = scene.CreateNode("Menus", &root).AddComponent<MenuController>();
        auto& gameplay = scene.CreateNode("Gameplay", &root).AddComponent<GameplayController>();

        GameWiring wiring;
        wiring.game = &game;
        wiring.gameplay = &gameplay;
        wiring.menus = &menus;
        wiring.levels = pieces.levels;
        wiring.player = pieces.player;
        Node& canvas = scene.CreateNode("Screens", &root);
        // The screen's short side spans the reference height: a landscape screen is 900 units
        // high, a portrait one 900 wide, so that the UI keeps its size when a phone turns.
        canvas.AddComponent<engine::Canvas>().matchShortSide = true;
        canvas.AddComponent<engine::RectTransform>();
        // Above the screens and beside them, so that an icon in flight lands whatever screen
        // is shown by then.
        Node& overlay = scene.CreateNode("Overlay", &root);
        auto& overlayCanvas = overlay.AddComponent<engine::Canvas>();
        overlayCanvas.matchShortSide = true;
        overlayCanvas.sortingOrder = 10;
        overlay.AddComponent<engine::RectTransform>();
        wiring.overlay = &overlay;
        // Needs the canvas component and the wiring's inputs in place: the level map, for one,
        // reads its size from the parent canvas and its level controller from the wiring.
        BuildScreens(canvas, wiring, menus);
        WireGameplay(gameplay, pieces);

        game.m_menuController = &menus;
        // This, the end screen and the countdown are read from the wiring, so these lines must
        // stay after BuildScreens; earlier they would copy empty references.
        game.m_levelSelect = wiring.levelSelect;
        game.m_gameplayController = &gameplay;
        game.m_gameplaySession = session;
        game.m_endScreen = wiring.endScreen;
        game.m_countdown = wiring.countdown;
        // An empty player or session reference skips its subscriptions, and the rest of the
        // subtree is still built.
        if (PlayerController* player = pieces.player.Get()) {
            player->OnCaught.Add(&game, &GameController::GameOverWolf);
        }
        if (GameplaySession* play = session.Get()) {
            play->OnGameWon.Add(&game, &GameController::GameOverWon);
            play->OnGameOver.Add(&game, &GameController::GameOverTime);
        }
    });
}
