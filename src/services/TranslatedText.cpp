#include "services/TranslatedText.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "services/LanguageManager.h"
#include "services/TextCasing.h"

namespace Localization {

void TranslatedText::OnEnable() {
    if (!skipEnable) {
        UpdateText();
        return;
    }
    // A component added in code is enabled before its settings are written, and one made with
    // the scene may be enabled before the table's manager: Start writes those. A node switched
    // on later (a screen opened by a press) starts only at the next frame, after this one is
    // drawn, so it is written now.
    if (!key.empty() && HasTable() && GetComponent<engine::Text>() != nullptr) {
        FirstUpdate();
    }
}

void TranslatedText::Start() {
    if (skipEnable) {
        FirstUpdate();
    }
}

void TranslatedText::FirstUpdate() {
    text = GetComponent<engine::Text>();
    // Cleared first so that a key missing now is tried again at the next activation.
    skipEnable = false;
    UpdateText();
}

bool TranslatedText::HasTable() const {
    return LanguageManager::Instance() != nullptr;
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
