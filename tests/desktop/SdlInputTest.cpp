/*
 * Feeds key, pad, mouse and stick input to an SdlInput and checks what the engine's Input then
 * reports, and drives a StickNavigator on its own. Presses go in by name through SetKey and
 * SetPadButton or as SDL events through Handle, and NextFrame begins a frame and lists what it
 * sees. Steering takes another path: UpdateAxes must run before GetDeviceAxis shows a change. The
 * tests also cover the script an InputRecorder writes and how rebinding or capturing a key changes
 * what a press does.
 */
#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "desktop/InputRecorder.h"
#include "desktop/SdlInput.h"
#include "desktop/StickNavigator.h"
#include "engine/Input.h"
#include "engine/KeyBindings.h"
#include "engine/PreferenceStore.h"

using engine::Input;
using engine::InputAction;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The order is shared with the names in NextFrame, which pairs the two arrays by index, so a new
// action must go at the same place in both.
constexpr std::array<InputAction, engine::kInputActionCount> kActions{
    InputAction::NavigateUp,    InputAction::NavigateDown, InputAction::NavigateLeft,
    InputAction::NavigateRight, InputAction::Submit,       InputAction::Pause,
    InputAction::DropMeat};

// The actions and back key the engine's next frame sees; "back" for the back key.
std::vector<std::string> NextFrame(Input& input) {
    // Presses made since the last call show up only once a frame begins, and beginning another
    // drops them, which is why a second call with no new input comes back empty.
    input.BeginFrame();
    std::vector<std::string> seen;
    const std::array<const char*, engine::kInputActionCount> names{
        "up", "down", "left", "right", "submit", "pause", "meat"};
    // Results come in table order, not press order: "left" pressed before "dpup" still reads "up",
    // "left". The back key is asked for separately and so comes last.
    for (std::size_t i = 0; i < kActions.size(); ++i) {
        if (input.GetActionDown(kActions.at(i))) {
            seen.emplace_back(names.at(i));
        }
    }
    if (input.GetBackKeyDown()) {
        seen.emplace_back("back");
    }
    return seen;
}

TEST(SdlInput, KeysAndPadButtonsRaiseTheirActionOncePerPress) {
    const struct {
        bool pad;
        const char* name;
        const char* action;
    } cases[] = {
        {false, "up", "up"},        {false, "down", "down"},     {false, "left", "left"},
        {false, "right", "right"},  {false, "return", "submit"}, {false, "enter", "submit"},
        {false, "space", "submit"}, {false, "p", "pause"},       {false, "escape", "back"},
        {false, "back", "back"},    {true, "dpup", "up"},        {true, "dpdown", "down"},
        {true, "dpleft", "left"},   {true, "dpright", "right"},  {true, "a", "submit"},
        {true, "start", "pause"},   {true, "b", "back"},         {true, "back", "back"},
        {false, "m", "meat"},       {true, "x", "meat"},
    };
    for (const auto& c : cases) {
        // A fresh pair for each case, so a key left down by one case can't hide the press of the
        // next.
        Input input;
        SdlInput sdl(input);
        const auto set = [&](bool down) {
            c.pad ? sdl.SetPadButton(c.name, down) : sdl.SetKey(c.name, down);
        };
        set(true);
        set(true);
        // Two downs with no up between them count as one press; a key must be released before it
        // can act again.
        EXPECT_THAT(NextFrame(input), ElementsAre(c.action)) << c.name;
        EXPECT_THAT(NextFrame(input), IsEmpty()) << c.name << " held";
        set(false);
        set(true);
        EXPECT_THAT(NextFrame(input), ElementsAre(c.action)) << c.name << " pressed again";
    }

    Input input;
    SdlInput sdl(input);
    // These four steer by default but navigate no menu, so no action is expected from them.
    for (const char* steeringOnly : {"w", "a", "s", "d"}) {
        sdl.SetKey(steeringOnly, true);
    }
    EXPECT_THAT(NextFrame(input), IsEmpty());
}

