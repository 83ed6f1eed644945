/*
 * Reads an input script line by line into a seed, a day, a starting state and a list of events,
 * then hands the events out as the replay's clock passes them. Parse splits a line into words and
 * picks a reader by the first one; a line that starts with none of the known words is taken as a
 * timed event. Starting lines must come before the first event, and event times may not go back,
 * which lets Take walk the list with a single index. Any line that does not fit throws a
 * ParseError naming the file and line.
 */
#include "desktop/InputScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "engine/DecimalText.h"
#include "engine/KeyBindings.h"
#include "engine/RegularFile.h"
#include "services/LanguagePair.h"

namespace {

// These names are accepted in addition to those KeyBindings reports as bindable, see IsKnownKey.
constexpr std::array<std::string_view, 16> kKeys{
    "left",   "right", "up",  "down",  "w",      "a",     "s", "d",
    "escape", "back",  "f11", "space", "return", "enter", "m", "p"};

constexpr std::array<std::string_view, 9> kPadButtons{"a",    "b",      "x",      "back",   "start",
                                                      "dpup", "dpdown", "dpleft", "dpright"};

bool IsIn(const auto& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Infinities and NaN are read too, so that a time can be refused as not finite rather than as
// not a number.
std::optional<double> NonFinite(std::string_view text) {
    // One leading minus is taken off before the comparison, so '-inf' is read, while '+inf'
    // matches nothing and stays unreadable.
    const bool negative = text.starts_with('-');
    std::string word(negative ? text.substr(1) : text);
    // The comparison ignores case, so 'INF' and 'Infinity' both match. The cast to unsigned char
    // is needed because std::tolower is undefined for negative values.
    std::transform(word.begin(), word.end(), word.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    if (word == "inf" || word == "infinity") {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    if (word == "nan") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::nullopt;
}

bool ParseNumber(const std::string& text, double& out) {
    // The usual decimal reader goes first; the special words are tried only on text it refuses.
    std::optional<double> value = engine::DecimalText::Parse(text);
    if (!value) {
        value = NonFinite(text);
    }
    // A failed read leaves 0 in out, so callers must look at the result and not at the number.
    out = value.value_or(0.0);
    return value.has_value();
}

// Infinities and NaN do count as numbers for ParseNumber, so they are turned away here. The limit
// itself is allowed, on either side of zero.
bool ParseCoordinate(const std::string& text, double& out) {
    return ParseNumber(text, out) && std::isfinite(out) &&
           std::fabs(out) <= static_cast<double>(InputScript::kMaxCoordinate);
}

// The line as shown in a message: control characters would break the message's single line or
// the terminal showing it.
std::string Printable(std::string_view line) {
    std::string shown(line);
    for (char& c : shown) {
        // Bytes from 0x80 up pass unchanged, so UTF-8 text stays readable; a tab becomes '?'.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            c = '?';
        }
    }
    return shown;
}

// One line of a script being read, with what an error about it needs to say.
struct Line {
    // The file name and text are borrowed, not copied. Parse reuses its text buffer for the next
    // line, so a Line must not outlive the pass of the loop that made it.
    const std::string& file;
    int number;
    const std::string& text;
    std::vector<std::string> words;

    // Does not return, so the readers can use their values right after a check without an else
    // branch.
    [[noreturn]] void Fail(const std::string& expected) const {
        throw InputScript::ParseError(file + ":" + std::to_string(number) + ": expected " +
                                      expected + ", got '" + Printable(text) + "'");
    }
};

double ReadTime(const Line& line, double earliest) {
    double time = 0.0;
    if (!ParseNumber(line.words[0], time)) {
        line.Fail("a time in seconds (such as 1.50) at the start of the line");
    }
    // Must come before the range checks: every comparison with NaN is false, so a NaN would slip
    // through all of them.
    if (!std::isfinite(time)) {
        line.Fail("a finite time in seconds");
    }
    if (time < 0.0) {
        line.Fail("a time of 0 seconds or more");
    }
    if (time > InputScript::kMaxSeconds) {
        line.Fail("a time of at most " +
                  std::to_string(static_cast<long>(InputScript::kMaxSeconds)) +
                  " seconds (24 hours)");
    }
    // An equal time is fine, as one frame may see several events; they keep the order of their
    // lines.
    if (time < earliest) {
        line.Fail("a time no earlier than the line before (" + std::to_string(earliest) + ")");
    }
    return time;
}

void ReadKey(const Line& line, InputScript::Event& event) {
    const std::vector<std::string>& w = line.words;
    // The word count is tested first, which is what makes the indexing after it valid.
    if (w.size() != 4 || !InputScript::IsKnownKey(w[2]) ||
        (w[3] != "down" && w[3] != "up" && w[3] != "repeat")) {
        line.Fail(
            "'<time> key <name> <down|up|repeat>' with name one of left right up down escape "
            "back space return enter tab backspace insert delete home end pageup pagedown shift "
            "ctrl alt, a to z, 0 to 9, f1 to f12");
    }
    event.kind = InputScript::Event::Kind::Key;
    event.key = w[2];
    event.repeat = w[3] == "repeat";
    // A repeat counts as held down, so 'repeat' sets both flags, 'down' sets just this one and
    // 'up' neither.
    event.down = w[3] != "up";
}

void ReadPad(const Line& line, InputScript::Event& event) {
    const std::vector<std::string>& w = line.words;
    if (w.size() != 4 || !InputScript::IsKnownPadButton(w[2]) || (w[3] != "down" && w[3] != "up")) {
        line.Fail("'<time> pad <a|b|x|back|start|dpup|dpdown|dpleft|dpright> <down|up>'");
    }
    event.kind = InputScript::Event::Kind::Pad;
    event.key = w[2];
    event.down = w[3] == "down";
}

void ReadPointer(const Line& line, InputScript::Event& event) {
    const std::vector<std::string>& w = line.words;
    double x = 0.0;
    double y = 0.0;
    // Both coordinates are parsed inside the condition, so x and y hold usable values once it has
    // passed.
    if (w.size() != 5 || !ParseCoordinate(w[2], x) || !ParseCoordinate(w[3], y) ||
        (w[4] != "down" && w[4] != "up" && w[4] != "move")) {
        line.Fail(
            "'<time> pointer <x> <y> <down|up|move>' with x and y between -100000 and 100000");
    }
    event.kind = InputScript::Event::Kind::Pointer;
    event.position = {static_cast<float>(x), static_cast<float>(y)};
    event.down = w[4] == "down";
    // A move leaves down false, so whoever reads the event has to look at move before taking it
    // for a release.
    event.move = w[4] == "move";
}

void ReadStick(const Line& line, InputScript::Event& event) {
    const std::vector<std::string>& w = line.words;
    double x = 0.0;
    double y = 0.0;
    // Written as 'not within 1' rather than 'greater than 1' so that NaN is refused too: it fails
    // the comparison, and the negation turns that into an error.
    if (w.size() != 4 || !ParseNumber(w[2], x) || !ParseNumber(w[3], y) || !(std::fabs(x) <= 1.0) ||
        !(std::fabs(y) <= 1.0)) {
        line.Fail("'<time> stick <x> <y>' with x and y between -1 and 1");
    }
    event.kind = InputScript::Event::Kind::Stick;
    event.position = {static_cast<float>(x), static_cast<float>(y)};
}

InputScript::Event ReadEvent(const Line& line, double earliest) {
    InputScript::Event event;
    event.line = line.number;
    event.time = ReadTime(line, earliest);
    // A line with nothing but a time gives an empty word here, which matches no kind and ends in
    // the last branch.
    const std::string what = line.words.size() > 1 ? line.words[1] : "";
    if (what == "key") {
        ReadKey(line, event);
    } else if (what == "pad") {
        ReadPad(line, event);
    } else if (what == "pointer") {
        ReadPointer(line, event);
    } else if (what == "stick") {
        ReadStick(line, event);
    } else if (what == "focus") {
        if (line.words.size() != 3 || (line.words[2] != "lost" && line.words[2] != "gained")) {
            line.Fail("'<time> focus <lost|gained>'");
        }
        event.kind = InputScript::Event::Kind::Focus;
        // Focus reuses the down flag: true for gained, false for lost.
        event.down = line.words[2] == "gained";
    } else if (what == "back" && line.words.size() == 2) {
        event.kind = InputScript::Event::Kind::Back;
    } else if (what == "quit" && line.words.size() == 2) {
        event.kind = InputScript::Event::Kind::Quit;
    } else {
        // 'back' and 'quit' followed by further words land here as well, since their branches ask
        // for exactly two words.
        line.Fail("'key', 'pad', 'pointer', 'stick', 'focus', 'back' or 'quit' after the time");
    }
    return event;
}

// "day <N>": N a whole number from 0 to kMaxDay, written in plain digits.
std::int64_t ReadDay(const Line& line) {
    std::int64_t day = -1;
    // Any other word count becomes an empty string, so it fails the same check as bad digits. The
    // reference keeps the temporary alive to the end of the function, and with it the pointers
    // used below.
    const std::string& digits = line.words.size() == 2 ? line.words[1] : std::string();
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, day);
    // std::from_chars reads a minus for a signed type, so without the test for it '-0' would pass
    // as day 0. Comparing the end pointer refuses trailing text such as '12x'.
    if (digits.empty() || digits[0] == '-' || result.ec != std::errc() || result.ptr != end ||
        day > InputScript::kMaxDay) {
        line.Fail("'day <N>' with N a whole number from 0 to " +
                  std::to_string(InputScript::kMaxDay));
    }
    return day;
}

// "seed <N>": N a whole number that fits 32 bits, written in plain digits.
std::uint32_t ReadSeed(const Line& line) {
    // Read into 64 bits so that 4294967296, one too many for 32, is seen by the range check
    // instead of wrapping. Larger numbers that overflow even this are reported through the error
    // code, and an unsigned read takes no minus.
    std::uint64_t seed = 0;
    const std::string& digits = line.words.size() == 2 ? line.words[1] : std::string();
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, seed);
    if (digits.empty() || result.ec != std::errc() || result.ptr != end ||
        seed > std::numeric_limits<std::uint32_t>::max()) {
        line.Fail("'seed <N>' with N a whole number from 0 to 4294967295");
    }
    return static_cast<std::uint32_t>(seed);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Marks a character that is no hex digit; Unescape tests for a negative value.
    return -1;
}

// The bytes a percent-encoded word stands for; none for a '%' without two hex digits.
std::optional<std::string> Unescape(std::string_view word) {
    std::string bytes;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            bytes += word[i];
            continue;
        }
        // Two characters must follow the '%'. In '%41' they give 4 and 1, so 4 * 16 + 1 = 65, the
        // letter A; '%4' is too short and fails.
        const int high = i + 2 < word.size() ? HexDigit(word[i + 1]) : -1;
        const int low = i + 2 < word.size() ? HexDigit(word[i + 2]) : -1;
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        bytes += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step skips the '%'.
        i += 2;
    }
    return bytes;
}

