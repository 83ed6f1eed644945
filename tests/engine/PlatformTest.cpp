/*
 * Checks input, locale names, address opening and the engine's frame handling of focus and
 * preferences. Pointer, key and action events are queued and show up at the next BeginFrame, so
 * the input tests step frames by hand, while axis values apply at once. The engine tests step with
 * Tick, and the opener is given a launcher that records instead of starting a program.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SystemLanguage.h"
#include "engine/UrlOpener.h"

using engine::Input;
using engine::InputAction;
using engine::SystemLanguage;
using engine::Vector2;

// Press and release both come before the first frame, so both show in it while held is already
// false, and the press position (10, 20) is kept apart from the latest one (12, 22). Without a
// release, held lasts across frames.
TEST(Input, SnapshotHoldsForTheWholeFrameAndAQuickClickStillCounts) {
    Input input;
    input.QueuePointerDown({10, 20});
    input.QueuePointerUp({12, 22});
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.GetPointerHeld());
    EXPECT_EQ(input.PointerDownPosition(), Vector2(10, 20));
    EXPECT_EQ(input.PointerPosition(), Vector2(12, 22));
    input.BeginFrame();
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_FALSE(input.GetPointerUp());

    input.QueuePointerDown({1, 1});
    input.QueueBackKey();
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerHeld());
    EXPECT_TRUE(input.GetBackKeyDown());
    input.BeginFrame();
    EXPECT_TRUE(input.GetPointerHeld());
    EXPECT_FALSE(input.GetBackKeyDown());
}

// Submit is queued twice yet is gone in the second frame: repeated presses before a frame merge
// into one.
TEST(Input, ActionsPressedBeforeAFrameHoldForThatFrameOnly) {
    Input input;
    input.QueueAction(InputAction::Submit);
    input.QueueAction(InputAction::Submit);
    input.QueueAction(InputAction::NavigateLeft);
    EXPECT_FALSE(input.GetActionDown(InputAction::Submit)) << "not before the frame begins";
    input.BeginFrame();
    EXPECT_TRUE(input.GetActionDown(InputAction::Submit));
    EXPECT_TRUE(input.GetActionDown(InputAction::NavigateLeft));
    EXPECT_FALSE(input.GetActionDown(InputAction::NavigateRight));
    EXPECT_FALSE(input.GetActionDown(InputAction::Pause));
    input.QueueAction(InputAction::Pause);
    EXPECT_TRUE(input.GetActionDown(InputAction::Submit)) << "a press queued mid-frame waits";
    EXPECT_FALSE(input.GetActionDown(InputAction::Pause));
    input.BeginFrame();
    EXPECT_TRUE(input.GetActionDown(InputAction::Pause));
    EXPECT_FALSE(input.GetActionDown(InputAction::Submit));
    input.BeginFrame();
    EXPECT_FALSE(input.GetActionDown(InputAction::Pause));
}

// Stronger means larger in magnitude, with the sign kept: 1 beats -0.4, and -0.4 beats 0. The two
// are not added, which would give 0.6, and 3 is cut to 1.
TEST(Input, AxisTakesTheStrongerOfJoystickAndDevice) {
    Input input;
    EXPECT_EQ(input.GetAxis("Unknown"), 0.0F);
    input.SetDeviceAxis(Input::kHorizontal, 1.0F);
    EXPECT_EQ(input.GetAxis(Input::kHorizontal), 1.0F);
    input.SetVirtualAxis(Input::kHorizontal, -0.4F);
    EXPECT_EQ(input.GetAxis(Input::kHorizontal), 1.0F);
    input.SetDeviceAxis(Input::kHorizontal, 0.0F);
    EXPECT_FLOAT_EQ(input.GetAxis(Input::kHorizontal), -0.4F);
    input.SetVirtualAxis(Input::kVertical, 3.0F);
    EXPECT_EQ(input.GetAxis(Input::kVertical), 1.0F);
}

TEST(SystemLanguage, ReadFromLocaleNames) {
    const struct {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"de_DE.UTF-8", SystemLanguage::German},
        {"pt-BR", SystemLanguage::Portuguese},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh_CN", SystemLanguage::ChineseSimplified},
        {"zh", SystemLanguage::Chinese},
        {"nb_NO", SystemLanguage::Norwegian},
        {"en_GB@euro", SystemLanguage::English},
        {"C", SystemLanguage::Unknown},
        {"POSIX", SystemLanguage::Unknown},
        {"", SystemLanguage::Unknown},
    };
    // For Chinese the region picks the script, and a bare "zh" stays general. Suffixes such as
    // ".UTF-8" and "@euro" do not affect the result.
    for (const auto& c : cases) {
        EXPECT_EQ(engine::LanguageFromLocale(c.locale), c.language) << c.locale;
    }
}

TEST(UrlOpener, StartsTheOpenerWithAnArgumentVectorAndRefusesOtherSchemes) {
    engine::UrlOpener opener;
    std::vector<std::vector<std::string>> launched;
    opener.SetLauncher([&launched](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    // The address stays one argument with its $(id) and backticks unchanged, since no shell reads
    // an argument vector.
    EXPECT_TRUE(opener.Open("https://example.org/game?a=1&b=$(id);`id`"));
    EXPECT_TRUE(opener.Open("mailto:team@example.org?subject=Hi%20there"));
    // Created after the accepted addresses, and each refusal below logs once, hence the count of
    // 6. A space or line break is refused even under https.
    engine::Log::Capture capture;
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "-help", "",
                            "https://example.org/a b", "https://x\n--y"}) {
        EXPECT_FALSE(opener.Open(bad)) << bad;
    }
    ASSERT_EQ(launched.size(), 2U);
    EXPECT_EQ(launched[0],
              (std::vector<std::string>{"xdg-open", "https://example.org/game?a=1&b=$(id);`id`"}));
    EXPECT_EQ(capture.Count("Address refused"), 6);
    // Here & and / are escaped as data, and ü, two bytes in UTF-8, becomes %C3%BC.
    EXPECT_EQ(engine::UrlOpener::Escape("Hi there & bye/ü"), "Hi%20there%20%26%20bye%2F%C3%BC");
}

namespace {

class UpdateProbe final : public engine::Component {
  public:
    // Must be set before the first Tick, because Update writes through it.
    std::vector<std::string>* heard = nullptr;

  protected:
    void Update() override { heard->emplace_back("update"); }
};

}  // namespace

TEST(EngineFrame, AFocusChangeIsAnnouncedInTheNextFrameBeforeUpdate) {
    engine::Engine engine;
    engine::Application& app = engine.GetApplication();
    std::vector<std::string> heard;
    app.OnFocusChanged.Add(
        [&heard](bool focused) { heard.emplace_back(focused ? "focused" : "unfocused"); });
    engine.GetScene().CreateNode("probe").AddComponent<UpdateProbe>().heard = &heard;
    // Clearing first means the returned copy holds one frame's entries; heard keeps them until the
    // next call.
    const auto frame = [&] {
        heard.clear();
        engine.Tick(0.016F);
        return heard;
    };
    using Heard = std::vector<std::string>;

    EXPECT_TRUE(app.IsFocused());
    EXPECT_EQ(frame(), Heard{"update"});
    app.SetFocused(false);
    // The single entry is the "update" left from the previous frame, so SetFocused added nothing.
    EXPECT_TRUE(heard.size() == 1 && app.FocusChangePending()) << "nothing raised outside a frame";
    EXPECT_EQ(frame(), (Heard{"unfocused", "update"}));
    EXPECT_EQ(frame(), Heard{"update"}) << "announced once";
    // Unfocused was announced last and these calls end there again, so the frame finds no
    // difference; changes are judged per frame, not per call.
    app.SetFocused(true);
    app.SetFocused(false);
    EXPECT_EQ(frame(), Heard{"update"}) << "regained before the frame: no change to announce";
    app.SetFocused(true);
    EXPECT_EQ(frame(), (Heard{"focused", "update"}));
}

// The value reads back both as pending before Tick and as committed after it, without an explicit
// save.
TEST(EngineFrame, CommitsPreferencesAtTheEndOfEachFrame) {
    engine::Engine engine;
    engine.GetPreferences().SetInt("k", 3);
    EXPECT_TRUE(engine.GetPreferences().HasPendingChanges());
    engine.Tick(0.016F);
    EXPECT_FALSE(engine.GetPreferences().HasPendingChanges());
    EXPECT_EQ(engine.GetPreferences().GetInt("k"), 3);
}
