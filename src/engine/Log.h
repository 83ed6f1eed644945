#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine's log: one line per entry on standard error, prefixed with its level, for entries
// at or above the print level (Warning unless set). Line breaks inside a message are folded to
// spaces so every entry stays one line.
class Log final {
  public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    // While alive, collects every entry whatever the print level; nested captures each see all
    // entries. With quiet set, entries are not printed while this capture (or any quiet one) is
    // alive.
    class Capture final {
      public:
        explicit Capture(bool quiet = true);
        ~Capture();
        Capture(const Capture&) = delete;
        Capture& operator=(const Capture&) = delete;

        const std::vector<Entry>& Entries() const { return m_entries; }
        bool Contains(LogLevel level, std::string_view text) const;
        // Entries whose text contains needle.
        int Count(std::string_view needle) const;
        void Clear() { m_entries.clear(); }

      private:
        friend class Log;
        std::vector<Entry> m_entries;
        bool m_quiet;
    };

    Log() = delete;

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Entries below level are kept from standard error (captures still see them).
    static void SetPrintLevel(LogLevel level);
    static LogLevel PrintLevel();
};

}  // namespace engine
