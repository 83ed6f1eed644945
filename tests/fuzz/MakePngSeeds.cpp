// Writes the PNG fuzz seeds into the folder named on the command line: small pictures in every
// colour type and bit depth libpng's writer offers, so that fuzzing starts from each decoding
// path rather than from RGBA alone.
#include <png.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Png.h"
#include "engine/Texture2D.h"

namespace {

struct Seed {
    const char* name;
    std::uint32_t format;
    int width;
    int height;
};

// Odd sizes so that rows of low bit depths end inside a byte.
constexpr std::array<Seed, 7> kSeeds{{
    {"gray.png", PNG_FORMAT_GRAY, 3, 2},
    {"gray_alpha.png", PNG_FORMAT_GA, 2, 3},
    {"rgb.png", PNG_FORMAT_RGB, 5, 1},
    {"gray16.png", PNG_FORMAT_LINEAR_Y, 3, 3},
    {"rgba16.png", PNG_FORMAT_LINEAR_RGB_ALPHA, 2, 2},
    {"palette.png", PNG_FORMAT_RGB_COLORMAP, 7, 2},
    {"palette_alpha.png", PNG_FORMAT_RGBA_COLORMAP, 3, 5},
}};

bool Save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A picture of the seed's format with a few distinct pixels, written by libpng.
std::vector<std::uint8_t> Write(const Seed& seed) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(seed.width);
    image.height = static_cast<png_uint_32>(seed.height);
    image.format = seed.format;
    // Three RGBA colours make a palette of two bits per pixel.
    std::array<std::uint8_t, 12> colormap{255, 0, 0, 255, 0, 128, 0, 64, 10, 20, 250, 0};
    image.colormap_entries = 3;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = (image.format & PNG_FORMAT_FLAG_COLORMAP) != 0
                        ? static_cast<std::uint8_t>(i % 3)
                        : static_cast<std::uint8_t>(i * 53 + 7);
    }
    std::vector<std::uint8_t> out(PNG_IMAGE_PNG_SIZE_MAX(image));
    png_alloc_size_t size = out.size();
    const int ok =
        png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, colormap.data());
    png_image_free(&image);
    out.resize(ok != 0 ? size : 0);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_png_seeds FOLDER\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    engine::Texture2D texture(4, 3);
    for (std::size_t i = 0; i < texture.Pixels().size(); ++i) {
        texture.Pixels()[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    bool ok = Save(folder / "rgba.png", engine::Png::Encode(texture));
    for (const Seed& seed : kSeeds) {
        const std::vector<std::uint8_t> bytes = Write(seed);
        ok = !bytes.empty() && Save(folder / seed.name, bytes) && ok;
    }
    if (!ok) {
        std::fprintf(stderr, "fuzz_png_seeds: could not write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
