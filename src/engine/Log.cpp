/*
 * Passes each entry to the captures alive and, if none of them is quiet, to standard error when
 * its level is high enough. Info, Warning and Error all go through Write. Captures enter
 * themselves in a shared list for as long as they live.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// Built on first use, which a capture's constructor also makes, so the list outlives even a static
// capture.
std::vector<Log::Capture*>& Captures() {
    static std::vector<Log::Capture*> captures;
    return captures;
}

// A player's run shows what went wrong, not the routine chatter of loading.
LogLevel g_printLevel = LogLevel::Warning;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

Log::Capture::Capture(bool quiet) : m_quiet(quiet) {
    Captures().push_back(this);
}

Log::Capture::~Capture() {
    auto& captures = Captures();
    // Removed by address, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Compares the whole text as Write folded it, so a text with a line break in it finds nothing.
bool Log::Capture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.level == level && e.text == text; });
}

int Log::Capture::Count(std::string_view needle) const {
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
        return e.text.find(needle) != std::string::npos;
    }));
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}

void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}

void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    std::string line(text);
    // Characters are replaced one by one, so a carriage return with a line feed becomes two
    // spaces.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    bool quiet = false;
    for (Capture* capture : Captures()) {
        capture->m_entries.push_back({level, line});
        quiet = quiet || capture->m_quiet;
    }
    // Relies on LogLevel being declared in rising order of severity.
    if (!quiet && level >= g_printLevel) {
        std::fprintf(stderr, "[%s] %s\n", Prefix(level), line.c_str());
    }
}

void Log::SetPrintLevel(LogLevel level) {
    g_printLevel = level;
}

LogLevel Log::PrintLevel() {
    return g_printLevel;
}

}  // namespace engine
