/*
 * Tests the menu controller on its own, with bare nodes standing in for the real screens. Recorder
 * components and event listeners write into one shared journal, so a single list shows the order
 * of screen switches and notifications. SetMenu and Back are checked against four results: the
 * current menu, the history, the screens' active flags and the number of button sounds. The back
 * key is tested separately, because it only raises OnBack and leaves the move to a listener.
 */
#include "flow/MenuController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "actors/SoundFixture.h"
#include "engine/Engine.h"
#include "support/Recorder.h"

namespace {

using MenuID = MenuController::MenuID;
using testing::ElementsAre;
using testing::IsEmpty;

// Covers indices 0 to 6, from Main to BuyCarrots. MenuID also has a Settings value, which gets no
// screen in this fixture. OnlyActive indexes by id, so it may be given only ids below this count.
constexpr int kScreenCount = 7;

std::string Name(MenuID id) {
    return "screen" + std::to_string(static_cast<int>(id));
}

// Outlives the engine, whose teardown still reaches the screens' recorders.
struct JournalHolder {
    // C++ builds bases in the order they are listed and destroys them in reverse, so the journal
    // outlives the engine only while this base stands before SoundFixture in the list.
    testing_support::Journal journal;
};

// A sound controller whose button sound is its third source, and a menu controller with one
// screen per MenuID; each screen journals its activation, and every OnMenuSet and OnBack is
// journalled too, so that tests see the order of everything a move does.
class MenuControllerTest : protected JournalHolder, public actors_test::SoundFixture {
  protected:
    void SetUp() override {
        SoundFixture::SetUp();
        audio = &Controller({1.0F, 1.0F, 1.0F});
        engine::Node& node = engine.GetScene().CreateNode("Menus");
        menus = &node.AddComponent<MenuController>();
        for (int i = 0; i < kScreenCount; ++i) {
            engine::Node& screen = engine.GetScene().CreateNode(Name(static_cast<MenuID>(i)));
            screen.AddComponent<testing_support::Recorder>(journal, screen.Name());
            screens.push_back(&screen);
            // The controller finds a screen by its position in this list, so screens must be added
            // in MenuID order.
            menus->m_menus.emplace_back(&screen);
        }
        // Drops whatever building the screens has journalled, so each test starts with an empty
        // list.
        journal.clear();
    }

    // Left to each test, so that moves made beforehand to set the stage are not journalled. A
    // second call would add a second listener and double the entries.
    void Listen() {
        menus->OnMenuSet.Add([this](MenuID id) { journal.push_back("set " + Name(id)); });
    }
    void ListenToBack() {
        menus->OnBack.Add([this](MenuID id) { journal.push_back("back " + Name(id)); });
    }
    // Every screen's own active flag, by index.
    std::vector<bool> ActiveFlags() const {
        std::vector<bool> flags;
        for (const engine::Node* screen : screens) {
            flags.push_back(screen->ActiveSelf());
        }
        return flags;
    }
    static std::vector<bool> OnlyActive(MenuID id) {
        std::vector<bool> flags(kScreenCount, false);
        flags[static_cast<std::size_t>(id)] = true;
        return flags;
    }
    // Counts from the start of the test, so a test that has already made moves takes a reading
    // first and compares against it.
    std::uint64_t ButtonSounds() const { return sources[2]->PlayCount(); }
    std::vector<std::string> Notifications() const {
        std::vector<std::string> found;
        for (const std::string& entry : journal) {
            // rfind with position 0 matches only at the start of the entry, which keeps the set
            // and back entries and drops the screens' OnEnable and OnDisable.
            if (entry.rfind("set ", 0) == 0 || entry.rfind("back ", 0) == 0) {
                found.push_back(entry);
            }
        }
        return found;
    }

