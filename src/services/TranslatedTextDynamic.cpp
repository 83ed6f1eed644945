#include "services/TranslatedTextDynamic.h"

#include <cstddef>

#include "engine/Log.h"
#include "engine/Node.h"

namespace Localization {

std::string TranslatedTextDynamic::ApplyReplacements(std::string translation) const {
    for (std::size_t i = 0; i < toReplace.size(); ++i) {
        const std::string& placeholder = toReplace[i];
        // An empty placeholder matches everywhere and would never finish.
        if (placeholder.empty() || i >= valuesToReplaceWith.size()) {
            engine::Log::Warning("TRANSLATED TEXT: Placeholder without a value skipped on node '" +
                                 GetNode().Name() + "'");
            continue;
        }
        const std::string& value = valuesToReplaceWith[i];
        std::string result;
        result.reserve(translation.size());
        std::size_t from = 0;
        for (std::size_t at = translation.find(placeholder); at != std::string::npos;
             at = translation.find(placeholder, from)) {
            result.append(translation, from, at - from).append(value);
            from = at + placeholder.size();
        }
        result.append(translation, from);
        translation = std::move(result);
    }
    return translation;
}

}  // namespace Localization
