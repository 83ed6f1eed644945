/*
 * Walks the keyboard focus through the shipped game's screens and checks that the arrows reach
 * every candidate button and that each move can be undone. The fixture presses keys one frame at a
 * time and explores the buttons breadth first, collecting the names reached and the moves without
 * a way back. A parameterised test runs that walk for each pairing of screen and shape and
 * compares it with the event system's own candidates. Two further tests cover the focus after a
 * panel closes and an arrow held while a level ends.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/InputAction.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "flow/GameController.h"
#include "scene/GameScene.h"
#include "support/ShippedGame.h"
#include "support/ShownScreens.h"

namespace {

using engine::Button;
using engine::InputAction;

constexpr std::array<InputAction, 4> kWays{InputAction::NavigateUp, InputAction::NavigateDown,
                                           InputAction::NavigateLeft, InputAction::NavigateRight};

// Builds the path from the root down by putting each parent's name in front, giving
// "root/panel/button". The full path keeps apart buttons of the same name under different parents.
// Null gives "none".
std::string NameOf(const Button* button) {
    if (button == nullptr) {
        return "none";
    }
    std::string path = button->GetNode().Name();
    for (const engine::Node* up = button->GetNode().Parent(); up != nullptr; up = up->Parent()) {
        path = up->Name() + "/" + path;
    }
    return path;
}

// Every screen and panel of the shipped game, walked with the arrows alone: from where the
// keyboard starts, every button on top must be reached, and every move must lead back by the
// opposite arrow.
class FocusGraph : public testing_support::ShippedGame {
  public:
    // The frame has to run before the focus is read, since the action is only queued until then.
    void Press(InputAction action) {
        engine.GetInput().QueueAction(action);
        Frames(1);
    }

    // This and Game dereference the found object unchecked, so the scene must be built before
    // either is called.
    engine::EventSystem& Events() { return *engine::SceneInstance<engine::EventSystem>::Find(); }
    GameController& Game() { return *engine.GetScene().FindObjectOfType<GameController>(); }

    // The buttons reached, and the moves that do not lead back, as "from -> to by way".
    struct Walk {
        std::set<std::string> reached;
        std::vector<std::string> oneWay;
    };

    // Breadth-first search over the buttons, in which the queue holds those whose four arrows are
    // still to be tried.
    Walk WalkFromTheStart() {
        Walk walk;
        Press(InputAction::NavigateDown);
        Button* start = Events().FocusedButton();
        // With no starting button the walk stays empty, and the calling test then reports each
        // candidate as not reached.
        if (start == nullptr) {
            return walk;
        }
        std::vector<Button*> queue{start};
        walk.reached.insert(NameOf(start));
        // The queue grows inside the loop, so it is walked by index; an iterator could be
        // invalidated by push_back.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            Button* from = queue[i];
            for (const InputAction way : kWays) {
                // The arrow tried before may have left the focus elsewhere, so each try starts
                // from the same button again.
                Events().SetFocus(from);
                Press(way);
                Button* to = Events().FocusedButton();
                // An arrow that moves nowhere, as at the edge of a layout, is neither a step nor a
                // fault.
                if (to == from || to == nullptr) {
                    continue;
                }
                Press(engine::OppositeMove(way));
                if (Events().FocusedButton() != from) {
                    walk.oneWay.push_back(NameOf(from) + " -> " + NameOf(to) + " by " +
                                          std::to_string(static_cast<int>(way)));
                }
                // insert reports true only for a name not seen before, so a button is queued once
                // and the search ends even when moves form a loop.
                if (walk.reached.insert(NameOf(to)).second) {
                    queue.push_back(to);
                }
            }
        }
        return walk;
    }

    std::set<std::string> Candidates() {
        std::set<std::string> names;
        for (const Button* button : engine::EventSystem::FocusCandidates(engine.GetScene())) {
            names.insert(NameOf(button));
        }
        return names;
    }
};

struct Shape {
    int width;
    int height;
};

// The six shapes the game is laid out for, portrait and landscape.
constexpr std::array<Shape, 6> kShapes{
    {{720, 1560}, {720, 1280}, {900, 1200}, {1200, 900}, {1600, 900}, {1560, 720}}};

using testing_support::ShownScreen;

void Play(FocusGraph& t) {
    testing_support::PlayFirstLevel(t);
}

class EveryScreen : public FocusGraph,
                    public testing::WithParamInterface<std::tuple<ShownScreen, Shape>> {};

TEST_P(EveryScreen, EveryButtonIsReachedWithTheArrowsAndEveryMoveLeadsBack) {
    const auto& [screen, shape] = GetParam();
    // The shape is set before the scene is built, so that the game starts in it.
    engine.GetApplication().SetScreenSize(shape.width, shape.height);
    // Screens marked as not answered are built directly, because BuildGame would answer the
    // privacy question first.
    if (screen.answered) {
        BuildGame();
    } else {
        GameScene::Build(engine.GetScene());
        Frames(2);
    }
    screen.open(*this);
    // Lets the opened screen settle before its buttons are listed.
    Frames(30);
    const std::set<std::string> candidates = Candidates();
    ASSERT_FALSE(candidates.empty());
    const Walk walk = WalkFromTheStart();
    for (const std::string& name : candidates) {
        EXPECT_TRUE(walk.reached.count(name) == 1) << "not reached: " << name;
    }
    for (const std::string& move : walk.oneWay) {
        ADD_FAILURE() << "no way back: " << move;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryScreen,
                         testing::Combine(testing::ValuesIn(testing_support::ShownScreens()),
                                          testing::ValuesIn(kShapes)),
                         [](const testing::TestParamInfo<std::tuple<ShownScreen, Shape>>& info) {
                             // Makes case names such as "..._720x1560", unique because the screen
                             // and both sides of the shape are part of them.
                             const Shape& shape = std::get<1>(info.param);
                             return testing_support::CaseNameOf(std::get<0>(info.param)) + "_" +
                                    std::to_string(shape.width) + "x" +
                                    std::to_string(shape.height);
                         });

}  // namespace

namespace {

TEST_F(FocusGraph, AfterAPanelClosesTheFocusIsBackOnTheButtonThatOpenedIt) {
    BuildGame();
    Game().ToSettings();
    Frames(2);
    for (const char* opener : {"settings_consent", "settings_rate", "settings_reset"}) {
        SCOPED_TRACE(opener);
        Button* button = nullptr;
        for (Button* candidate : engine::EventSystem::FocusCandidates(engine.GetScene())) {
            // Keeps the last candidate with the wanted name and stays null if there is none, which
            // the assertion below catches.
            button = candidate->GetNode().Name() == opener ? candidate : button;
        }
        ASSERT_NE(button, nullptr);
        Events().ShowFocus(button);
        Press(InputAction::Submit);
        Frames(2);
        // If the focus had stayed put, finding it there after the back key would say nothing about
        // its return.
        EXPECT_NE(Events().FocusedButton(), button) << "the panel took the focus";
        engine.GetInput().QueueBackKey();
        Frames(2);
        EXPECT_EQ(NameOf(Events().FocusedButton()), NameOf(button));
        EXPECT_TRUE(Events().FocusVisible());
    }
}

}  // namespace

namespace {

TEST_F(FocusGraph, AnArrowHeldAsTheLevelEndsDoesNotWalkTheEndPanel) {
    BuildGame();
    Press(InputAction::NavigateDown);
    Play(*this);
    engine.GetInput().QueueAction(InputAction::NavigateRight);
    Frames(1);
    Game().GameOverTime();
    for (int frame = 0; frame < 40; ++frame) {
        // Sends the arrow as a repeat, the way a held key arrives, while the end panel opens; only
        // the one press before the level ended was fresh.
        engine.GetInput().QueueActionRepeat(InputAction::NavigateRight);
        Frames(1);
    }
    const Button* focused = Events().FocusedButton();
    ASSERT_NE(focused, nullptr);
    // selectOnOpen marks the button a panel starts on, so the focus must still be there after all
    // the repeats.
    EXPECT_TRUE(focused->selectOnOpen) << NameOf(focused) << ": the held arrow walked the panel";
    Press(InputAction::NavigateRight);
    Press(InputAction::NavigateLeft);
    EXPECT_EQ(Events().FocusedButton(), focused) << "pressed again, the arrows walk it";
}

}  // namespace
