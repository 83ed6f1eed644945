#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Image.h"
#include "engine/Ref.h"

// Puts a picture chosen by language on the image widget of its node when it starts: the
// picture resource file + the registered LanguageManager's tag. Without such a resource the
// widget shows no picture.
class TranslatedImage : public engine::Component {
  public:
    // Scene settings
    // Resource path of the picture without the language tag.
    std::string file;

  protected:
    void Awake() override;
    // Throws what LanguageTagInUse throws.
    void Start() override;
    // The tag of the table the picture follows: the registered LanguageManager's (throws
    // Localization::Exceptions::NoInstance without one) unless a subclass reads another table.
    virtual std::string LanguageTagInUse() const;

  private:
    // The node's own image widget, taken when the component is created.
    engine::Ref<engine::Image> image;
};
