#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/Texture2D.h"

namespace engine {

// PNG encoding and decoding for Texture2D. The first row of a PNG file is the texture's row 0.
class Png final {
  public:
    Png() = delete;

    // Widest or tallest picture Decode accepts; larger ones are refused as a data fault.
    static constexpr int kMaxSide = 16384;
    // Most pixels Decode accepts in one picture.
    static constexpr std::uint64_t kMaxPixels = 1ULL << 26U;

    // An 8-bit RGBA PNG. Throws std::invalid_argument for an empty texture (PNG has no
    // 0-pixel pictures) and std::runtime_error if the encoder fails.
    static std::vector<std::uint8_t> Encode(const Texture2D& texture);
    // Any PNG colour type and bit depth, converted to RGBA8 (grey expanded, missing alpha
    // opaque, 16-bit reduced). Damaged, truncated or oversized data gives nullopt and one
    // warning; so does a chunk declaring more bytes than follow it, before any is allocated.
    static std::optional<Texture2D> Decode(std::span<const std::uint8_t> bytes);

    // Most bytes of a PNG file ReadFile takes in.
    static constexpr std::uint64_t kMaxFileBytes = std::uint64_t{256} << 20U;

    // Replaces the whole file at once (see AtomicFile), so a crash leaves either the old file or
    // the new one. Does not create folders. False if the file cannot be written: with a
    // warning, or, when reason is given, with the reason (one line naming the file) there
    // instead, for the caller to tell.
    static bool WriteFile(const std::filesystem::path& path, const Texture2D& texture,
                          std::string* reason = nullptr);
    // nullopt without a log line for a file that cannot be opened (the caller knows whether that
    // matters), that is not a regular file (a FIFO is never waited on) or is over
    // kMaxFileBytes; with a warning for a file that is not a readable PNG.
    static std::optional<Texture2D> ReadFile(const std::filesystem::path& path);
};

}  // namespace engine
