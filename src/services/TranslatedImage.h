#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"

// Puts a picture chosen by language on the image widget of its node when it starts: the
// picture resource file + the registered LanguageManager's tag. Without such a resource the
// widget shows no picture.
class TranslatedImage final : public engine::Component {
  public:
    // Scene settings
    // Resource path of the picture without the language tag.
    std::string file;

  protected:
    void Awake() override;
    // Throws Localization::Exceptions::NoInstance without a registered LanguageManager.
    void Start() override;

  private:
    // The node's own image widget, taken when the component is created.
    engine::Ref<engine::Image> image;
};
