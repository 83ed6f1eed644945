// PNG data: Decode turns any bytes into a picture within its limits or into nullopt, and what it
// decodes survives our own encoder unchanged.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/Log.h"
#include "engine/Png.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Log::Capture quiet;
    const std::optional<engine::Texture2D> texture = engine::Png::Decode(std::span(data, size));
    if (!texture) {
        return 0;
    }
    const auto width = static_cast<std::uint64_t>(texture->Width());
    const auto height = static_cast<std::uint64_t>(texture->Height());
    FuzzCheck(!texture->Empty(), "a decoded picture has pixels");
    FuzzCheck(width <= engine::Png::kMaxSide && height <= engine::Png::kMaxSide &&
                  width * height <= engine::Png::kMaxPixels,
              "a decoded picture within the limits");
    FuzzCheck(texture->Pixels().size() == width * height * engine::Texture2D::kBytesPerPixel,
              "four bytes per pixel");
    const std::vector<std::uint8_t> encoded = engine::Png::Encode(*texture);
    FuzzCheck(engine::Png::Decode(encoded) == texture, "a decoded picture encodes losslessly");
    return 0;
}
