/*
 * Exercises the popup queue through the fixture's factory, with clicks, back presses and direct
 * hides. Records and plain messages share one waiting list: the first goes up at once, the others
 * wait, and hiding the popup in front brings up the next within the same call. Simple popups,
 * asked for by type alone, stay outside that list but hold it back while they are up. The tests
 * compare what is on screen with what the factory reports through currentPopup, popupActive and
 * QueuedPopupCount, and check the background panel and the order of callbacks along the way.
 */
#include "services/PopupFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "services/Popup.h"
#include "services/PopupFixture.h"

namespace {

using services_test::PopupFixture;

class PopupFactoryTest : public PopupFixture {};

TEST_F(PopupFactoryTest, ShowsTheFirstRecordAtOnceOnAFreshCopyOfItsTemplate) {
    MakeFactory();
    Popup* popup = factory->CreatePopup(Record("Hello", Type::MessagePositiveNegativeIcon));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShowing());
    EXPECT_EQ(popup->GetNode().Parent(), &factory->GetNode());
    EXPECT_EQ(factory->GetPopupType(*popup), Type::MessagePositiveNegativeIcon);
    // GetPopup hands out the template's inspection copy, which must not be the one that goes on
    // screen.
    EXPECT_NE(popup, factory->GetPopup(Type::MessagePositiveNegativeIcon));
    EXPECT_EQ(TitleOf(popup), "Hello");
    EXPECT_EQ(factory->currentPopup(), popup);
    EXPECT_TRUE(factory->popupActive());
    EXPECT_TRUE(factory->popupOrMessageActive());
    EXPECT_EQ(factory->QueuedPopupCount(), 0U);
}

TEST_F(PopupFactoryTest, ARecordMadeWhileAPopupIsUpWaitsThenComesUpWithItsOwnTemplateAndCallbacks) {
    MakeFactory();
    std::vector<std::string> ran;
    auto first = std::make_shared<Info>(
        Type::MessagePositiveNegativeAction, "first", "", [&] { ran.emplace_back("first+"); },
        [&] { ran.emplace_back("first-"); }, nullptr);
    auto second = std::make_shared<Info>(
        Type::MessagePositiveNegativeIcon, "second", "", [&] { ran.emplace_back("second+"); },
        [&] { ran.emplace_back("second-"); },
        [&](Popup& popup) { ran.push_back("second hidden: " + TitleOf(&popup)); });
    Popup* shown = factory->CreatePopup(first);
    // Null here means the record was queued, not refused; it comes up later, through the hide of
    // the popup in its way.
    EXPECT_EQ(factory->CreatePopup(second), nullptr);
    Frame();
    EXPECT_EQ(Showing(), std::vector<Popup*>{shown});
    EXPECT_EQ(factory->QueuedPopupCount(), 1U);

    Click(*TwoButtons(shown).positiveActionButton);
    Popup* next = factory->currentPopup();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Showing(), std::vector<Popup*>{next});
    EXPECT_EQ(TitleOf(next), "second");
    EXPECT_EQ(factory->GetPopupType(*next), Type::MessagePositiveNegativeIcon);

    Frame();
    Click(*TwoButtons(next).negativeActionButton);
    // A press runs only its own record's callback for that button, and the hidden handler follows
    // the action.
    EXPECT_EQ(ran, (std::vector<std::string>{"first+", "second-", "second hidden: second"}));
    EXPECT_TRUE(Showing().empty());
    EXPECT_FALSE(factory->popupActive());
    EXPECT_EQ(factory->currentPopup(), nullptr);
}

