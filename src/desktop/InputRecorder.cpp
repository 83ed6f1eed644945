/*
 * Turns input calls into script lines in two stages. Events first wait without a time; FrameSeen
 * then advances the clock by the frame's step and moves them, stamped, into the finished text.
 * Script puts the starting state in front of that text and a quit behind it, in the order
 * InputScript::Parse accepts. Events noted after the last FrameSeen do not appear in the script.
 */
#include "desktop/InputRecorder.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>
#include <variant>

#include "desktop/InputScript.h"
#include "engine/AtomicFile.h"
#include "engine/DecimalText.h"

namespace {

// The shortest text that reads back as the same float, as the level files write theirs; a
// recording of input never holds a value that is not finite.
std::string Number(float value) {
    return std::isfinite(value) ? engine::DecimalText::Shortest(value) : "0";
}

}  // namespace

void InputRecorder::Key(const std::string& name, bool down) {
    if (InputScript::IsKnownKey(name)) {
        Note("key " + name + (down ? " down" : " up"));
    }
}

void InputRecorder::KeyRepeat(const std::string& name) {
    if (InputScript::IsKnownKey(name)) {
        Note("key " + name + " repeat");
    }
}

void InputRecorder::PadButton(const std::string& name, bool down) {
    if (InputScript::IsKnownPadButton(name)) {
        Note("pad " + name + (down ? " down" : " up"));
    }
}

void InputRecorder::Stick(engine::Vector2 position) {
    Note("stick " + Number(position.x) + " " + Number(position.y));
}

void InputRecorder::Pointer(engine::Vector2 drawablePixels, bool down, bool move) {
    // Undoes the scaling EventPump applied: 300 drawable pixels at a scale of 1.5 are noted as
    // 200. A scale of zero leaves the position as it is instead of dividing by it.
    const float x = m_inputScale.x != 0.0F ? drawablePixels.x / m_inputScale.x : drawablePixels.x;
    const float y = m_inputScale.y != 0.0F ? drawablePixels.y / m_inputScale.y : drawablePixels.y;
    const char* what = move ? "move" : (down ? "down" : "up");
    std::string event = "pointer " + Number(x) + " " + Number(y) + " " + what;
    // A frame keeps only the last of the moves in a row, so the others need no line.
    if (move && m_lastIsMove) {
        // The flag is set only after a move was added and is cleared together with the list, so
        // there is a last element to replace.
        m_pending.back() = std::move(event);
    } else {
        m_pending.push_back(std::move(event));
    }
    // A press or release ends the row, so move, down, move keeps all three lines and the press
    // stays at its own position.
    m_lastIsMove = move;
}

void InputRecorder::Back() {
    Note("back");
}

void InputRecorder::Focus(bool gained) {
    Note(gained ? "focus gained" : "focus lost");
}

void InputRecorder::Note(std::string event) {
    m_pending.push_back(std::move(event));
    m_lastIsMove = false;
}

void InputRecorder::FrameSeen(float step) {
    m_time += step;
    const std::string stamp = Stamp(m_time);
    for (const std::string& event : m_pending) {
        m_lines.append(stamp).append(" ").append(event).append("\n");
    }
    m_pending.clear();
    m_lastIsMove = false;
}

std::string InputRecorder::Script() const {
    const std::string day = m_day ? "day " + std::to_string(*m_day) + "\n" : std::string();
    return "seed " + std::to_string(m_seed) + "\n" + day + SavedLines() + m_lines + Stamp(m_time) +
           " quit\n";
}

void InputRecorder::StartsFrom(engine::SystemLanguage language,
                               engine::PreferenceStore::ValueMap saved) {
    m_language = language;
    m_saved = std::move(saved);
}

std::string InputRecorder::SavedLines() const {
    // Both are set together by StartsFrom; without them the script has no starting state at all.
    if (!m_saved || !m_language) {
        return {};
    }
    std::string lines = "language " + std::string(InputScript::LanguageName(*m_language)) +
                        "\nsaved " + std::to_string(m_saved->size()) + "\n";
    for (const auto& [key, value] : *m_saved) {
        const std::string name = InputScript::Escape(key);
        if (const int* number = std::get_if<int>(&value)) {
            lines += "pref int " + name + " " + std::to_string(*number) + "\n";
        } else if (const float* real = std::get_if<float>(&value)) {
            lines += "pref float " + name + " " + Number(*real) + "\n";
        } else {
            const std::string text = InputScript::Escape(std::get<std::string>(value));
            // An empty text leaves no word to write, so the line ends after the key; ReadPref
            // accepts three words for this kind alone.
            lines += "pref text " + name + (text.empty() ? "" : " " + text) + "\n";
        }
    }
    return lines;
}

bool InputRecorder::Write(const std::string& file) const {
    // Parsed first merely to warn: a script that fails the check is still written, and the result
    // depends on the write.
    const std::string script = Script();
    try {
        (void)InputScript::Parse(script, file);
    } catch (const InputScript::ParseError& e) {
        // Kept all the same: the session is still there to read, or to cut down.
        std::fprintf(stderr, "meadowdash: the recording cannot be replayed as written: %s\n",
                     e.what());
    }
    try {
        engine::AtomicFile::Write(file, script);
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "meadowdash: the recording was not written: %s\n", e.what());
        return false;
    }
}

std::string InputRecorder::Stamp(double time) {
    char text[32];
    // One step of 1/60 is 0.01667 and is stamped 0.016. Rounded to 0.017 it would lie after the
    // frame's clock, and InputScript::Take would hand the event out a frame late.
    std::snprintf(text, sizeof text, "%.3f", std::floor(time * 1000.0) / 1000.0);
    return text;
}
