#include "desktop/InputRecorder.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "desktop/InputScript.h"
#include "engine/AtomicFile.h"

namespace {

std::string Number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

void InputRecorder::Key(const std::string& name, bool down) {
    if (InputScript::IsKnownKey(name)) {
        m_pending.push_back("key " + name + (down ? " down" : " up"));
    }
}

void InputRecorder::KeyRepeat(const std::string& name) {
    if (InputScript::IsKnownKey(name)) {
        m_pending.push_back("key " + name + " repeat");
    }
}

void InputRecorder::PadButton(const std::string& name, bool down) {
    if (InputScript::IsKnownPadButton(name)) {
        m_pending.push_back("pad " + name + (down ? " down" : " up"));
    }
}

void InputRecorder::Pointer(engine::Vector2 drawablePixels, bool down, bool move) {
    const float x = m_inputScale.x != 0.0F ? drawablePixels.x / m_inputScale.x : drawablePixels.x;
    const float y = m_inputScale.y != 0.0F ? drawablePixels.y / m_inputScale.y : drawablePixels.y;
    const char* what = move ? "move" : (down ? "down" : "up");
    m_pending.push_back("pointer " + Number(x) + " " + Number(y) + " " + what);
}

void InputRecorder::Back() {
    m_pending.emplace_back("back");
}

void InputRecorder::Focus(bool gained) {
    m_pending.emplace_back(gained ? "focus gained" : "focus lost");
}

void InputRecorder::FrameSeen(float step) {
    m_time += step;
    const std::string stamp = Stamp(m_time);
    for (const std::string& event : m_pending) {
        m_lines.append(stamp).append(" ").append(event).append("\n");
    }
    m_pending.clear();
}

std::string InputRecorder::Script() const {
    return "seed " + std::to_string(m_seed) + "\n" + m_lines + Stamp(m_time) + " quit\n";
}

bool InputRecorder::Write(const std::string& file) const {
    try {
        engine::AtomicFile::Write(file, Script());
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "meadowdash: the recording was not written: %s\n", e.what());
        return false;
    }
}

std::string InputRecorder::Stamp(double time) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", std::floor(time * 1000.0) / 1000.0);
    return text;
}
