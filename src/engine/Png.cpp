#include "engine/Png.h"

#include <png.h>

#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "engine/RegularFile.h"

namespace engine {

namespace {

void WarnUndecodable(const png_image& image) {
    Log::Warning(std::string("PNG data could not be decoded: ") + image.message);
}

std::uint32_t ReadBigEndian32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return (std::uint32_t{bytes[at]} << 24U) | (std::uint32_t{bytes[at + 1]} << 16U) |
           (std::uint32_t{bytes[at + 2]} << 8U) | std::uint32_t{bytes[at + 3]};
}

// libpng allocates a chunk's buffer from the length the chunk declares before reading it, so a
// few bytes declaring a chunk of a gigabyte would cost a gigabyte. A chunk that runs past the end
// of the data is damaged whatever it declares, so it is refused first. Data that is not a PNG is
// left to libpng, which says so.
bool ChunksFit(std::span<const std::uint8_t> bytes) {
    constexpr std::size_t kSignatureSize = 8;
    // Length and type before the chunk's data, checksum after it.
    constexpr std::size_t kHeaderSize = 8;
    constexpr std::size_t kFrameSize = kHeaderSize + 4;
    if (bytes.size() < kSignatureSize || png_sig_cmp(bytes.data(), 0, kSignatureSize) != 0) {
        return true;
    }
    std::size_t at = kSignatureSize;
    while (bytes.size() - at >= kHeaderSize) {
        const std::uint32_t length = ReadBigEndian32(bytes, at);
        if (bytes.size() - at < kFrameSize || length > bytes.size() - at - kFrameSize) {
            return false;
        }
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) {
            break;
        }
        at += kFrameSize + length;
    }
    return true;
}

}  // namespace

std::vector<std::uint8_t> Png::Encode(const Texture2D& texture) {
    if (texture.Empty()) {
        throw std::invalid_argument("An empty texture cannot be encoded as PNG");
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(texture.Width());
    image.height = static_cast<png_uint_32>(texture.Height());
    image.format = PNG_FORMAT_RGBA;

    // The worst-case bound lets one compression pass suffice.
    std::vector<std::uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = out.size();
    const int ok = png_image_write_to_memory(&image, out.data(), &size, 0, texture.Pixels().data(),
                                             0, nullptr);
    png_image_free(&image);
    if (ok == 0) {
        throw std::runtime_error(std::string("PNG encoding failed: ") + image.message);
    }
    out.resize(size);
    return out;
}

std::optional<Texture2D> Png::Decode(std::span<const std::uint8_t> bytes) {
    if (!ChunksFit(bytes)) {
        Log::Warning("PNG data could not be decoded: a chunk runs past the end of the data");
        return std::nullopt;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    // libpng reports its own faults through image.message and recovers internally; begin_read
    // frees the image on failure.
    if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) {
        WarnUndecodable(image);
        return std::nullopt;
    }
    if (image.width > static_cast<png_uint_32>(kMaxSide) ||
        image.height > static_cast<png_uint_32>(kMaxSide) ||
        static_cast<std::uint64_t>(image.width) * image.height > kMaxPixels) {
        png_image_free(&image);
        Log::Warning("PNG picture is too large to decode");
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    Texture2D texture(static_cast<int>(image.width), static_cast<int>(image.height));
    if (png_image_finish_read(&image, nullptr, texture.Pixels().data(), 0, nullptr) == 0) {
        WarnUndecodable(image);
        png_image_free(&image);
        return std::nullopt;
    }
    png_image_free(&image);
    return texture;
}

bool Png::WriteFile(const std::filesystem::path& path, const Texture2D& texture,
                    std::string* reason) {
    const std::vector<std::uint8_t> bytes = Encode(texture);
    try {
        AtomicFile::Write(path, std::as_bytes(std::span(bytes)));
    } catch (const std::runtime_error& error) {
        if (reason != nullptr) {
            *reason = error.what();
        } else {
            Log::Warning("PNG file could not be written: " + path.string());
        }
        return false;
    }
    return true;
}

std::optional<Texture2D> Png::ReadFile(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = RegularFile::Read(path, kMaxFileBytes);
    if (!bytes) {
        return std::nullopt;
    }
    return Decode(std::span(reinterpret_cast<const std::uint8_t*>(  // NOLINT(*-reinterpret-cast)
                                bytes->data()),
                            bytes->size()));
}

}  // namespace engine