TEST_F(PopupFactoryTest, RecordsComeUpOneAtATimeInCreationOrderEachWithinThePreviousHide) {
    MakeFactory();
    for (const char* title : {"A", "B", "C"}) {
        factory->CreatePopup(Record(title));
    }
    EXPECT_EQ(factory->QueuedPopupCount(), 2U);
    for (const char* expected : {"A", "B", "C"}) {
        Popup* current = factory->currentPopup();
        ASSERT_NE(current, nullptr) << expected;
        EXPECT_EQ(TitleOf(current), expected);
        EXPECT_EQ(Showing(), std::vector<Popup*>{current});
        // Outside a frame the hidden copy is destroyed at once; the next one is up on return.
        current->Hide();
    }
    EXPECT_TRUE(Showing().empty());
    EXPECT_FALSE(factory->popupActive());
}

// The parameter is the queueLength to set; a negative one leaves the factory's own value in place.
class PlainMessageQueue : public PopupFixture, public testing::WithParamInterface<int> {};

TEST_P(PlainMessageQueue, KeepsQueueLengthMessagesWaitingAndDropsTheRest) {
    MakeFactory();
    const int length = GetParam();
    if (length >= 0) {
        factory->queueLength = length;
    }
    const int kept = length >= 0 ? length : 10;
    // Takes the screen first, so the plain messages below have to queue.
    factory->CreatePopup(Record("up"));
    // Makes one message more than fits. With a bound of 3, messages 0 to 2 wait and message 3 is
    // dropped; with 0 even message 0 is.
    for (int i = 0; i <= kept; ++i) {
        factory->CreatePopup("message " + std::to_string(i));
    }
    EXPECT_EQ(factory->QueuedPopupCount(), static_cast<std::size_t>(kept));
    factory->currentPopup()->Hide();
    for (int i = 0; i < kept; ++i) {
        Popup* current = factory->currentPopup();
        ASSERT_NE(current, nullptr) << i;
        EXPECT_EQ(current->messageHolder->text, "message " + std::to_string(i));
        current->Hide();
    }
    EXPECT_EQ(factory->currentPopup(), nullptr);
}

// -1 keeps the default bound.
INSTANTIATE_TEST_SUITE_P(Bounds, PlainMessageQueue, testing::Values(-1, 3, 0),
                         [](const testing::TestParamInfo<int>& info) {
                             return info.param < 0 ? std::string("DefaultBound")
                                                   : "Bound" + std::to_string(info.param);
                         });

TEST_F(PopupFactoryTest, APlainMessageHasNoTitleAndEitherButtonOnlySoundsAndCloses) {
    MakeFactory();
    for (const bool positive : {true, false}) {
        SCOPED_TRACE(positive ? "positive" : "negative");
        factory->CreatePopup("Saved");
        auto& popup = TwoButtons(factory->currentPopup());
        // With no title or icon given, their nodes are switched off rather than left blank, while
        // the button labels stay as the template made them.
        EXPECT_FALSE(popup.titleHolder->GetNode().ActiveSelf());
        EXPECT_TRUE(popup.messageHolder->GetNode().ActiveSelf());
        EXPECT_EQ(popup.messageHolder->text, "Saved");
        EXPECT_FALSE(popup.iconHolder->GetNode().ActiveSelf());
        EXPECT_EQ(Label(popup.positiveActionButton).text, "OK");
        EXPECT_EQ(Label(popup.negativeActionButton).text, "Cancel");
        const auto plays = buttonSound->PlayCount();
        Frame();
        Click(positive ? *popup.positiveActionButton : *popup.negativeActionButton);
        EXPECT_EQ(buttonSound->PlayCount(), plays + 1);
        EXPECT_TRUE(Showing().empty());
        EXPECT_FALSE(factory->popupActive());
    }
}

