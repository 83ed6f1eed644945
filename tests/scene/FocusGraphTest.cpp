#include <gtest/gtest.h>

#include <array>
#include <functional>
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
#include "engine/PreferenceStore.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "flow/GameController.h"
#include "flow/SettingsController.h"
#include "scene/GameScene.h"
#include "services/GDPR/GDPRConsentPanel.h"
#include "services/PopupFactory.h"
#include "services/SocialSystem.h"
#include "support/ShippedGame.h"

namespace {

using engine::Button;
using engine::InputAction;

constexpr std::array<InputAction, 4> kWays{InputAction::NavigateUp, InputAction::NavigateDown,
                                           InputAction::NavigateLeft, InputAction::NavigateRight};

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
    void Press(InputAction action) {
        engine.GetInput().QueueAction(action);
        Frames(1);
    }

    engine::EventSystem& Events() { return *engine::SceneInstance<engine::EventSystem>::Find(); }
    GameController& Game() { return *engine.GetScene().FindObjectOfType<GameController>(); }

    // The buttons reached, and the moves that do not lead back, as "from -> to by way".
    struct Walk {
        std::set<std::string> reached;
        std::vector<std::string> oneWay;
    };

    Walk WalkFromTheStart() {
        Walk walk;
        Press(InputAction::NavigateDown);
        Button* start = Events().FocusedButton();
        if (start == nullptr) {
            return walk;
        }
        std::vector<Button*> queue{start};
        walk.reached.insert(NameOf(start));
        for (std::size_t i = 0; i < queue.size(); ++i) {
            Button* from = queue[i];
            for (const InputAction way : kWays) {
                Events().SetFocus(from);
                Press(way);
                Button* to = Events().FocusedButton();
                if (to == from || to == nullptr) {
                    continue;
                }
                Press(engine::OppositeMove(way));
                if (Events().FocusedButton() != from) {
                    walk.oneWay.push_back(NameOf(from) + " -> " + NameOf(to) + " by " +
                                          std::to_string(static_cast<int>(way)));
                }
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

struct Screen {
    const char* name;
    // Whether the player has answered the privacy question before this start.
    bool answered;
    std::function<void(FocusGraph&)> open;
};

void Play(FocusGraph& t) {
    t.Game().StartLevel(0, 0);
    t.Frames(FocusGraph::kPastCountdown);
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"main menu", true, [](FocusGraph&) {}},
        {"packs", true, [](FocusGraph& t) { t.Game().ToDifficultySelect(); }},
        {"map", true,
         [](FocusGraph& t) {
             t.Game().ToDifficultySelect();
             t.Game().ToLevelSelect();
         }},
        {"pause", true,
         [](FocusGraph& t) {
             Play(t);
             t.Game().Pause();
         }},
        {"end won", true,
         [](FocusGraph& t) {
             Play(t);
             t.Game().GameOverWon();
         }},
        {"end caught", true,
         [](FocusGraph& t) {
             Play(t);
             t.Game().GameOverWolf();
         }},
        {"end time", true,
         [](FocusGraph& t) {
             Play(t);
             t.Game().GameOverTime();
         }},
        {"gold carrots", true, [](FocusGraph& t) { t.Game().ToBuyCarrots(); }},
        {"settings", true, [](FocusGraph& t) { t.Game().ToSettings(); }},
        {"consent at first start", false, [](FocusGraph&) {}},
        {"consent from settings", true,
         [](FocusGraph& t) {
             t.Game().ToSettings();
             GDPR::GDPRConsentPanel::Instance()->OpenPopUp();
         }},
        {"popup", true,
         [](FocusGraph& t) {
             t.Game().ToSettings();
             t.engine.GetScene().FindObjectOfType<SettingsController>()->AskResetProgress();
         }},
        {"rate panel", true,
         [](FocusGraph& t) {
             t.Game().ToSettings();
             QuillmoorSocial::SocialSystem::Instance()->OpenRatePanel();
         }},
    };
    return screens;
}

struct Shape {
    int width;
    int height;
};

class EveryScreen : public FocusGraph,
                    public testing::WithParamInterface<std::tuple<Screen, Shape>> {};

TEST_P(EveryScreen, EveryButtonIsReachedWithTheArrowsAndEveryMoveLeadsBack) {
    const auto& [screen, shape] = GetParam();
    engine.GetApplication().SetScreenSize(shape.width, shape.height);
    if (screen.answered) {
        BuildGame();
    } else {
        GameScene::Build(engine.GetScene());
        Frames(2);
    }
    screen.open(*this);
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
                         testing::Combine(testing::ValuesIn(Screens()),
                                          testing::Values(Shape{1600, 900}, Shape{1200, 900},
                                                          Shape{720, 1280})),
                         [](const testing::TestParamInfo<std::tuple<Screen, Shape>>& info) {
                             const Screen& screen = std::get<0>(info.param);
                             const Shape& shape = std::get<1>(info.param);
                             std::string name = screen.name;
                             for (char& c : name) {
                                 c = c == ' ' ? '_' : c;
                             }
                             return name + "_" + std::to_string(shape.width) + "x" +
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
            button = candidate->GetNode().Name() == opener ? candidate : button;
        }
        ASSERT_NE(button, nullptr);
        Events().ShowFocus(button);
        Press(InputAction::Submit);
        Frames(2);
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
        engine.GetInput().QueueActionRepeat(InputAction::NavigateRight);
        Frames(1);
    }
    const Button* focused = Events().FocusedButton();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(focused->selectOnOpen) << NameOf(focused) << ": the held arrow walked the panel";
    Press(InputAction::NavigateRight);
    Press(InputAction::NavigateLeft);
    EXPECT_EQ(Events().FocusedButton(), focused) << "pressed again, the arrows walk it";
}

}  // namespace