TEST(SdlInput, ArrowsAndTheDpadSteerAsWellAsNavigate) {
    Input input;
    SdlInput sdl(input);
    sdl.SetKey("left", true);
    sdl.SetPadButton("dpup", true);
    // The presses above wait through this call: it sets the axes and leaves the actions for
    // NextFrame.
    sdl.UpdateAxes(0.016F);
    EXPECT_THAT(NextFrame(input), ElementsAre("up", "left"));
    EXPECT_EQ(input.GetDeviceAxis(Input::kHorizontal), -1.0F);
    EXPECT_EQ(input.GetDeviceAxis(Input::kVertical), 1.0F);
    sdl.SetPadButton("dpup", false);
    sdl.UpdateAxes(0.016F);
    EXPECT_EQ(input.GetDeviceAxis(Input::kVertical), 0.0F);
}

TEST(SdlInput, AHeldArrowKeyRepeatsItsStepAndSdlPadButtonsArrive) {
    Input input;
    SdlInput sdl(input);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_DOWN;
    EXPECT_TRUE(sdl.Handle(event, 900));
    EXPECT_THAT(NextFrame(input), ElementsAre("down"));
    // The same event again, now flagged as a repeat, acts without a key-up in between.
    event.key.repeat = 1;
    EXPECT_TRUE(sdl.Handle(event, 900));
    EXPECT_THAT(NextFrame(input), ElementsAre("down"));
    event.key.keysym.sym = SDLK_RETURN;
    sdl.Handle(event, 900);
    EXPECT_THAT(NextFrame(input), IsEmpty()) << "only the arrows repeat";
    event.key.repeat = 0;
    event.key.keysym.sym = SDLK_KP_ENTER;
    sdl.Handle(event, 900);
    EXPECT_THAT(NextFrame(input), ElementsAre("submit"));

    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    EXPECT_TRUE(sdl.Handle(pad, 900));
    EXPECT_THAT(NextFrame(input), ElementsAre("pause"));
    // Without this release the second button-down would be a button still held and would raise
    // nothing.
    pad.type = SDL_CONTROLLERBUTTONUP;
    sdl.Handle(pad, 900);
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    sdl.Handle(pad, 900);
    EXPECT_THAT(NextFrame(input), ElementsAre("pause"));
}

// What reaches the input from SDL or a script is noted as a script line, once per change:
// repeats only where they act, the stick only when it moves.
TEST(SdlInput, RecordsWhatItReceivesAsTheScriptNamesIt) {
    Input input;
    SdlInput sdl(input);
    InputRecorder recorder(3);
    sdl.RecordTo(&recorder);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_DOWN;
    sdl.Handle(key, 900);
    key.key.repeat = 1;
    sdl.Handle(key, 900);
    // A repeat of return does nothing in the game, so the expected script has no line for it.
    key.key.keysym.sym = SDLK_RETURN;
    sdl.Handle(key, 900);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_X;
    sdl.Handle(pad, 900);
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONUP;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = 12;
    mouse.button.y = 34;
    sdl.Handle(mouse, 900);
    sdl.PressBack();
    sdl.SetScriptedStick({0.5F, -1.0F});
    sdl.UpdateAxes(0.016F);
    EXPECT_EQ(input.GetDeviceAxis(Input::kHorizontal), 0.5F);
    EXPECT_EQ(input.GetDeviceAxis(Input::kVertical), -1.0F);
    // Closing a frame moves the recorder's clock on, and the lines noted before it carry its end
    // time: 0.016 for the first frame, 0.016 + 0.016 = 0.032 for the second.
    recorder.FrameSeen(0.016F);
    // The stick hasn't moved since the last update, so this adds no line; the return to centre
    // below does.
    sdl.UpdateAxes(0.016F);
    sdl.SetScriptedStick({});
    sdl.UpdateAxes(0.016F);
    recorder.FrameSeen(0.016F);
    EXPECT_EQ(recorder.Script(),
              "seed 3\n"
              "0.016 key down down\n"
              "0.016 key down repeat\n"
              "0.016 pad x down\n"
              "0.016 pointer 12 34 up\n"
              "0.016 back\n"
              "0.016 stick 0.5 -1\n"
              "0.032 stick 0 0\n"
              "0.032 quit\n");
}

