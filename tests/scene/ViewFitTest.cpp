#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "actors/PlayerController.h"
#include "board/Grid.h"
#include "board/TilemapController.h"
#include "common/UpdateManager.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/TempFolder.h"
#include "flow/GameController.h"
#include "scene/GameScene.h"
#include "scene/LevelPacks.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "session/GameplaySession.h"
#include "support/HudPieces.h"
#include "support/LayoutRects.h"
#include "support/ScreenShapes.h"
#include "support/ShippedGame.h"

namespace {

// Screen pixels a corner may lie outside the free rect by: float rounding, nothing more.
constexpr float kSlack = 0.01F;

using ScreenSize = testing_support::ScreenShape;

constexpr std::array<ScreenSize, 2> kScreens{{{"Wide16x9", 1600, 900}, {"Narrow4x3", 1200, 900}}};

// The rect the display leaves free, in screen pixels.
engine::Rect FreeOnScreen(const ScreenSize& screen) {
    return testing_support::BoardRectOn(screen.width, screen.height);
}

bool Inside(const engine::Rect& outer, const engine::Rect& inner) {
    return testing_support::Inside(inner, outer, kSlack);
}

// The board's ring inside the free rect, centred in it, and as large as it allows along one
// axis.
void ExpectFillsCentred(const engine::Rect& ring, const engine::Rect& free) {
    EXPECT_TRUE(Inside(free, ring)) << "ring " << ring << " free " << free;
    EXPECT_NEAR(ring.Center().x, free.Center().x, 0.5F);
    EXPECT_NEAR(ring.Center().y, free.Center().y, 0.5F);
    EXPECT_TRUE(ring.width >= free.width - 1.0F || ring.height >= free.height - 1.0F)
        << "ring " << ring << " free " << free;
}

// The drawn walls' outer box in world units, read from the wall sprites themselves.
engine::Rect RingInWorld(engine::Scene& scene) {
    auto* tilemap = scene.FindObjectOfType<TilemapController>(true);
    // The limits start far outside a board's coordinates and the wrong way round, so the first
    // corner replaces both. Corners at (-1, -1) and (3, 2) then give exactly that box. Corners are
    // used, not centres, so the walls' own size counts.
    engine::Vector2 low{1e9F, 1e9F};
    engine::Vector2 high{-1e9F, -1e9F};
    for (const auto& wall : tilemap->m_wallsRenderers) {
        for (const engine::Vector2& corner : wall->WorldCorners()) {
            low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
            high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
        }
    }
    return engine::Rect::MinMax(low, high);
}

// Two opposite corners are enough as long as the camera is not rotated.
engine::Rect ToScreen(const engine::Camera& camera, const engine::Rect& world) {
    const engine::Vector3 low = camera.WorldToScreenPoint({world.XMin(), world.YMin(), 0.0F});
    const engine::Vector3 high = camera.WorldToScreenPoint({world.XMax(), world.YMax(), 0.0F});
    return engine::Rect::MinMax({low.x, low.y}, {high.x, high.y});
}

// The whole game on a screen of the given size, on the main menu.
class ViewFitTest : public testing_support::ShippedGame,
                    public testing::WithParamInterface<ScreenSize> {
  protected:
    void SetUp() override {
        ShippedGame::SetUp();
        // The wolves wander by the same draws every run, so that none happens to catch the
        // gliding rabbit one run in a few.
        engine::Random::Seed(20270102U);
        engine.GetApplication().SetScreenSize(GetParam().width, GetParam().height);
    }

    // Has to run before BuildFirstStart, so that the game loads its files from the new root.
    void UseResources(const std::filesystem::path& root) { engine::Resources::SetRoot(root); }

    // Builds the game as a first start does, with the privacy question unanswered.
    void BuildFirstStart() {
        GameScene::Build(scene);
        Frames(2);
        game = scene.FindObjectOfType<GameController>();
        ASSERT_NE(game, nullptr);
        rabbit = scene.FindWithTag("Player");
        ASSERT_NE(rabbit, nullptr);
    }

    // Needs the game found by BuildFirstStart. The camera is looked up after the countdown, when
    // the level is in play.
    void Start(int pack, int level) {
        game->StartLevel(pack, level);
        Frames(kPastCountdown);
        camera = engine::Camera::Main(scene);
        ASSERT_NE(camera, nullptr);
    }

    // Glides one way, then the next, for 30 frames each; calls check after every frame.
    template <class Check>
    void GlideAround(Check check) {
        // The direction is given again before each frame. The four legs take 120 frames together
        // and cover each direction, so a wall beside the start cannot block them all.
        auto* player = rabbit->GetComponent<PlayerController>();
        const std::array<engine::Vector2, 4> legs{
            {{1.0F, 0.0F}, {0.0F, 1.0F}, {-1.0F, 0.0F}, {0.0F, -1.0F}}};
        for (const engine::Vector2& leg : legs) {
            for (int frame = 0; frame < 30; ++frame) {
                player->Move(leg);
                Frames(1);
                check();
            }
        }
    }

    engine::Scene& scene = engine.GetScene();
    GameController* game = nullptr;
    engine::Node* rabbit = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_P(ViewFitTest, EveryShippedBoardWithItsRingFillsTheFreeRectCentredAndIsNeverPanned) {
    BuildFirstStart();
    const engine::Rect free = FreeOnScreen(GetParam());
    const auto packs = LevelPacks::All();
    for (int pack = 0; pack < static_cast<int>(packs.size()); ++pack) {
        for (int level = 0; level < static_cast<int>(packs[pack].Levels().size()); ++level) {
            SCOPED_TRACE("level " + std::to_string(pack) + " " + std::to_string(level));
            Start(pack, level);
            ASSERT_EQ(UpdateManager::timeScale, 1.0F);
            ExpectFillsCentred(ToScreen(*camera, RingInWorld(scene)), free);

            const engine::Vector3 still = camera->GetNode().Position();
            const engine::Vector3 from = rabbit->Position();
            float farthest = 0.0F;
            GlideAround([&] {
                EXPECT_EQ(camera->GetNode().Position(), still);
                farthest = std::max(farthest, engine::Vector3::Distance(rabbit->Position(), from));
            });
            // Otherwise the stillness above proves nothing.
            EXPECT_GT(farthest, 1.0F);
        }
    }
}

// A level maker's board far larger than the free rect: 40 x 30 cells.
TEST_P(ViewFitTest, ALargeBoardIsFollowedAndTheFreeRectNeverShowsPastItsRing) {
    // Lives until the end of the test, so the files are there for as long as the game is used. The
    // languages are copied too, because the new root replaces the shipped one as a whole.
    engine_test::TempFolder folder;
    std::filesystem::create_directories(folder / "Levels");
    std::filesystem::copy(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data" / "Languages",
                          folder / "Languages");
    // The unnamed stream closes at the end of this statement, so the level is complete on disk
    // before the game is built. A time of 300 seconds outlasts both long glides even at their
    // limit: 2 x 3000 frames are 100 seconds at 60 a second.
    std::ofstream(folder / "Levels" / "level_0_0.xml")
        << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Level>"
           "<MatrixSize><x>40</x><y>30</y></MatrixSize>"
           "<PlayerStart><x>1</x><y>1</y></PlayerStart><Time>300</Time>"
           "<ObjectsList><ObjectCache><type>Treasure</type><count>1</count><CachedPositions>"
           "<Vector2Int><x>38</x><y>28</y></Vector2Int></CachedPositions></ObjectCache>"
           "</ObjectsList></Level>\n";
    UseResources(folder.Path());
    BuildFirstStart();
    Start(0, 0);
    // Shows that the level from the temporary folder was loaded and not the shipped one.
    ASSERT_EQ(scene.FindObjectOfType<Grid>()->MatrixSize(), CellIndex(40, 30));

    const engine::Rect free = FreeOnScreen(GetParam());
    // Cells stay readable.
    EXPECT_GE(camera->PixelsPerUnit(), 28.0F - kSlack);
    // The reverse of the test for shipped boards: here the ring must enclose the free rect, so
    // that no place in it shows what lies beyond the walls. The rabbit's centre must stay within
    // the free rect as well.
    const auto expectInsideRing = [&] {
        const engine::Rect ring = ToScreen(*camera, RingInWorld(scene));
        EXPECT_TRUE(Inside(ring, free)) << "ring " << ring << " free " << free;
        const engine::Vector3 onScreen = camera->WorldToScreenPoint(rabbit->Position());
        EXPECT_TRUE(free.Contains({onScreen.x, onScreen.y})) << onScreen;
    };
    // The rabbit starts by the bottom-left corner, where the view rests on the ring's corner.
    expectInsideRing();
    engine::Rect ring = ToScreen(*camera, RingInWorld(scene));
    EXPECT_NEAR(ring.XMin(), free.XMin(), 0.5F);
    EXPECT_NEAR(ring.YMin(), free.YMin(), 0.5F);
    const engine::Vector3 first = camera->GetNode().Position();

    // All the way right, then all the way up: the view goes along and stops on the far
    // corner of the ring.
    auto* player = rabbit->GetComponent<PlayerController>();
    const Grid& grid = *scene.FindObjectOfType<Grid>();
    // Glides until the rabbit's nearest cell is the wanted one, checking the view after each
    // frame. The limit of 3000 frames ends the loop if the rabbit gets stuck, and the ASSERT then
    // reports it; it leaves only this lambda.
    const auto glideTo = [&](engine::Vector2 direction, CellIndex cell) {
        for (int frame = 0; frame < 3000 && grid.ClosestIndexTo(rabbit->Position()) != cell;
             ++frame) {
            player->Move(direction);
            Frames(1);
            expectInsideRing();
        }
        ASSERT_EQ(grid.ClosestIndexTo(rabbit->Position()), cell);
    };
    // Cells count from 0, so 39 is the last of 40 columns and 29 the last of 30 rows. Going along
    // row 1 and then up column 39 passes beside the treasure at (38, 28) and not over it; picking
    // it would win the level.
    glideTo({1.0F, 0.0F}, {39, 1});
    glideTo({0.0F, 1.0F}, {39, 29});
    // Let the view settle.
    Frames(120);
    const engine::Vector3 moved = camera->GetNode().Position();
    // Shows that the camera has travelled along both axes, so the checks along the way were made
    // with a moving view.
    EXPECT_GT(moved.x, first.x + 1.0F);
    EXPECT_GT(moved.y, first.y + 1.0F);
    ring = ToScreen(*camera, RingInWorld(scene));
    EXPECT_NEAR(ring.XMax(), free.XMax(), 0.5F);
    EXPECT_NEAR(ring.YMax(), free.YMax(), 0.5F);
    // Once more from the far corner, where the view rests against the ring and has to let go of it
    // without showing past it.
    GlideAround(expectInsideRing);
}

engine::Rect WidgetRect(engine::Scene& scene, const std::string& path) {
    const engine::Node* node = scene.Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node != nullptr ? node->GetComponent<engine::RectTransform>()->WorldRect()
                           : engine::Rect();
}

// The menus' art and cards are laid out for the wide screen; the narrow one keeps them apart
// from the buttons and off the screen's edges.
TEST_P(ViewFitTest, TheMenuButtonsLeaveTheArtUncoveredAndThePackCardsKeepOffTheEdges) {
    engine.GetPreferences().SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
    BuildFirstStart();
    const float width = static_cast<float>(GetParam().width);
    for (const char* art : {"Game/Screens/Main/Stage/Rabbit", "Game/Screens/Main/Stage/Wolf"}) {
        const engine::Rect picture = WidgetRect(scene, art);
        EXPECT_GE(picture.XMin(), 0.0F) << art;
        EXPECT_LE(picture.XMax(), width) << art;
        for (const char* button : {"Play", "Gold carrots", "Leaderboard", "Achievements"}) {
            const engine::Rect covering =
                WidgetRect(scene, std::string("Game/Screens/Main/Menu/") + button);
            EXPECT_FALSE(covering.Overlaps(picture)) << button << " covers " << art;
        }
    }
    game->ToDifficultySelect();
    Frames(2);
    const float margin = 0.03F * width;
    for (int pack = 0; pack < static_cast<int>(LevelPacks::kCount); ++pack) {
        const engine::Rect card =
            WidgetRect(scene, "Game/Screens/Pack choice/Body/Cards/Pack " + std::to_string(pack));
        EXPECT_GE(card.XMin(), margin) << pack;
        EXPECT_LE(card.XMax(), width - margin) << pack;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ViewFitTest, testing::ValuesIn(kScreens),
                         testing_support::ShapeName);

struct ShippedBoard {
    std::string what;
    int pack;
    int level;
};

// The shipped boards that try a layout hardest: the fewest and the most cells, and the widest
// and the tallest for their width.
std::vector<ShippedBoard> BoardsThatMatter() {
    struct Found {
        float key;
        int pack;
        int level;
    };
    const auto aspect = [](CellIndex size) {
        return static_cast<float>(size.x) / static_cast<float>(size.y);
    };
    const auto area = [](CellIndex size) { return static_cast<float>(size.x * size.y); };
    std::array<Found, 4> found{{{1e9F, 0, 0}, {-1e9F, 0, 0}, {-1e9F, 0, 0}, {1e9F, 0, 0}}};
    const auto packs = LevelPacks::All();
    for (int pack = 0; pack < static_cast<int>(packs.size()); ++pack) {
        for (int level = 0; level < static_cast<int>(packs[pack].Levels().size()); ++level) {
            const CellIndex size = packs[pack].Levels()[level].MatrixSize();
            const std::array<float, 4> keys{area(size), area(size), aspect(size), aspect(size)};
            for (std::size_t i = 0; i < found.size(); ++i) {
                const bool most = i == 1 || i == 2;
                if (most ? keys[i] > found[i].key : keys[i] < found[i].key) {
                    found[i] = {keys[i], pack, level};
                }
            }
        }
    }
    const std::array<const char*, 4> names{"smallest", "largest", "widest", "tallest"};
    std::vector<ShippedBoard> boards;
    for (std::size_t i = 0; i < found.size(); ++i) {
        boards.push_back({names[i], found[i].pack, found[i].level});
    }
    return boards;
}

class ViewShapeTest : public ViewFitTest {};

using testing_support::kScreenShapes;

TEST_P(ViewShapeTest, TheBoardsThatMatterFillTheFreeRectCentred) {
    BuildFirstStart();
    const engine::Rect free = FreeOnScreen(GetParam());
    for (const ShippedBoard& board : BoardsThatMatter()) {
        SCOPED_TRACE(board.what + " board, level " + std::to_string(board.pack) + " " +
                     std::to_string(board.level));
        Start(board.pack, board.level);
        ExpectFillsCentred(ToScreen(*camera, RingInWorld(scene)), free);
    }
}

// A phone turned while a level is played: the view is laid out for the new shape within a
// frame or two, and nothing starts again.
TEST_P(ViewShapeTest, ATurnMidLevelRefitsTheBoardAndTheDisplayWithoutARestart) {
    BuildFirstStart();
    Start(0, 5);
    auto* player = rabbit->GetComponent<PlayerController>();
    const engine::Vector3 start = rabbit->Position();
    // Up, away from the wolf.
    for (int frame = 0; frame < 30; ++frame) {
        player->Move({0.0F, 1.0F});
        Frames(1);
    }
    const engine::Vector3 at = rabbit->Position();
    const float secondsLeft = GameplaySession::SecondsLeft();
    const ScreenSize turned{"turned", GetParam().height, GetParam().width};
    engine.GetApplication().SetScreenSize(turned.width, turned.height);
    Frames(2);

    ExpectFillsCentred(ToScreen(*camera, RingInWorld(scene)), FreeOnScreen(turned));
    // Where it went, not back at the start: two frames move it by a few hundredths of a cell.
    ASSERT_GT(engine::Vector3::Distance(at, start), 0.5F);
    EXPECT_LT(engine::Vector3::Distance(rabbit->Position(), at), 0.2F);
    EXPECT_FLOAT_EQ(UpdateManager::timeScale, 1.0F) << "no countdown again";
    EXPECT_LT(GameplaySession::SecondsLeft(), secondsLeft);
    EXPECT_GT(GameplaySession::SecondsLeft(), secondsLeft - 0.1F);
    // The display is laid out for the turned screen too.
    const engine::Rect screen{0.0F, 0.0F, static_cast<float>(turned.width),
                              static_cast<float>(turned.height)};
    const engine::Node* display = scene.Find("Game/Screens/Gameplay");
    ASSERT_NE(display, nullptr);
    for (const std::string& fault : testing_support::HudFaults(
             testing_support::HudPieces(*display), screen, FreeOnScreen(turned), {"Countdown"})) {
        ADD_FAILURE() << fault;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ViewShapeTest, testing::ValuesIn(kScreenShapes),
                         testing_support::ShapeName);

}  // namespace