// The journal takes both the notes from the callbacks and the entries of the templates' Recorders,
// so one list shows the whole order. The factory's own handler shows up as Icon.Awake and
// Icon.OnEnable: it brings up the next popup before Message.OnDisable marks the end of the old
// one.
TEST_F(PopupFactoryTest, APressRunsActionSoundCallerAndFactoryHandlerBeforeThePopupGoesInactive) {
    MakeFactory();
    const auto note = [this](const std::string& what) {
        journal.push_back(what + " after " + std::to_string(buttonSound->PlayCount()) + " sounds");
    };
    Popup* first = nullptr;
    auto record = std::make_shared<Info>(
        Type::MessagePositiveNegativeAction, "first", "", [&] { note("action"); },
        [&](Popup& hidden) {
            EXPECT_EQ(&hidden, first);
            EXPECT_TRUE(hidden.IsShowing());
            // The caller's handler runs ahead of the factory's, so the next record has not been
            // taken from the queue yet.
            EXPECT_EQ(factory->QueuedPopupCount(), 1U);
            note("caller's onHidden");
        });
    first = factory->CreatePopup(record);
    factory->CreatePopup(Record("next", Type::MessagePositiveNegativeIcon));
    Frame();
    journal.clear();
    Click(*TwoButtons(first).positiveActionButton);

    std::vector<std::string> seen;
    for (const std::string& entry : journal) {
        // Frame updates, Start and OnDestroy are no part of the order checked. Matching Update
        // without a dot also covers longer names that end in it.
        const bool everyFrame =
            entry.ends_with("Update") || entry.ends_with(".Start") || entry.ends_with(".OnDestroy");
        if (!everyFrame) {
            seen.push_back(entry);
        }
    }
    EXPECT_EQ(seen,
              (std::vector<std::string>{"action after 0 sounds", "caller's onHidden after 1 sounds",
                                        "Icon.Awake", "Icon.OnEnable", "Message.OnDisable"}));
}

// The blocks flags become disableOtherInput on the two templates. secondBlocks matters only when
// secondWaits is set, since otherwise no second popup is made.
struct PanelCase {
    bool firstBlocks;
    bool secondWaits;
    bool secondBlocks;
};

class BackgroundPanel : public PopupFixture, public testing::WithParamInterface<PanelCase> {};

TEST_P(BackgroundPanel, RisesForABlockingPopupAndFallsOnHideUnlessTheNextOneRaisesItAgain) {
    const PanelCase c = GetParam();
    MakeFactory(c.firstBlocks, c.secondBlocks);
    EXPECT_FALSE(PanelUp()) << "lowered when the factory is created";
    Popup* first = factory->CreatePopup(Record("first"));
    if (c.secondWaits) {
        factory->CreatePopup(Record("second", Type::MessagePositiveNegativeIcon));
    }
    // The panel follows the popup on screen, not the queue: with a first popup that lets input
    // through and a blocking second, it stays down until the second comes up.
    EXPECT_EQ(PanelUp(), c.firstBlocks);
    first->Hide();
    // The second popup is up before Hide returns, so the panel ends as that one wants it: up for
    // true, true, true and down for true, true, false.
    EXPECT_EQ(PanelUp(), c.secondWaits && c.secondBlocks);
}

INSTANTIATE_TEST_SUITE_P(Cases, BackgroundPanel,
                         testing::Values(PanelCase{true, false, false}, PanelCase{true, true, true},
                                         PanelCase{true, true, false},
                                         PanelCase{false, false, false},
                                         PanelCase{false, true, true}),
                         [](const testing::TestParamInfo<PanelCase>& info) {
                             return std::string(info.param.firstBlocks ? "FirstBlocks"
                                                                       : "FirstLetsThrough") +
                                    (info.param.secondWaits ? "SecondWaits" : "SecondShown") +
                                    (info.param.secondBlocks ? "Blocks" : "LetsThrough");
                         });

