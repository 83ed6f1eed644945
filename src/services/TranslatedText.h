#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Text.h"
#include "services/TextFormatting.h"

namespace Localization {

// Puts the translation of a fixed key on the text widget of its node: when it first becomes
// active with its key set and its table loaded (so that a screen opened in the middle of a
// frame is drawn translated, not with the widget's placeholder), else when it starts; and again
// every later time it becomes active (so a language switch shows on the next activation).
// Needs a registered LanguageManager by its start.
class TranslatedText : public engine::Component {
  public:
    // Scene settings
    std::string key;
    TextFormatting format = TextFormatting::Unchanged;
    // True: keep the widget's own font. False: put LanguageManager::GetFont() on it.
    bool useTextFont = false;

    // Writes the current translation into the widget: the font first (unless useTextFont),
    // then the text in format's letter case; SentenceCase leaves the widget's text alone when
    // the translation is empty. Throws what LanguageManager::Get throws, leaving the text as
    // it was. A node without a text widget is a scene fault: logged, nothing written.
    void UpdateText();

  protected:
    void OnEnable() override;
    void Start() override;
    // Runs on the translation before the change of letter case.
    virtual std::string ApplyReplacements(std::string translation) const { return translation; }
    // The table the text reads from: the translation of key and the font to put on the widget
    // (LanguageManager's, and their errors, unless a subclass reads another table).
    virtual std::string Translation(const std::string& translationKey) const;
    virtual std::string TranslationFont() const;
    // Whether the table Translation reads from is there yet.
    virtual bool HasTable() const;

  private:
    // Takes the widget and writes the first translation.
    void FirstUpdate();

    // The node's own text widget, taken at the first update.
    engine::Ref<engine::Text> text;
    // True until the first update has been done.
    bool skipEnable = true;
};

}  // namespace Localization