TEST(SdlInput, TheKeyboardFollowsThePlayersBindingsAndACaptureTakesTheNextKey) {
    Input input;
    engine::PreferenceStore store;
    engine::KeyBindings bindings([&store]() -> engine::PreferenceStore& { return store; });
    SdlInput sdl(input, bindings);
    // Bound after the SdlInput was built, so it has to look keys up at the press rather than copy
    // the bindings at the start.
    bindings.Bind(engine::KeyBindings::Action::Pause, "q");
    bindings.Bind(engine::KeyBindings::Action::MoveUp, "i");
    bindings.Bind(engine::KeyBindings::Action::Back, "tab");
    // The old keys p and escape are pressed along with the new ones, to show that a rebound key
    // loses its former action.
    for (const char* key : {"q", "p", "tab", "escape"}) {
        sdl.SetKey(key, true);
    }
    EXPECT_THAT(NextFrame(input), ElementsAre("pause", "back"));
    sdl.SetKey("w", true);
    sdl.UpdateAxes(0.016F);
    EXPECT_EQ(input.GetDeviceAxis(Input::kVertical), 0.0F) << "w no longer steers";
    sdl.SetKey("i", true);
    sdl.UpdateAxes(0.016F);
    EXPECT_EQ(input.GetDeviceAxis(Input::kVertical), 1.0F);

    bindings.BeginCapture(engine::KeyBindings::Action::DropMeat);
    // Tab is still down from the loop above, so it must go up before it can count as a new press.
    sdl.SetKey("tab", false);
    sdl.SetKey("tab", true);
    EXPECT_THAT(NextFrame(input), ElementsAre("back"))
        << "the back key is never captured: the game's back-key rule cancels the capture";
    EXPECT_TRUE(bindings.Capturing());
    sdl.SetKey("k", true);
    EXPECT_THAT(NextFrame(input), IsEmpty()) << "the captured key does nothing else";
    EXPECT_EQ(bindings.KeyFor(engine::KeyBindings::Action::DropMeat), "k");

    bindings.BeginCapture(engine::KeyBindings::Action::Pause);
    sdl.SetPadButton("b", true);
    EXPECT_THAT(NextFrame(input), ElementsAre("back")) << "the pad's B is the back key too";
    EXPECT_EQ(bindings.KeyFor(engine::KeyBindings::Action::Pause), "q");
    // With the capture still open, the k pressed below would be taken as the new pause key instead
    // of dropping meat.
    bindings.CancelCapture();

    // The captured press left k down; released here, the SDL event below is a fresh press.
    sdl.SetKey("k", false);
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_k;
    EXPECT_TRUE(sdl.Handle(event, 900)) << "letters reach the bindings from SDL too";
    EXPECT_THAT(NextFrame(input), ElementsAre("meat"));
}

TEST(StickNavigator, StepsOnceWhenPushedThenRepeatsWhileHeld) {
    StickNavigator stick;
    // "" for no step, else the way, with " repeat" for a repeat of the push before.
    const auto step = [&stick](float x, float y, float seconds = 0.05F) -> std::string {
        const auto move = stick.Step({x, y}, seconds);
        if (!move) {
            return "";
        }
        const std::array<const char*, 4> ways{"up", "down", "left", "right"};
        // Relies on the first four actions being numbered up, down, left, right from zero; any
        // other value makes at() throw.
        return std::string(ways.at(static_cast<std::size_t>(move->action))) +
               (move->repeat ? " repeat" : "");
    };
    // Starting a push takes more than holding one: 0.5 is too little here, yet two lines on it
    // keeps the push to the right alive. Only at 0.3 does the stick count as let go.
    EXPECT_EQ(step(0.5F, 0.0F), "") << "not yet past the threshold";
    EXPECT_EQ(step(0.7F, 0.2F), "right");
    EXPECT_EQ(step(0.5F, 0.0F, 0.4F), "") << "held, still under the first delay";
    EXPECT_EQ(step(0.5F, 0.0F, 0.1F), "right repeat") << "first repeat";
    EXPECT_EQ(step(0.9F, 0.0F, 0.08F), "");
    // 0.08 s alone is too short, but the two calls add up to 0.16 s, just past the 0.15 s
    // interval.
    EXPECT_EQ(step(0.9F, 0.0F, 0.08F), "right repeat") << "then every 0.15 s";
    EXPECT_EQ(step(0.3F, 0.0F), "") << "let go";
    EXPECT_EQ(step(0.7F, 0.0F), "right") << "pushed again";
    // The axis pushed further decides the way, so -0.8 on y beats 0.2 on x, and negative y is
    // down. No return to centre is needed between ways.
    EXPECT_EQ(step(0.2F, -0.8F), "down") << "turned: a new step at once";
    EXPECT_EQ(step(-0.8F, 0.1F), "left");
    EXPECT_EQ(step(0.0F, 0.9F), "up");
}

}  // namespace