TEST_F(PopupFactoryTest, TheBackKeyHidesWithoutActionsOrSoundAndTheNextOneWaitsForAnotherPress) {
    MakeFactory();
    bool acted = false;
    int hidden = 0;
    auto first = std::make_shared<Info>(
        Type::MessagePositiveNegativeAction, "first", "", [&] { acted = true; },
        [&] { acted = true; }, [&](Popup& /*popup*/) { ++hidden; });
    factory->CreatePopup(first);
    factory->CreatePopup(Record("second"));
    Frame();
    const auto plays = buttonSound->PlayCount();
    PressBack();
    // Back is no button press: neither action runs and no sound plays. The hidden handler still
    // runs, and the queue still moves on by one.
    EXPECT_FALSE(acted);
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(buttonSound->PlayCount(), plays);
    ASSERT_EQ(Showing().size(), 1U);
    EXPECT_EQ(TitleOf(factory->currentPopup()), "second");
    PressBack();
    EXPECT_TRUE(Showing().empty());
    EXPECT_FALSE(factory->popupActive());
}

// Sets up an overlap: the simple popup and the second record both wait behind the first, whose
// hide brings up the record and then the simple popup over it. Back works from the top down, so
// the simple one goes first and currentPopup stays on the record.
TEST_F(PopupFactoryTest, EachBackPressHidesOnlyThePopupDrawnOnTop) {
    MakeFactory();
    Popup* first = factory->CreatePopup(Record("first"));
    factory->CreatePopup(Type::MessagePositiveNegativeIcon);
    factory->CreatePopup(Record("second"));
    first->Hide();
    ASSERT_EQ(Showing().size(), 2U);
    Frame();
    PressBack();
    ASSERT_EQ(Showing().size(), 1U) << "the simple popup came up last, over the record";
    EXPECT_EQ(TitleOf(factory->currentPopup()), "second");
    PressBack();
    EXPECT_TRUE(Showing().empty());
    EXPECT_FALSE(factory->HideTopmost());
    EXPECT_FALSE(factory->popupActive());
    EXPECT_FALSE(PanelUp());
}

TEST_F(PopupFactoryTest, ASimplePopupShowsAtOnceOutsideTheListAndHoldsBackRecords) {
    MakeFactory();
    factory->CreatePopup(Type::MessagePositiveNegativeIcon);
    ASSERT_EQ(Showing().size(), 1U);
    Popup* simple = Showing().front();
    EXPECT_EQ(factory->GetPopupType(*simple), Type::MessagePositiveNegativeIcon);
    EXPECT_FALSE(simple->titleHolder->GetNode().ActiveSelf());
    EXPECT_FALSE(simple->messageHolder->GetNode().ActiveSelf());
    // currentPopup follows only popups from the waiting list, so it is null here, while
    // popupActive counts simple ones too.
    EXPECT_EQ(factory->currentPopup(), nullptr);
    EXPECT_TRUE(factory->popupActive());
    EXPECT_TRUE(PanelUp());

    // The list is empty, but the record still may not come up over a simple popup; it waits for
    // that one's hide.
    EXPECT_EQ(factory->CreatePopup(Record("waiting")), nullptr);
    simple->Hide();
    EXPECT_EQ(TitleOf(factory->currentPopup()), "waiting");
    factory->currentPopup()->Hide();
    EXPECT_FALSE(factory->popupActive());
}

TEST_F(PopupFactoryTest, ASimplePopupAskedForWhileOneIsUpComesAfterTheQueuedRecordOnItsHide) {
    MakeFactory();
    Popup* first = factory->CreatePopup(Record("first"));
    factory->CreatePopup(Record("queued"));
    factory->CreatePopup(Type::MessagePositiveNegativeIcon);
    EXPECT_EQ(Showing(), std::vector<Popup*>{first});
    // This single hide brings up two popups: the queued record, then the simple one, which does
    // not wait for the record to close.
    first->Hide();
    const std::vector<Popup*> showing = Showing();
    ASSERT_EQ(showing.size(), 2U);
    // Showing lists popups in the order they were made, so index 0 is the record and index 1 the
    // simple popup.
    EXPECT_EQ(TitleOf(showing[0]), "queued");
    EXPECT_EQ(factory->GetPopupType(*showing[1]), Type::MessagePositiveNegativeIcon);
    EXPECT_EQ(factory->currentPopup(), showing[0]);
}

