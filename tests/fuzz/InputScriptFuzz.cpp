// Input scripts: Parse may refuse any text with ParseError and nothing else, and a script it
// accepts replays in order, within the limits of its format.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "desktop/InputScript.h"
#include "engine/Log.h"
#include "fuzz/FuzzCheck.h"

namespace {

// The two running values carry the order check from one event to the next. They start at 0, so a
// first event with a negative time or a line number below 1 already fails.
void CheckEvents(const InputScript& script) {
    double earliest = 0.0;
    int previousLine = 0;
    const auto& events = script.Events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputScript::Event& event = events[i];
        FuzzCheck(std::isfinite(event.time) && event.time >= earliest &&
                      event.time <= InputScript::kMaxSeconds,
                  "times finite, in range and never decreasing");
        FuzzCheck(event.line > previousLine, "one event per line, in line order");
        // Quit passes only at the last index: with three events it may stand at i = 2, where i + 1
        // == 3.
        FuzzCheck(event.kind != InputScript::Event::Kind::Quit || i + 1 == events.size(),
                  "nothing after quit");
        if (event.kind == InputScript::Event::Kind::Key) {
            FuzzCheck(InputScript::IsKnownKey(event.key), "a known key");
        } else if (event.kind == InputScript::Event::Kind::Pad) {
            FuzzCheck(InputScript::IsKnownPadButton(event.key), "a known pad button");
        } else if (event.kind == InputScript::Event::Kind::Pointer) {
            FuzzCheck(std::fabs(event.position.x) <= InputScript::kMaxCoordinate &&
                          std::fabs(event.position.y) <= InputScript::kMaxCoordinate,
                      "a pointer within the coordinate limit");
        }
        earliest = event.time;
        previousLine = event.line;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Named so that it lives until the function returns; an unnamed temporary would be gone before
    // Parse runs.
    const engine::Log::Capture quiet;
    // The size is passed explicitly, so zero bytes inside the input reach the parser instead of
    // ending the text.
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        InputScript script = InputScript::Parse(text, "fuzz");
        CheckEvents(script);
        const std::size_t count = script.Events().size();
        // The left side runs first, so Finished is asked only after Take has been given the last
        // time allowed.
        FuzzCheck(script.Take(InputScript::kMaxSeconds).size() == count && script.Finished(),
                  "every event is due by the last time allowed");
    } catch (const InputScript::ParseError&) {
        // The documented refusal; every other exception escapes and is reported.
    }
    return 0;
}
