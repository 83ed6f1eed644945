/*
 * Checks how a tutorial line is chosen from the level in play, the current language and the last
 * input used, and how its text node is shown or hidden. The fixture writes English and German
 * language files, and a fake source supplies the level's key. MakeMessage builds a message that
 * does its lookup on activation, and the tests then read the text and its node's active flag. The
 * level source must therefore be in the state a test wants before the message is activated.
 */
#include "screens/TutorialMessage.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "board/LevelController.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "screens/LevelInPlay.h"
#include "services/LocalizationFixture.h"

namespace {

using engine::SystemLanguage;

// Stands in for the game controller: the level in play is whatever the test sets.
class FakeLevelInPlay final : public LevelInPlay {
  public:
    std::optional<LevelController::Level> level;

    // Points into the optional, so the result is null while no level is set and stops being valid
    // once SetKey replaces the level.
    const LevelController::Level* CurrentLevel() const override {
        return level.has_value() ? &*level : nullptr;
    }

    void SetKey(std::optional<std::string> key) {
        // Starts from a fresh level each time so nothing carries over from an earlier case. With
        // nullopt there is still a level in play, only one without a key, which differs from
        // CurrentLevel returning null.
        level.emplace();
        level->SetTutorialTextKey(std::move(key));
    }
};

class TutorialMessageTest : public services_test::LocalizationFixture {
  protected:
    TutorialMessageTest() {
        WriteLanguage("", "tut_move=Swipe to move\ntut_move_keys=Use the arrow keys\n");
        WriteLanguage("_de", "tut_move=Wischen zum Laufen\ntut_move_keys=Pfeiltasten\n");
        MakeManager([](Localization::LanguageManager& m) {
            m.supportedLanguages = {SystemLanguage::English, SystemLanguage::German};
        });
    }

    // The message on a panel, its text on a child that starts shown or hidden.
    TutorialMessage& MakeMessage(bool textShown, const std::string& suffix = {}) {
        engine::Node& node = scene.CreateNode("Tutorial");
        // Kept inactive until m_Text and the suffix are set, because activation reads both.
        node.SetActive(false);
        engine::Node& label = scene.CreateNode("Text", &node);
        label.SetActive(textShown);
        auto& text = label.AddComponent<engine::Text>();
        // A marker: cases that end hidden expect it unchanged, which shows that hiding does not
        // rewrite the text.
        text.text = "old";
        auto& message = node.AddComponent<TutorialMessage>();
        message.m_Text = &text;
        message.inputKeySuffix = suffix;
        node.SetActive(true);
        return message;
    }

    static engine::Text& Text(const TutorialMessage& message) { return *message.m_Text; }

    FakeLevelInPlay& game = scene.CreateNode("Game").AddComponent<FakeLevelInPlay>();
};

struct KeyCase {
    const char* name;
    std::optional<std::string> key;
    std::string suffix;
    bool shown;
    std::string text;
};

TEST_F(TutorialMessageTest, ShowsTheLevelsTranslatedLineOrHidesWithoutOne) {
    const KeyCase cases[] = {
        {"no key", std::nullopt, "", false, "old"},
        {"an empty key", "", "", false, "old"},
        {"a key", "tut_move", "", true, "Swipe to move"},
        {"the input's own line", "tut_move", "_keys", true, "Use the arrow keys"},
        {"an input without a line of its own", "tut_move", "_touch", true, "Swipe to move"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        game.SetKey(c.key);
        // The text starts in the opposite state to the one expected, so a message that did nothing
        // would fail each case.
        TutorialMessage& message = MakeMessage(!c.shown, c.suffix);
        EXPECT_EQ(Text(message).GetNode().ActiveSelf(), c.shown);
        EXPECT_EQ(Text(message).text, c.text);
        scene.Destroy(message.GetNode());
    }
}

TEST_F(TutorialMessageTest, EachActivationReadsTheLevelAndLanguageAnew) {
    game.SetKey("tut_move");
    TutorialMessage& message = MakeMessage(false);
    ASSERT_EQ(Text(message).text, "Swipe to move");

    // The language changes while the message is inactive, so the German line can come only from
    // the lookup that the next activation makes.
    message.GetNode().SetActive(false);
    Localization::LanguageManager::Instance()->SetLanguage(SystemLanguage::German);
    message.GetNode().SetActive(true);
    EXPECT_TRUE(Text(message).GetNode().ActiveSelf());
    EXPECT_EQ(Text(message).text, "Wischen zum Laufen");

    message.GetNode().SetActive(false);
    game.SetKey(std::nullopt);
    message.GetNode().SetActive(true);
    EXPECT_FALSE(Text(message).GetNode().ActiveSelf());

    // Show and Hide, bound to buttons, work on their own too.
    game.SetKey("tut_move");
    message.Show();
    EXPECT_TRUE(Text(message).GetNode().ActiveSelf());
    message.Hide();
    EXPECT_FALSE(Text(message).GetNode().ActiveSelf());
}

// A player who takes to the touch screen reads about the joystick, and about keys again once
// they go back to the keyboard, while the line is up.
TEST_F(TutorialMessageTest, TheLineFollowsTheInputLastUsed) {
    game.SetKey("tut_move");
    TutorialMessage& message = MakeMessage(false, "_keys");
    ASSERT_EQ(Text(message).text, "Use the arrow keys");

    // The touch drops the _keys suffix, so the lookup goes from tut_move_keys to plain tut_move.
    // The navigation action below brings the suffix back.
    engine.GetInput().QueueTouch(7, engine::Input::TouchPhase::Down, {10, 10});
    Frame();
    EXPECT_EQ(Text(message).text, "Swipe to move");
    engine.GetInput().QueueAction(engine::InputAction::NavigateLeft);
    Frame();
    EXPECT_EQ(Text(message).text, "Use the arrow keys");
    engine.GetInput().SetDeviceAxis(engine::Input::kHorizontal, 0.0F);
    Frame();
    EXPECT_EQ(Text(message).text, "Use the arrow keys") << "an axis at rest is no key";
}

TEST_F(TutorialMessageTest, WithoutALevelInPlayItHidesAndSaysSo) {
    // Leaves the game reference without an object to refer to, so the rest of this test must not
    // use it.
    scene.Destroy(game.GetNode());
    // Capturing has to begin before MakeMessage, since the error is logged during its activation.
    engine::Log::Capture log;
    TutorialMessage& message = MakeMessage(true);
    EXPECT_FALSE(Text(message).GetNode().ActiveSelf());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TutorialMessage found no level in play"));
}

}  // namespace
