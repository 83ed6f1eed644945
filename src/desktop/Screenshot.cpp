/*
 * Reads the renderer's frame back and hands it to the PNG writer, reporting either failure alike.
 */
#include "desktop/Screenshot.h"

#include <cstdio>
#include <optional>
#include <string>

#include "desktop/SdlRenderer.h"
#include "engine/Png.h"

bool Screenshot::Write(const SdlRenderer& renderer, const std::string& file, int width,
                       int height) {
    const std::optional<engine::Texture2D> pixels = renderer.ReadPixels(width, height);
    // Preset for a failed read-back, where the || skips WriteFile and the message would otherwise
    // be empty.
    std::string reason = "the frame could not be read back for " + file;
    if (!pixels || !engine::Png::WriteFile(file, *pixels, &reason)) {
        std::fprintf(stderr, "meadowdash: the screenshot was not written: %s\n", reason.c_str());
        return false;
    }
    return true;
}
