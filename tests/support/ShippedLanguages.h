#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

// The tags of the shipped language files, the debugging one among them: "" for values.txt,
// "_de" for values_de.txt.
inline std::vector<std::string> ShippedLanguageTags() {
    std::vector<std::string> tags;
    const auto folder = std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data" / "Languages";
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("values") && name.ends_with(".txt")) {
            tags.push_back(name.substr(6, name.size() - 10));
        }
    }
    return tags;
}

}  // namespace testing_support
