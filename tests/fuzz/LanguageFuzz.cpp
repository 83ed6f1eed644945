// Language files: Parse takes any bytes without throwing, and every entry it keeps is one that
// a line of the file can spell.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "fuzz/FuzzCheck.h"
#include "services/LanguageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Log::Capture quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Localization::LanguageFile::Table table = Localization::LanguageFile::Parse(text);
    for (const auto& [key, value] : table) {
        FuzzCheck(key.find('\n') == std::string_view::npos, "a key within one line");
        FuzzCheck(key.find('=') == std::string_view::npos, "a key ends at the first '='");
        FuzzCheck(!key.starts_with('#'), "comment lines give no entry");
        FuzzCheck(value.find("\\n") == std::string_view::npos, "every \\n pair unescaped");
        FuzzCheck(key.size() + value.size() < size, "an entry no longer than its line");
    }
    return 0;
}
