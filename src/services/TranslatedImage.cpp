/*
 * Builds a resource name from a path and a language tag, loads that texture and hands it to the
 * image widget as a sprite. Awake has to find the widget before Start uses it. The choice is made
 * once, in Start, so nothing here follows a later change of language.
 */
#include "services/TranslatedImage.h"

#include <memory>
#include <optional>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "services/Exceptions/NoInstance.h"
#include "services/LanguageManager.h"

void TranslatedImage::Awake() {
    image = GetComponent<engine::Image>();
}

std::string TranslatedImage::LanguageTagInUse() const {
    const Localization::LanguageManager* manager = Localization::LanguageManager::Instance();
    if (manager == nullptr) {
        throw Localization::Exceptions::NoInstance();
    }
    return manager->LanguageTag();
}

void TranslatedImage::Start() {
    // Read before the widget check, so a missing manager throws even on a node without an image
    // widget.
    const std::string tag = LanguageTagInUse();
    engine::Image* widget = image.Get();
    if (widget == nullptr) {
        engine::Log::Error("TRANSLATED IMAGE: No image widget on node '" + GetNode().Name() + "'");
        return;
    }
    // Joined without a separator: "flag_" and "en" give "flag_en".
    const std::string name = file + tag;
    std::optional<engine::Texture2D> picture = engine::Resources::LoadTexture(name);
    if (!picture) {
        widget->sprite = nullptr;
        return;
    }
    widget->sprite = std::make_shared<const engine::Sprite>(
        engine::Sprite::Create(std::make_shared<const engine::Texture2D>(std::move(*picture)),
                               {0.5F, 0.5F}, 100.0F, name));
}