    AudioController* audio = nullptr;
    MenuController* menus = nullptr;
    std::vector<engine::Node*> screens;
};

TEST_F(MenuControllerTest, BeforeAnyMoveMainIsCurrentAndNothingIsRecorded) {
    Listen();
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
    EXPECT_THAT(menus->History(), IsEmpty());
    EXPECT_THROW(
        {
            try {
                static_cast<void>(menus->PreviousMenu());
            } catch (const std::out_of_range& e) {
                EXPECT_STREQ(e.what(), "No previous menu!");
                // Thrown again so that the outer EXPECT_THROW still sees the exception after its
                // text has been checked.
                throw;
            }
        },
        std::out_of_range);

    // With no history, Back returns without a sound, a notification or a change of screen.
    menus->Back();

    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_EQ(ButtonSounds(), 0U);
}

// The first recorded move only creates the history and does not store the menu it left. From the
// second move on, the menu being left is added.
TEST_F(MenuControllerTest, FirstRecordedMoveCreatesAnEmptyHistory) {
    menus->SetMenu(MenuID::Main, true);

    EXPECT_THAT(menus->History(), IsEmpty());
    EXPECT_THROW(static_cast<void>(menus->PreviousMenu()), std::out_of_range);
    Listen();
    menus->Back();
    EXPECT_THAT(Notifications(), IsEmpty());
    // The one sound belongs to SetMenu; the Back that had nowhere to go stayed silent.
    EXPECT_EQ(ButtonSounds(), 1U);

    // The history now exists, so the next recorded move leaves a way back.
    menus->SetMenu(MenuID::DifficultySelect, true);
    EXPECT_THAT(menus->History(), ElementsAre(MenuID::Main));
    EXPECT_EQ(menus->PreviousMenu(), MenuID::Main);
}

// Follows from the same rule: Main was current before the move, but it was not stored, so Back
// stays on DifficultySelect.
TEST_F(MenuControllerTest, FirstRecordedMoveAwayFromMainLeavesNoWayBack) {
    menus->SetMenu(MenuID::DifficultySelect, true);
    menus->Back();

    EXPECT_EQ(menus->CurrentMenu(), MenuID::DifficultySelect);
    EXPECT_THAT(menus->History(), IsEmpty());
}

TEST_F(MenuControllerTest, BackWalksTheHistoryMostRecentFirst) {
    menus->SetMenu(MenuID::Main, true);
    menus->SetMenu(MenuID::DifficultySelect, true);
    menus->SetMenu(MenuID::LevelSelect, true);
    EXPECT_THAT(menus->History(), ElementsAre(MenuID::Main, MenuID::DifficultySelect));
    EXPECT_EQ(menus->PreviousMenu(), MenuID::DifficultySelect);
    Listen();

    menus->Back();
    EXPECT_EQ(menus->CurrentMenu(), MenuID::DifficultySelect);
    EXPECT_THAT(menus->History(), ElementsAre(MenuID::Main));
    EXPECT_EQ(ActiveFlags(), OnlyActive(MenuID::DifficultySelect));

    menus->Back();
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
    EXPECT_THAT(menus->History(), IsEmpty());

    menus->Back();
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
    EXPECT_EQ(ActiveFlags(), OnlyActive(MenuID::Main));
    EXPECT_THAT(Notifications(), ElementsAre("set screen1", "set screen0"));
    // Three forward moves and two successful Backs make five; the third Back finds an empty
    // history and plays nothing.
    EXPECT_EQ(ButtonSounds(), 5U);
}

TEST_F(MenuControllerTest, UnrecordedMoveIsSkippedByBack) {
    menus->SetMenu(MenuID::Main, true);
    menus->SetMenu(MenuID::DifficultySelect, true);
    // Passing false leaves DifficultySelect, the menu being left, out of the history. Back
    // therefore jumps from LevelSelect straight to Main.
    menus->SetMenu(MenuID::LevelSelect, false);
    EXPECT_THAT(menus->History(), ElementsAre(MenuID::Main));

    menus->Back();

    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
    EXPECT_THAT(menus->History(), IsEmpty());
}

TEST_F(MenuControllerTest, SettingTheShownScreenAgainIsAFullMove) {
    menus->SetMenu(MenuID::Main, true);
    menus->SetMenu(MenuID::Gameplay, true);
    Listen();
    journal.clear();
    const std::uint64_t soundsBefore = ButtonSounds();

    menus->SetMenu(MenuID::Gameplay, true);

    EXPECT_THAT(menus->History(), ElementsAre(MenuID::Main, MenuID::Gameplay));
    // The screen stays up: no OnDisable/OnEnable on it, only the notification.
    EXPECT_THAT(journal, ElementsAre("set screen3"));
    EXPECT_EQ(ButtonSounds(), soundsBefore + 1);
    EXPECT_EQ(ActiveFlags(), OnlyActive(MenuID::Gameplay));

    // The repeated move stored Gameplay as its own predecessor, so the first Back lands on
    // Gameplay again and only the next one would reach Main.
    menus->Back();
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Gameplay);
    EXPECT_THAT(menus->History(), ElementsAre(MenuID::Main));
}

TEST_F(MenuControllerTest, EachMenuShowsOnlyItsScreen) {
    for (const MenuID id : {MenuID::Main, MenuID::DifficultySelect, MenuID::LevelSelect,
                            MenuID::Gameplay, MenuID::End, MenuID::Pause, MenuID::BuyCarrots}) {
        SCOPED_TRACE(Name(id));
        menus->SetMenu(id, false);
        EXPECT_EQ(menus->CurrentMenu(), id);
        EXPECT_EQ(ActiveFlags(), OnlyActive(id));
    }
}

