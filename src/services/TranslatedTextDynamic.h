#pragma once

#include <string>
#include <vector>

#include "services/TranslatedText.h"

namespace Localization {

// A TranslatedText whose translation has placeholders replaced by fixed values before the
// change of letter case: every occurrence of toReplace[i] becomes valuesToReplaceWith[i], for
// i in order, each replacement working on the result of the one before.
class TranslatedTextDynamic final : public TranslatedText {
  public:
    // Scene settings
    // Paired by index with valuesToReplaceWith. An empty entry, or one without a value, is a
    // scene fault: it is logged and skipped.
    std::vector<std::string> toReplace;
    std::vector<std::string> valuesToReplaceWith;

  protected:
    std::string ApplyReplacements(std::string translation) const override;
};

}  // namespace Localization
