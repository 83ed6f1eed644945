/*
 * Turns the text of a language file into a table in one pass. Parse cuts out one line at a time,
 * drops those that are no entry, splits the rest at the first "=" and passes only the value, not
 * the key, through Unescape.
 */
#include "services/LanguageFile.h"

#include <cstddef>
#include <utility>

#include "engine/Log.h"

namespace Localization {

namespace {

// A backslash before anything but "n", or at the very end, is copied as it stands. Doubling it
// does not escape it: of two backslashes and an "n", the first is kept and the rest becomes a line
// break.
std::string Unescape(std::string_view raw) {
    std::string value;
    value.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            value.push_back('\n');
            ++i;
        } else {
            value.push_back(raw[i]);
        }
    }
    return value;
}

}  // namespace

LanguageFile::Table LanguageFile::Parse(std::string_view text) {
    Table table;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(
            start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Moved on before the line is examined, so that the continue below cannot repeat the same
        // line for ever.
        start = end == std::string_view::npos ? text.size() : end + 1;
        // Only a carriage return that comes before a line feed belongs to the break.
        if (end != std::string_view::npos && line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::size_t equals = line.find('=');
        if (line.starts_with('#') || equals == std::string_view::npos) {
            continue;
        }
        std::string key(line.substr(0, equals));
        if (!table.emplace(key, Unescape(line.substr(equals + 1))).second) {
            engine::Log::Warning("LANGUAGE MANAGER: Repeated key ignored: " + key);
        }
    }
    return table;
}

}  // namespace Localization
