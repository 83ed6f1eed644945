#include "engine/Png.h"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/AtomicFile.h"
#include "engine/Log.h"

namespace engine {

namespace {

void WarnUndecodable(const png_image& image) {
    Log::Warning(std::string("PNG data could not be decoded: ") + image.message);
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

bool Png::WriteFile(const std::filesystem::path& path, const Texture2D& texture) {
    const std::vector<std::uint8_t> bytes = Encode(texture);
    try {
        AtomicFile::Write(path, std::as_bytes(std::span(bytes)));
    } catch (const std::runtime_error&) {
        Log::Warning("PNG file could not be written: " + path.string());
        return false;
    }
    return true;
}

std::optional<Texture2D> Png::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return Decode(bytes);
}

}  // namespace engine