// "saved <N>": the number of pref lines that follow.
std::size_t ReadSavedCount(const Line& line) {
    std::size_t count = 0;
    const std::string& digits = line.words.size() == 2 ? line.words[1] : std::string();
    const char* end = digits.data() + digits.size();
    const auto result = std::from_chars(digits.data(), end, count);
    if (digits.empty() || result.ec != std::errc() || result.ptr != end ||
        count > InputScript::kMaxSavedEntries) {
        line.Fail("'saved <N>' with N a whole number from 0 to " +
                  std::to_string(InputScript::kMaxSavedEntries));
    }
    return count;
}

engine::PreferenceStore::Value ReadPrefValue(const Line& line, const std::string& kind) {
    // ReadPref lets a three-word line through for text alone, so a missing value here means an
    // empty text.
    const std::string value = line.words.size() == 4 ? line.words[3] : std::string();
    const char* end = value.data() + value.size();
    if (kind == "int") {
        int number = 0;
        const auto result = std::from_chars(value.data(), end, number);
        if (value.empty() || result.ec != std::errc() || result.ptr != end) {
            line.Fail(
                "'pref int <key> <value>' with a whole number from -2147483648 to "
                "2147483647");
        }
        return number;
    }
    if (kind == "float") {
        const std::optional<double> parsed = engine::DecimalText::Parse(value);
        // Narrowed before the finite check on purpose: 1e39 is finite as a double but infinite as
        // a float, and has to be refused.
        const auto number = static_cast<float>(parsed.value_or(0.0));
        if (!parsed || !std::isfinite(number)) {
            line.Fail("'pref float <key> <value>' with a finite number");
        }
        return number;
    }
    const std::optional<std::string> text = Unescape(value);
    // The limit applies to the decoded bytes, so a value full of escapes may take up to three
    // times as many characters in the line.
    if (!text || text->size() > InputScript::kMaxSavedTextBytes) {
        line.Fail("'pref text <key> [<value>]' with a percent-encoded value of at most " +
                  std::to_string(InputScript::kMaxSavedTextBytes) + " bytes");
    }
    return *text;
}

