#include "services/TranslatedText.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "services/LanguageManager.h"
#include "services/TextCasing.h"

namespace Localization {

void TranslatedText::OnEnable() {
    // The first activation comes before Start, which does the first update itself.
    if (!skipEnable) {
        UpdateText();
    }
}

void TranslatedText::Start() {
    text = GetComponent<engine::Text>();
    // Cleared first so that a key missing now is tried again at the next activation.
    skipEnable = false;
    UpdateText();
}

std::string TranslatedText::Translation(const std::string& translationKey) const {
    return LanguageManager::Get(translationKey);
}

std::string TranslatedText::TranslationFont() const {
    return LanguageManager::GetFont();
}

void TranslatedText::UpdateText() {
    engine::Text* widget = text.Get();
    if (widget == nullptr) {
        engine::Log::Error("TRANSLATED TEXT: No text widget on node '" + GetNode().Name() + "'");
        return;
    }
    if (!useTextFont) {
        widget->font = TranslationFont();
    }
    const std::string s = ApplyReplacements(Translation(key));
    // An empty translation leaves a sentence-case widget's text as it was.
    if (s.empty() && format == TextFormatting::SentenceCase) {
        return;
    }
    widget->text = TextCasing::Apply(format, s);
}

}  // namespace Localization
