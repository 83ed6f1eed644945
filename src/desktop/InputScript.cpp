#include "desktop/InputScript.h"

#include <array>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

constexpr std::array<std::string_view, 16> kKeys{
    "left",   "right", "up",  "down",  "w",      "a",     "s", "d",
    "escape", "back",  "f11", "space", "return", "enter", "m", "p"};

bool ParseNumber(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, out);
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

bool InputScript::IsKnownKey(const std::string& name) {
    for (const std::string_view key : kKeys) {
        if (key == name) {
            return true;
        }
    }
    return false;
}

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double lastTime = 0.0;
    while (std::getline(lines, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;) {
            w.push_back(word);
        }
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        const auto fail = [&](const std::string& expected) {
            std::string message = fileName;
            message += ":" + std::to_string(number) + ": expected ";
            message += expected;
            message += ", got '" + line + "'";
            throw ParseError(message);
        };
        Event event;
        event.line = number;
        if (!ParseNumber(w[0], event.time) || event.time < 0.0) {
            fail("a time in seconds (such as 1.50) at the start of the line");
        }
        if (event.time < lastTime) {
            fail("a time no earlier than the line before (" + std::to_string(lastTime) + ")");
        }
        lastTime = event.time;
        const std::string what = w.size() > 1 ? w[1] : "";
        if (what == "key") {
            if (w.size() != 4 || !IsKnownKey(w[2]) || (w[3] != "down" && w[3] != "up")) {
                fail(
                    "'<time> key <left|right|up|down|w|a|s|d|escape|back|f11|space|return|m|p> "
                    "<down|up>'");
            }
            event.kind = Event::Kind::Key;
            event.key = w[2];
            event.down = w[3] == "down";
        } else if (what == "pointer") {
            double x = 0.0;
            double y = 0.0;
            if (w.size() != 5 || !ParseNumber(w[2], x) || !ParseNumber(w[3], y) ||
                (w[4] != "down" && w[4] != "up" && w[4] != "move")) {
                fail("'<time> pointer <x> <y> <down|up|move>'");
            }
            event.kind = Event::Kind::Pointer;
            event.position = {static_cast<float>(x), static_cast<float>(y)};
            event.down = w[4] == "down";
            event.move = w[4] == "move";
        } else if (what == "back" && w.size() == 2) {
            event.kind = Event::Kind::Back;
        } else if (what == "quit" && w.size() == 2) {
            event.kind = Event::Kind::Quit;
        } else {
            fail("'key', 'pointer', 'back' or 'quit' after the time");
        }
        script.m_events.push_back(event);
    }
    return script;
}

InputScript InputScript::Load(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file) {
        throw ParseError(fileName + ": cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return Parse(text.str(), fileName);
}

std::vector<InputScript::Event> InputScript::Take(double time) {
    std::vector<Event> due;
    while (m_next < m_events.size() && m_events[m_next].time <= time + 1e-9) {
        due.push_back(m_events[m_next++]);
    }
    return due;
}