// Screens are switched by walking the list, not by hiding the old one first: going from Pause (5)
// to LevelSelect (2) enables 2 before it disables 5, so both are up for a moment. In the opposite
// direction the order would be reversed.
TEST_F(MenuControllerTest, MoveSoundsThenSwitchesScreensInIndexOrderThenNotifies) {
    menus->SetMenu(MenuID::Pause, false);
    journal.clear();
    menus->OnMenuSet.Add([this](MenuID id) {
        journal.push_back("set " + Name(id) + (screens[2]->ActiveInHierarchy() ? " shown" : ""));
        // The move to Pause made the first sound, so a count of 2 inside the listener means that
        // this move's sound came before its notification.
        journal.push_back(ButtonSounds() == 2U ? "sounded" : "silent");
    });

    menus->SetMenu(MenuID::LevelSelect, false);

    EXPECT_THAT(journal, ElementsAre("screen2.OnEnable", "screen5.OnDisable", "set screen2 shown",
                                     "sounded"));
}

TEST_F(MenuControllerTest, BackNotifiesLikeAForwardMove) {
    menus->SetMenu(MenuID::Main, true);
    menus->SetMenu(MenuID::BuyCarrots, true);
    // Starts with a value other than the expected Main, so the test also fails if the listener is
    // never called.
    MenuID previousSeen = MenuID::BuyCarrots;
    menus->OnMenuSet.Add([&](MenuID id) {
        journal.push_back("set " + Name(id));
        // PreviousMenu throws on an empty history, so dropping the entry before notifying would
        // make this call throw.
        previousSeen = menus->PreviousMenu();
    });
    const std::uint64_t soundsBefore = ButtonSounds();

    menus->Back();

    EXPECT_THAT(Notifications(), ElementsAre("set screen0"));
    EXPECT_EQ(ButtonSounds(), soundsBefore + 1);
    // The restored entry is forgotten only after the notification.
    EXPECT_EQ(previousSeen, MenuID::Main);
    EXPECT_THAT(menus->History(), IsEmpty());
}

TEST_F(MenuControllerTest, MovesRecordedByListenersDuringBackAreKept) {
    menus->SetMenu(MenuID::Main, true);
    menus->SetMenu(MenuID::DifficultySelect, true);
    menus->SetMenu(MenuID::LevelSelect, true);
    // On returning to DifficultySelect a listener moves on twice, each move recorded.
    bool armed = true;
    // The listener runs while Back is still in progress and its entry is still in the history. The
    // history grows from Main, DifficultySelect to Main, DifficultySelect, DifficultySelect,
    // Gameplay, and then Back removes one entry. Were that simply the last one, Gameplay would be
    // lost; the listener's own moves must survive.
    menus->OnMenuSet.Add([&](MenuID id) {
        if (!armed) {
            return;
        }
        if (id == MenuID::DifficultySelect) {
            menus->SetMenu(MenuID::Gameplay, true);
        } else if (id == MenuID::Gameplay) {
            armed = false;
            menus->SetMenu(MenuID::Pause, true);
        }
    });

    menus->Back();

    EXPECT_EQ(menus->CurrentMenu(), MenuID::Pause);
    EXPECT_THAT(menus->History(),
                ElementsAre(MenuID::Main, MenuID::DifficultySelect, MenuID::Gameplay));
}

TEST_F(MenuControllerTest, MissingOrDestroyedScreensAreSkipped) {
    // Sets up three kinds of gap at once: a list that ends after index 3, an empty slot at 1 and a
    // destroyed node at 2.
    menus->m_menus.resize(4);
    menus->m_menus[1] = nullptr;
    engine.GetScene().Destroy(*screens[2]);
    // Removes the pointers for 1 and 2, one of which now dangles. From here on screens[1] is the
    // Gameplay screen, so positions no longer match MenuID values.
    screens.erase(screens.begin() + 1, screens.begin() + 3);

    menus->SetMenu(MenuID::Gameplay, false);
    EXPECT_FALSE(screens[0]->ActiveSelf());
    EXPECT_TRUE(screens[1]->ActiveSelf());

    // Past the end of the list no screen is shown, and the move still completes.
    Listen();
    menus->SetMenu(MenuID::BuyCarrots, false);
    EXPECT_FALSE(screens[0]->ActiveSelf());
    EXPECT_FALSE(screens[1]->ActiveSelf());
    EXPECT_EQ(menus->CurrentMenu(), MenuID::BuyCarrots);
    EXPECT_THAT(Notifications(), ElementsAre("set screen6"));
}