// "pref <int|float|text> <key> <value>": one saved entry.
std::pair<std::string, engine::PreferenceStore::Value> ReadPref(const Line& line) {
    const std::vector<std::string>& w = line.words;
    const std::string kind = w.size() > 1 ? w[1] : "";
    const bool text = kind == "text";
    // Text may leave out its value and so has three or four words; int and float need exactly
    // four.
    if ((kind != "int" && kind != "float" && !text) || w.size() > 4 || w.size() < (text ? 3 : 4)) {
        line.Fail("'pref <int|float|text> <key> <value>'");
    }
    const std::optional<std::string> key = Unescape(w[2]);
    // Only the upper limit needs a test: a word has at least one character and each character or
    // escape yields a byte, so the key cannot be empty.
    if (!key || key->size() > InputScript::kMaxSavedKeyBytes) {
        line.Fail("a percent-encoded key of 1 to " +
                  std::to_string(InputScript::kMaxSavedKeyBytes) + " bytes after 'pref " + kind +
                  "'");
    }
    return {*key, ReadPrefValue(line, kind)};
}

// "language <name>": one of the device languages, by its name.
engine::SystemLanguage ReadLanguage(const Line& line) {
    if (line.words.size() == 2) {
        // Tries the enum's values by number up to and including Unknown. A language placed after
        // Unknown would not be found.
        for (int value = 0; value <= static_cast<int>(engine::SystemLanguage::Unknown); ++value) {
            const auto language = static_cast<engine::SystemLanguage>(value);
            // The name must match exactly, upper and lower case included.
            if (Localization::LanguagePair::LanguageName(language) == line.words[1]) {
                return language;
            }
        }
    }
    line.Fail(
        "'language <name>' with the name of a device language, such as English, German "
        "or Unknown");
}

