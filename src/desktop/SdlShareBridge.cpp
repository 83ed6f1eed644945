#include "desktop/SdlShareBridge.h"

#include <SDL.h>

#include "engine/Log.h"

engine::ShareBridge::Outcome SdlShareBridge::Share(const std::string& /*subject*/,
                                                   const std::string& text) {
    // The clipboard holds one text; the subject would only be in the player's way when pasting.
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Log::Warning("The text could not be copied to the clipboard");
        return Outcome::Failed;
    }
    return Outcome::CopiedToClipboard;
}
