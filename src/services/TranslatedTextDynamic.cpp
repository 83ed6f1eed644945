/*
 * Fills the placeholders of a translation one pair after another, passing over pairs that cannot
 * be applied.
 */
#include "services/TranslatedTextDynamic.h"

#include <cstddef>

#include "common/MeadowdashUtils.h"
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
        // A later placeholder also matches inside a value already put in: with placeholders A, B
        // and values B, x, the text "A" ends as "x".
        translation = MeadowdashUtils::ReplaceAll(translation, placeholder, valuesToReplaceWith[i]);
    }
    return translation;
}

}  // namespace Localization