TEST_F(PopupFactoryTest, ASimplePopupAskedForWhileOnlySimpleOnesAreUpWaitsForTheNewest) {
    MakeFactory();
    factory->CreatePopup(Type::MessagePositiveNegativeAction);
    Popup* up = Showing().front();
    factory->CreatePopup(Type::MessagePositiveNegativeIcon);
    EXPECT_EQ(Showing(), std::vector<Popup*>{up});
    up->Hide();
    ASSERT_EQ(Showing().size(), 1U);
    EXPECT_EQ(factory->GetPopupType(*Showing().front()), Type::MessagePositiveNegativeIcon);
    EXPECT_TRUE(factory->popupActive());
}

TEST_F(PopupFactoryTest, TheTemplatePopupIsTheInspectionCopyAndInstantiatingMakesHiddenCopies) {
    MakeFactory();
    // The inspection copy lives outside the factory's node, and asking twice gives the same one.
    // InstantiatePopup instead makes a new hidden child of the factory on each call and leaves
    // popupActive false.
    Popup* inspected = factory->GetPopup(Type::MessagePositiveNegativeAction);
    ASSERT_NE(inspected, nullptr);
    EXPECT_EQ(factory->GetPopup(Type::MessagePositiveNegativeAction), inspected);
    EXPECT_FALSE(inspected->GetNode().IsChildOf(factory->GetNode()));
    EXPECT_EQ(factory->GetPopupType(*inspected), Type::MessagePositiveNegativeAction);

    Popup* copy = factory->InstantiatePopup(Type::MessagePositiveNegativeIcon);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetNode().Parent(), &factory->GetNode());
    EXPECT_FALSE(copy->IsShowing());
    EXPECT_NE(factory->InstantiatePopup(Type::MessagePositiveNegativeIcon), copy);
    EXPECT_FALSE(factory->popupActive());
}

TEST_F(PopupFactoryTest, InstanceIsTheNewestFactoryElseOneFoundInTheSceneElseAnError) {
    {
        engine::Log::Capture log;
        EXPECT_EQ(PopupFactory::instance(), nullptr);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Missing PopupFactory"));
    }
    PopupFactory& older = MakeFactory();
    PopupFactory& newer = MakeFactory();
    EXPECT_EQ(PopupFactory::instance(), &newer);
    // With the newest gone, instance falls back to searching the scene and finds the older
    // factory.
    scene.Destroy(newer.GetNode());
    EXPECT_EQ(PopupFactory::instance(), &older);
}

// A popup's type comes from its node's name, compared with the names of the templates. Renaming
// the stray node to Message is enough to give it a type, though no template ever made it.
TEST_F(PopupFactoryTest, APopupOfNoTemplateHasNoType) {
    MakeFactory();
    engine::Node& stranger = scene.CreateNode("Stranger", canvas);
    auto& popup = stranger.AddComponent<Popup>();
    try {
        factory->GetPopupType(popup);
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Given popup is not in the popups list.");
    }
    // Names match exactly.
    stranger.SetName("message");
    EXPECT_THROW(factory->GetPopupType(popup), std::invalid_argument);
    stranger.SetName(kMessageTemplate);
    EXPECT_EQ(factory->GetPopupType(popup), Type::MessagePositiveNegativeAction);
}

TEST_F(PopupFactoryTest, ATypeWithoutTemplateOrANullRecordIsRefusedBeforeAnythingChanges) {
    MakeFactory();
    // Types index the template list. With one template left, MessagePositiveNegativeAction at 0
    // still resolves and MessagePositiveNegativeIcon at 1 throws.
    factory->popupTemplates.resize(1);
    EXPECT_THROW(factory->CreatePopup(Record("x", Type::MessagePositiveNegativeIcon)),
                 std::out_of_range);
    EXPECT_THROW(factory->CreatePopup(Type::MessagePositiveNegativeIcon), std::out_of_range);
    EXPECT_THROW(factory->CreatePopup(std::shared_ptr<Info>()), std::invalid_argument);
    EXPECT_THROW(factory->GetPopup(Type::MessagePositiveNegativeIcon), std::out_of_range);
    // A refused call must leave nothing queued or marked active, or the valid record below would
    // wait behind a popup that never came up.
    EXPECT_FALSE(factory->popupActive());
    EXPECT_EQ(factory->QueuedPopupCount(), 0U);
    EXPECT_NE(factory->CreatePopup(Record("still works")), nullptr);
}

