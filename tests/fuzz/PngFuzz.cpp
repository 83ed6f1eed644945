// PNG data: Decode turns any bytes into a picture within its limits or into nullopt, and what it
// decodes survives our own encoder unchanged.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Png.h"
#include "fuzz/FuzzCheck.h"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

std::uint32_t ReadBigEndian32(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24U) | (std::uint32_t{at[1]} << 16U) |
           (std::uint32_t{at[2]} << 8U) | std::uint32_t{at[3]};
}

// Gives every whole chunk the checksum of its type and data.
void FixChecksums(std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kSignatureSize = 8;
    constexpr std::size_t kFrameSize = 12;
    std::size_t at = kSignatureSize;
    while (size >= at + kFrameSize) {
        const std::uint32_t length = ReadBigEndian32(data + at);
        if (length > size - at - kFrameSize) {
            return;
        }
        const auto crc = static_cast<std::uint32_t>(crc32(0, data + at + 4, length + 4));
        std::uint8_t* out = data + at + 8 + length;
        out[0] = static_cast<std::uint8_t>(crc >> 24U);
        out[1] = static_cast<std::uint8_t>(crc >> 16U);
        out[2] = static_cast<std::uint8_t>(crc >> 8U);
        out[3] = static_cast<std::uint8_t>(crc);
        at += kFrameSize + length;
    }
}

// Written so that the optimiser keeps every SeenHeader.
volatile int lastHeaderSeen = 0;

template <int kHeader>
[[gnu::noinline]] void SeenHeader() {
    lastHeaderSeen = kHeader;
}

template <int... kHeaders>
void MarkHeader(int header, std::integer_sequence<int, kHeaders...> /*headers*/) {
    ((header == kHeaders ? SeenHeader<kHeaders>() : void()), ...);
}

// Colour type x 32 + bit depth, for every pair a PNG may have.
using ValidHeaders =
    std::integer_sequence<int, 1, 2, 4, 8, 16, 72, 80, 97, 98, 100, 104, 136, 144, 200, 208>;

// libpng is not instrumented, so coverage cannot tell a palette picture from a grey one; a
// function per colour type and bit depth makes each a feature of its own, so that the fuzzer
// keeps an input of each.
void MarkHeader(const std::uint8_t* data, std::size_t size) {
    // IHDR's bit depth and colour type follow the signature, its length and type, the width and
    // the height.
    constexpr std::size_t kDepthAt = 24;
    if (size > kDepthAt + 1) {
        MarkHeader(data[kDepthAt + 1] * 32 + data[kDepthAt], ValidHeaders{});
    }
}

}  // namespace

// libpng refuses a chunk whose checksum does not match, and nearly every mutation breaks one, so
// most mutants get their checksums fixed to reach the decoding behind them. libpng is not
// instrumented, so coverage cannot lead the fuzzer there. One in eight keeps its broken checksums.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    const std::size_t mutated = LLVMFuzzerMutate(data, size, maxSize);
    if (seed % 8 != 0) {
        FixChecksums(data, mutated);
    }
    return mutated;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const engine::Log::Capture quiet;
    MarkHeader(data, size);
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