// The button sound is the first step of a move, so its failure leaves the menu, history, flags and
// listeners untouched.
TEST_F(MenuControllerTest, MoveWithoutSoundControllerChangesNothing) {
    menus->SetMenu(MenuID::Main, true);
    engine.GetScene().Destroy(audio->GetNode());
    Listen();

    EXPECT_THROW(menus->SetMenu(MenuID::DifficultySelect, true), std::runtime_error);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
    EXPECT_THAT(menus->History(), IsEmpty());
    EXPECT_EQ(ActiveFlags(), OnlyActive(MenuID::Main));
    EXPECT_THAT(Notifications(), IsEmpty());
}

struct BackKeyCase {
    const char* name;
    // One entry stands for one frame, and zero still ticks the engine.
    std::vector<int> presses;  // back-key presses queued before each frame
    std::vector<std::string> expected;
};

class MenuBackKeyTest : public MenuControllerTest,
                        public testing::WithParamInterface<BackKeyCase> {};

TEST_P(MenuBackKeyTest, ReportsTheShownScreenOncePerFrameWithAPress) {
    ListenToBack();
    menus->SetMenu(MenuID::Pause, false);
    for (const int presses : GetParam().presses) {
        // Presses pile up before the tick: with {3, 0} the first frame reports once and the second
        // reports nothing, so the extra presses are not carried over.
        for (int i = 0; i < presses; ++i) {
            engine.GetInput().QueueBackKey();
        }
        engine.Tick(1.0F / 60.0F);
    }
    EXPECT_EQ(Notifications(), GetParam().expected);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Frames, MenuBackKeyTest,
    testing::Values(BackKeyCase{"NoPress", {0, 0, 0}, {}},
                    BackKeyCase{"OnePress", {0, 1, 0}, {"back screen5"}},
                    BackKeyCase{"PressesInOneFrame", {3, 0}, {"back screen5"}},
                    BackKeyCase{"PressEachFrame", {1, 1}, {"back screen5", "back screen5"}}),
    [](const testing::TestParamInfo<BackKeyCase>& info) { return std::string(info.param.name); });

TEST_F(MenuControllerTest, BackKeyReportsTheScreenShownAtThatFrame) {
    ListenToBack();
    menus->SetMenu(MenuID::Main, true);
    menus->SetMenu(MenuID::LevelSelect, true);
    engine.GetInput().QueueBackKey();
    engine.Tick(1.0F / 60.0F);
    // Changing the screen between the two ticks shows that the id is read when the key is handled:
    // screen2 first, then screen4.
    menus->SetMenu(MenuID::End, false);
    engine.GetInput().QueueBackKey();
    engine.Tick(1.0F / 60.0F);

    EXPECT_THAT(Notifications(), ElementsAre("back screen2", "back screen4"));
}

// No OnBack listener is attached here, so the press has no effect on menu, history or sound.
TEST_F(MenuControllerTest, BackKeyAloneDoesNotNavigate) {
    menus->SetMenu(MenuID::Main, true);
    menus->SetMenu(MenuID::LevelSelect, true);
    Listen();
    const std::uint64_t soundsBefore = ButtonSounds();

    engine.GetInput().QueueBackKey();
    engine.Tick(1.0F / 60.0F);

    EXPECT_EQ(menus->CurrentMenu(), MenuID::LevelSelect);
    EXPECT_THAT(menus->History(), ElementsAre(MenuID::Main));
    EXPECT_THAT(Notifications(), IsEmpty());
    EXPECT_EQ(ButtonSounds(), soundsBefore);
}

// Calls Back from inside the OnBack notification, which the controller must allow.
TEST_F(MenuControllerTest, BackKeyListenerCanGoBack) {
    menus->OnBack.Add([this](MenuID) { menus->Back(); });
    menus->SetMenu(MenuID::Main, true);
    menus->SetMenu(MenuID::DifficultySelect, true);
    menus->SetMenu(MenuID::LevelSelect, true);

    engine.GetInput().QueueBackKey();
    engine.Tick(1.0F / 60.0F);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::DifficultySelect);

    // A frame without a new press proves that the first one was used up and does not walk the
    // history further.
    engine.Tick(1.0F / 60.0F);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::DifficultySelect);

    engine.GetInput().QueueBackKey();
    engine.Tick(1.0F / 60.0F);
    EXPECT_EQ(menus->CurrentMenu(), MenuID::Main);
    EXPECT_EQ(ActiveFlags(), OnlyActive(MenuID::Main));
}

}  // namespace