TEST_F(PopupFactoryTest, ATemplateWithoutAPopupIsLoggedAndSkippedSoTheQueueMovesOn) {
    MakeFactory();
    factory->popupTemplates[1] = engine::Template(
        "Bare", [](engine::Node& root) { root.AddComponent<engine::RectTransform>(); });
    engine::Log::Capture log;
    EXPECT_EQ(factory->CreatePopup(Record("bare", Type::MessagePositiveNegativeIcon)), nullptr);
    EXPECT_EQ(log.Count("Popup template holds no Popup component"), 1);
    EXPECT_FALSE(factory->popupActive());

    Popup* first = factory->CreatePopup(Record("first"));
    factory->CreatePopup(Record("bare", Type::MessagePositiveNegativeIcon));
    factory->CreatePopup(Record("last"));
    // This hide meets the bare record next, logs it and goes on to the last one in the same call.
    // Stopping there would leave the queue stuck, with nothing on screen to hide.
    first->Hide();
    EXPECT_EQ(log.Count("Popup template holds no Popup component"), 2);
    EXPECT_EQ(TitleOf(factory->currentPopup()), "last");
    EXPECT_EQ(Showing().size(), 1U);

    log.Clear();
    EXPECT_EQ(factory->InstantiatePopup(Type::MessagePositiveNegativeIcon), nullptr);
    EXPECT_EQ(log.Count("Popup template holds no Popup component"), 1);
    EXPECT_EQ(scene.Find("Bare"), nullptr);
}

// A lone callback is taken as onHidden. With two, the first is the positive action and the second
// onHidden, where a null adds nothing to the list; with three, the negative action comes between
// them.
TEST_F(PopupFactoryTest, RecordConstructorsFillOnlyTheListsTheyAreGiven) {
    const Info hiddenOnly(Type::MessagePositiveNegativeAction, "t", "m", [](Popup& /*popup*/) {});
    const Info positive(
        Type::MessagePositiveNegativeIcon, "t", "m", [] {}, nullptr);
    const Info both(
        Type::MessagePositiveNegativeAction, "t", "m", [] {}, [] {}, [](Popup& /*popup*/) {});
    for (const Info* info : {&hiddenOnly, &positive, &both}) {
        // Options left out have marks of their own: -1 for the sound, null for the icon, and empty
        // optionals for the button texts, which keeps no text distinct from an empty one.
        EXPECT_EQ(info->sfxClipID, -1);
        EXPECT_EQ(info->icon, nullptr);
        EXPECT_FALSE(info->positiveButtonText.has_value());
        EXPECT_FALSE(info->negativeButtonText.has_value());
        EXPECT_EQ(info->title, "t");
        EXPECT_EQ(info->message, "m");
    }
    EXPECT_EQ(hiddenOnly.onHidden.Count(), 1U);
    EXPECT_TRUE(hiddenOnly.onPositiveAction.Empty());
    EXPECT_EQ(positive.onPositiveAction.Count(), 1U);
    EXPECT_TRUE(positive.onHidden.Empty());
    EXPECT_EQ(positive.popupType, Type::MessagePositiveNegativeIcon);
    EXPECT_EQ(both.onPositiveAction.Count(), 1U);
    EXPECT_EQ(both.onNegativeAction.Count(), 1U);
    EXPECT_EQ(both.onHidden.Count(), 1U);
}

}  // namespace
