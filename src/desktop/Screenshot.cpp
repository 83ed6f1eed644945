/*
 * Reads the drawn pixels back from the renderer and encodes them as a PNG; a failed read and a
 * failed write end in the same message and result.
 */
#include "desktop/Screenshot.h"

#include <cstdio>
#include <optional>

#include "desktop/SdlRenderer.h"
#include "engine/Png.h"

bool Screenshot::Write(const SdlRenderer& renderer, const std::string& file, int width,
                       int height) {
    const std::optional<engine::Texture2D> pixels = renderer.ReadPixels(width, height);
    if (!pixels || !engine::Png::WriteFile(file, *pixels)) {
        std::fprintf(stderr, "meadowdash: could not write the screenshot '%s'\n", file.c_str());
        return false;
    }
    return true;
}
