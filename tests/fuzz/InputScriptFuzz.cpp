// Input scripts: Parse may refuse any text with ParseError and nothing else, and a script it
// accepts replays in order, within the limits of its format; its saved entries, written again
// by the recorder, read back the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

#include "desktop/InputRecorder.h"
#include "desktop/InputScript.h"
#include "engine/Log.h"
#include "fuzz/FuzzCheck.h"

namespace {

// One pass carries the previous event's time and line into the next step, so each event is
// compared only with its neighbour. The starting values set the lower bounds: no time below 0 and
// no line below 1. An empty script passes.
void CheckEvents(const InputScript& script) {
    double earliest = 0.0;
    int previousLine = 0;
    const auto& events = script.Events();
    for (std::size_t i = 0; i < events.size(); ++i) {
        const InputScript::Event& event = events[i];
        // Equal times pass, since several events may fall due at once: 1.0 then 1.0 holds, 1.0
        // then 0.5 aborts.
        FuzzCheck(std::isfinite(event.time) && event.time >= earliest &&
                      event.time <= InputScript::kMaxSeconds,
                  "times finite, in range and never decreasing");
        FuzzCheck(event.line > previousLine, "one event per line, in line order");
        // Only the last index satisfies i + 1 == size, so this also rules out a second quit.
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

// Checks the limits first, then sends the saved entries through the recorder and the parser and
// compares the results. A script without saved entries stops after the check of its day.
void CheckSaved(const InputScript& script) {
    FuzzCheck(!script.Day() || (*script.Day() >= 0 && *script.Day() <= InputScript::kMaxDay),
              "a day within its range");
    if (!script.Saved()) {
        return;
    }
    const engine::PreferenceStore::ValueMap& saved = *script.Saved();
    FuzzCheck(saved.size() <= InputScript::kMaxSavedEntries, "at most the saved entries allowed");
    for (const auto& [key, value] : saved) {
        FuzzCheck(!key.empty() && key.size() <= InputScript::kMaxSavedKeyBytes,
                  "keys within their length");
        if (const auto* text = std::get_if<std::string>(&value)) {
            FuzzCheck(text->size() <= InputScript::kMaxSavedTextBytes, "texts within their length");
        } else if (const auto* real = std::get_if<float>(&value)) {
            // NaN is unequal even to itself, so one let through here would also break the
            // comparison of the entries further down.
            FuzzCheck(std::isfinite(*real), "finite floats");
        }
    }
    InputRecorder recorder(0);
    // A script that names no language is recorded as Unknown, which is why the last check compares
    // languages only when the script named one.
    recorder.StartsFrom(script.Language().value_or(engine::SystemLanguage::Unknown), saved);
    if (script.Day()) {
        recorder.SetDay(*script.Day());
    }
    const InputScript again = InputScript::Parse(recorder.Script(), "again");
    FuzzCheck(again.Day() == script.Day(), "the recorder writes the day as it was read");
    FuzzCheck(again.Saved() == script.Saved(), "the recorder writes the entries as they were read");
    FuzzCheck(!script.Language() || again.Language() == script.Language(),
              "the recorder writes the language as it was read");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Log::Capture quiet;
    // Built from pointer and length, because the fuzzer's bytes have no terminator and may hold
    // zeros in the middle.
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        InputScript script = InputScript::Parse(text, "fuzz");
        CheckEvents(script);
        CheckSaved(script);
        // CheckEvents has already bounded every time by kMaxSeconds, so a single Take at that time
        // must return the full count. The && makes Finished look at the script only after Take has
        // run.
        const std::size_t count = script.Events().size();
        FuzzCheck(script.Take(InputScript::kMaxSeconds).size() == count && script.Finished(),
                  "every event is due by the last time allowed");
    } catch (const InputScript::ParseError&) {
        // The documented refusal; every other exception escapes and is reported.
    }
    // Refused and accepted inputs both return 0, so libFuzzer may keep either in its corpus.
    return 0;
}