// Splits at any run of white space, so indentation and double blanks make no difference. A key or
// text with a blank in it survives as one word because Escape encodes the blank.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream words(text);
    std::vector<std::string> w;
    for (std::string word; words >> word;) {
        w.push_back(word);
    }
    return w;
}

}  // namespace

bool InputScript::IsKnownKey(const std::string& name) {
    return IsIn(kKeys, name) || engine::KeyBindings::IsBindable(name);
}

bool InputScript::IsKnownPadButton(const std::string& name) {
    return IsIn(kPadButtons, name);
}

std::string_view InputScript::LanguageName(engine::SystemLanguage language) {
    return Localization::LanguagePair::LanguageName(language);
}

std::string InputScript::Escape(std::string_view bytes) {
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string word;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Visible ASCII stays as it is. Blanks, control characters, bytes from 0x7f up and '%'
        // itself are encoded, so 'a b%' becomes 'a%20b%25' and Unescape gives back the same bytes.
        if (byte > ' ' && byte < 0x7f && c != '%') {
            word += c;
        } else {
            word += '%';
            word += kHex[byte >> 4U];
            word += kHex[byte & 0x0FU];
        }
    }
    return word;
}

// Takes the 'language', 'saved' and 'pref' lines. It keeps the line number of what it has read, so
// that a later clash can point to the first one.
void InputScript::ReadStartLine(const std::string& fileName, int number, const std::string& content,
                                const std::vector<std::string>& words) {
    const Line line{fileName, number, content, words};
    if (!m_events.empty()) {
        line.Fail("the '" + words[0] + "' lines before every event (the first is line " +
                  std::to_string(m_events.front().line) + ")");
    }
    if (words[0] == "language") {
        if (m_language) {
            line.Fail("one 'language' line only (the first is line " +
                      std::to_string(m_languageLine) + ")");
        }
        m_language = ReadLanguage(line);
        m_languageLine = number;
        return;
    }
    if (words[0] == "saved") {
        if (m_saved) {
            line.Fail("one 'saved' line only (the first is line " + std::to_string(m_savedLine) +
                      ")");
        }
        m_savedCount = ReadSavedCount(line);
        m_savedLine = number;
        // Sets an empty map even for 'saved 0', which tells a session that started with no entries
        // from a script that says nothing about them.
        m_saved.emplace();
        return;
    }
    if (!m_saved) {
        line.Fail("a 'saved <N>' line before the first 'pref' line");
    }
    // Checked before the line is read, so a surplus line is reported as surplus whatever else is
    // wrong with it.
    if (m_saved->size() == m_savedCount) {
        line.Fail("no more than the " + std::to_string(m_savedCount) +
                  " 'pref' lines that 'saved' on line " + std::to_string(m_savedLine) +
                  " announced");
    }
    auto [key, value] = ReadPref(line);
    // Without this, emplace would silently keep the first value, and the count would come out
    // short with a misleading message.
    if (const auto first = m_prefLines.find(key); first != m_prefLines.end()) {
        line.Fail("one 'pref' line per key (the first for this key is line " +
                  std::to_string(first->second) + ")");
    }
    // Copies the key, so it has to come before the next line moves the key away.
    m_prefLines.emplace(key, number);
    m_saved->emplace(std::move(key), std::move(value));
}

