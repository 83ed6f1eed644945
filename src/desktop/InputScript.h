#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PreferenceStore.h"
#include "engine/SystemLanguage.h"
#include "engine/Vector2.h"

// Timed input to replay, so any run can be reproduced. An optional first line
//   seed <N>                            the random source's seed, 0 to 4294967295
//   day <N>                             the day the daily level is made for, in days since
//                                       1970-01-01 (UTC), 0 to kMaxDay
// and what the session started from, each line optional:
//   language <name>                     the device's language, which the texts follow until
//                                       the player picks one: an engine::SystemLanguage name
//                                       (English, German, ..., Unknown)
//   saved <N>                           N entries follow, 0 to kMaxSavedEntries; the replay
//                                       plays on them in memory and leaves the saves alone
//   pref int <key> <value>              a whole number that fits 32 bits
//   pref float <key> <value>            a finite number
//   pref text <key> [<value>]           no value for an empty text
// with key and text percent-encoded (%XX for '%', spaces, control and non-ASCII bytes), a key
// of 1 to kMaxSavedKeyBytes bytes and a text of at most kMaxSavedTextBytes, each key once,
// exactly N pref lines after the saved line; then one event per line:
//   <seconds> key <name> down|up|repeat name: left right up down escape back space return
//                                       enter tab backspace insert delete home end pageup
//                                       pagedown shift ctrl alt, a to z, 0 to 9, f1 to f12;
//                                       repeat is a held key's auto-repeat
//   <seconds> pad <button> down|up      button: a b back start dpup dpdown dpleft dpright
//   <seconds> pointer <x> <y> down|up|move   x, y in window pixels from the top-left corner
//   <seconds> stick <x> <y>             the gamepad's stick, -1 to 1 (y up), until the next
//   <seconds> focus lost|gained         the window's focus
//   <seconds> back                      the back key, pressed once
//   <seconds> quit                      closes the program; nothing may follow it
// Blank lines and lines starting with '#' are ignored. Times are finite, from 0 to kMaxSeconds,
// and never decrease from one line to the next. At most one seed, day, language and saved
// line each, the saved line with its pref lines, all before every event.
class InputScript final {
  public:
    static constexpr double kMaxSeconds = 24.0 * 60.0 * 60.0;
    // 9999-12-31.
    static constexpr std::int64_t kMaxDay = 2932896;
    static constexpr float kMaxCoordinate = 100000.0F;
    static constexpr std::size_t kMaxBytes = std::size_t{1024} * 1024;
    // Room for a pref line with the longest key and text, every byte escaped.
    static constexpr std::size_t kMaxLineLength = 512;
    static constexpr std::size_t kMaxSavedEntries = 1024;
    static constexpr std::size_t kMaxSavedKeyBytes = 64;
    static constexpr std::size_t kMaxSavedTextBytes = 64;

    struct Event {
        enum class Kind { Key, Pad, Pointer, Stick, Focus, Back, Quit };
        double time = 0.0;
        Kind kind = Kind::Key;
        // The key's or the pad button's name.
        std::string key;
        bool down = false;
        // For Focus, down means gained. A key's auto-repeat while held; down is true then.
        bool repeat = false;
        bool move = false;
        // The pointer's position, or the stick's.
        engine::Vector2 position;
        int line = 0;
    };

    // Thrown for a script that cannot be used; what() is one line, "FILE:LINE: expected ..."
    // for a line that cannot be read, "FILE: ..." for the file as a whole.
    class ParseError final : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    static InputScript Parse(const std::string& text, const std::string& fileName);
    // Refuses a path that is missing, not a regular file (a FIFO is never waited on),
    // unreadable or over kMaxBytes.
    static InputScript Load(const std::string& fileName);
    static bool IsKnownKey(const std::string& name);
    static bool IsKnownPadButton(const std::string& name);
    // A key or text as a pref line writes it: bytes outside '!' to '~', and '%', as %XX.
    static std::string Escape(std::string_view bytes);
    // The language's name in a language line.
    static std::string_view LanguageName(engine::SystemLanguage language);

    const std::vector<Event>& Events() const { return m_events; }
    // The seed line's number, if the script has one.
    std::optional<std::uint32_t> Seed() const { return m_seed; }
    // The day line's day, if the script has one; a replay without one makes the daily level of
    // the day it runs on.
    std::optional<std::int64_t> Day() const { return m_day; }
    // The saved entries the session started from; none for a script without a saved line,
    // which replays on the data folder as it stands.
    const std::optional<engine::PreferenceStore::ValueMap>& Saved() const { return m_saved; }
    // The language line's language; none for a script without one, which replays in the
    // language of the replay's own environment.
    std::optional<engine::SystemLanguage> Language() const { return m_language; }
    // Events due at or before time that have not been taken yet, in order.
    std::vector<Event> Take(double time);
    bool Finished() const { return m_next >= m_events.size(); }
    // Events not taken yet.
    std::size_t Remaining() const { return m_events.size() - m_next; }

  private:
    // A language, saved or pref line, read into m_language or m_saved; ParseError for one out
    // of place or unreadable.
    void ReadStartLine(const std::string& fileName, int number, const std::string& content,
                       const std::vector<std::string>& words);
    // ParseError when the pref lines fell short of the saved line's count.
    void CheckSavedComplete(const std::string& fileName) const;

    std::vector<Event> m_events;
    std::optional<std::uint32_t> m_seed;
    int m_seedLine = 0;
    std::optional<std::int64_t> m_day;
    int m_dayLine = 0;
    std::optional<engine::SystemLanguage> m_language;
    int m_languageLine = 0;
    std::optional<engine::PreferenceStore::ValueMap> m_saved;
    // The saved line's count and line, and the line of each key's pref line.
    std::size_t m_savedCount = 0;
    int m_savedLine = 0;
    std::map<std::string, int, std::less<>> m_prefLines;
    std::size_t m_next = 0;
};