// ReadStartLine already stops at the announced count, so a difference found here means too few
// lines. A script without a 'saved' line passes.
void InputScript::CheckSavedComplete(const std::string& fileName) const {
    if (m_saved && m_saved->size() != m_savedCount) {
        throw ParseError(fileName + ":" + std::to_string(m_savedLine) + ": 'saved " +
                         std::to_string(m_savedCount) + "' is followed by " +
                         std::to_string(m_saved->size()) + " 'pref' lines, not " +
                         std::to_string(m_savedCount));
    }
}

InputScript InputScript::Parse(const std::string& text, const std::string& fileName) {
    // Load limits its read to the same size, but InputRecorder::Write passes its text straight to
    // Parse, so the check is needed here too.
    if (text.size() > kMaxBytes) {
        throw ParseError(fileName + ": is larger than " + std::to_string(kMaxBytes) + " bytes");
    }
    InputScript script;
    std::istringstream lines(text);
    std::string content;
    int number = 0;
    while (std::getline(lines, content)) {
        ++number;
        // std::getline removes the newline alone, so a file with Windows line ends still has a
        // carriage return here.
        if (!content.empty() && content.back() == '\r') {
            content.pop_back();
        }
        if (content.size() > kMaxLineLength) {
            throw ParseError(fileName + ":" + std::to_string(number) +
                             ": the line is longer than " + std::to_string(kMaxLineLength) +
                             " characters");
        }
        const Line line{fileName, number, content, Words(content)};
        // A '#' starts a comment only as the first character of the first word; after a time it is
        // an ordinary word and fails.
        if (line.words.empty() || line.words[0][0] == '#') {
            continue;
        }
        if (line.words[0] == "seed") {
            if (script.m_seed) {
                line.Fail("one 'seed' line only (the first is line " +
                          std::to_string(script.m_seedLine) + ")");
            }
            if (!script.m_events.empty()) {
                line.Fail("the 'seed' line before every event (the first is line " +
                          std::to_string(script.m_events.front().line) + ")");
            }
            script.m_seed = ReadSeed(line);
            script.m_seedLine = number;
            continue;
        }
        if (line.words[0] == "day") {
            if (script.m_day) {
                line.Fail("one 'day' line only (the first is line " +
                          std::to_string(script.m_dayLine) + ")");
            }
            if (!script.m_events.empty()) {
                line.Fail("the 'day' line before every event (the first is line " +
                          std::to_string(script.m_events.front().line) + ")");
            }
            script.m_day = ReadDay(line);
            script.m_dayLine = number;
            continue;
        }
        if (line.words[0] == "language" || line.words[0] == "saved" || line.words[0] == "pref") {
            script.ReadStartLine(fileName, number, content, line.words);
            continue;
        }
        // The first event closes the starting state, so the count is settled here. Doing it before
        // the event is read reports missing 'pref' lines ahead of any mistake in the event.
        if (script.m_events.empty()) {
            script.CheckSavedComplete(fileName);
        }
        // Blank and comment lines may still follow a quit, as they were skipped above.
        if (!script.m_events.empty() && script.m_events.back().kind == Event::Kind::Quit) {
            line.Fail("nothing after the 'quit' on line " +
                      std::to_string(script.m_events.back().line));
        }
        // The time of the event before is the lower limit for this one, which keeps the list
        // sorted for Take.
        script.m_events.push_back(
            ReadEvent(line, script.m_events.empty() ? 0.0 : script.m_events.back().time));
    }
    // Covers a script with no events, for which the check in the loop did not run.
    script.CheckSavedComplete(fileName);
    return script;
}

InputScript InputScript::Load(const std::string& fileName) {
    std::string problem;
    const std::optional<std::string> text =
        engine::RegularFile::Read(fileName, kMaxBytes, &problem);
    if (!text) {
        throw ParseError(fileName + ": " + problem);
    }
    return Parse(*text, fileName);
}

std::vector<InputScript::Event> InputScript::Take(double time) {
    std::vector<Event> due;
    // The clock is a sum of rounded steps and can end a hair below the written time. With the
    // tolerance, an event at 0.5 is still due at 0.4999999999 and not a frame later.
    while (m_next < m_events.size() && m_events[m_next].time <= time + 1e-9) {
        // The index moves past what it hands out, so an event is given once and a later call goes
        // on from there.
        due.push_back(m_events[m_next++]);
    }
    return due;
}
