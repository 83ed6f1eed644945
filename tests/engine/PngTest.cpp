/*
 * Checks the PNG encoder, decoder and file functions against pictures built in memory, one palette
 * fixture and deliberately broken bytes. Good pictures make a round trip through Encode and
 * Decode, or WriteFile and ReadFile, and must come back exactly. Samples of other colour types are
 * encoded by libpng itself, so the decoder also meets data that Encode did not make. Broken input
 * must give an empty optional plus a message in a Log::Capture created before the call.
 */
#include "engine/Png.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Log.h"
#include "engine/TempFolder.h"
#include "support/ReadFile.h"

namespace engine {
namespace {

// Pixels lie row by row, four bytes each, so in a picture 4 wide the pixel (1, 1) starts at byte
// (1 * 4 + 1) * 4 = 20. Nothing checks the bounds: x and y must lie inside the texture.
std::vector<std::uint8_t> Rgba(const Texture2D& texture, int x, int y) {
    const auto* p = texture.Pixels().data() + (y * texture.Width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

Texture2D Sample() {
    Texture2D texture(5, 3);
    auto pixels = texture.Pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // 37 is odd, so the values modulo 256 do not repeat within the 60 bytes, and a swapped
        // channel, row or column shows. The first pixel is 11, 48, 85, 122.
        pixels[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    // Colour under zero alpha must survive: nothing premultiplies.
    texture.SetPixel(4, 2, Color(1.0F, 0.5F, 0.25F, 0.0F));
    return texture;
}

TEST(PngTest, EncodeDecodeIsExact) {
    const Texture2D texture = Sample();
    const std::vector<std::uint8_t> bytes = Png::Encode(texture);
    ASSERT_GE(bytes.size(), 8U);
    EXPECT_EQ(std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8), 0);
    const auto decoded = Png::Decode(bytes);
    ASSERT_TRUE(decoded.has_value());
    EXPECT_EQ(*decoded, texture);
}

TEST(PngTest, EmptyTextureCannotBeEncoded) {
    EXPECT_THROW(Png::Encode(Texture2D()), std::invalid_argument);
    EXPECT_THROW(Png::Encode(Texture2D(3, 0)), std::invalid_argument);
}

TEST(PngTest, PaletteFixtureWithTransparencyDecodesTopRowFirst) {
    const auto texture = Png::ReadFile(std::filesystem::path(MEADOWDASH_SOURCE_DIR) /
                                       "tests/fixtures/checker_4x2.png");
    ASSERT_TRUE(texture.has_value());
    ASSERT_EQ(texture->Width(), 4);
    ASSERT_EQ(texture->Height(), 2);
    const std::vector<std::uint8_t> red{255, 0, 0, 255};
    const std::vector<std::uint8_t> blue{0, 0, 255, 128};
    const std::vector<std::uint8_t> green{0, 255, 0, 64};
    // Indexed as [y][x]. The rows differ and green appears only at the bottom right, so a flipped
    // or mirrored picture fails.
    const std::vector<std::vector<std::uint8_t>> expected[2] = {{red, blue, red, blue},
                                                                {blue, red, blue, green}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(Rgba(*texture, x, y), expected[y][x]) << x << "," << y;
        }
    }
}

struct ColourTypeCase {
    const char* name;
    png_uint_32 format;
    std::vector<std::uint16_t> samples;  // two pixels
    std::vector<std::uint8_t> expected;  // two RGBA pixels
};

class PngColourTypeTest : public ::testing::TestWithParam<ColourTypeCase> {};

TEST_P(PngColourTypeTest, DecodesToRgba8) {
    const ColourTypeCase& c = GetParam();
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = c.format;
    std::vector<std::uint8_t> buffer;
    // Linear formats take 16-bit samples in the machine's own byte order, so Gray16's two samples
    // are copied raw into four bytes. The other formats take one byte per sample, so their values
    // must fit in 0 to 255.
    if ((c.format & PNG_FORMAT_FLAG_LINEAR) != 0U) {
        buffer.resize(c.samples.size() * 2);
        std::memcpy(buffer.data(), c.samples.data(), buffer.size());
    } else {
        buffer.assign(c.samples.begin(), c.samples.end());
    }
    std::vector<std::uint8_t> encoded(PNG_IMAGE_PNG_SIZE_MAX(image));
    // Goes in as the buffer's capacity and comes back as the length written, which the resize
    // below trims to. The zero stride means tightly packed rows.
    png_alloc_size_t size = encoded.size();
    ASSERT_NE(
        png_image_write_to_memory(&image, encoded.data(), &size, 0, buffer.data(), 0, nullptr), 0)
        << image.message;
    encoded.resize(size);

    const auto decoded = Png::Decode(encoded);
    ASSERT_TRUE(decoded.has_value());
    const auto pixels = decoded->Pixels();
    EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin(), pixels.end()), c.expected);
}

// Gray is spread over three channels and missing alpha becomes 255. Gray16 uses just the ends of
// its range, which map to 0 and 255 whatever gamma curve is applied.
INSTANTIATE_TEST_SUITE_P(
    Formats, PngColourTypeTest,
    ::testing::Values(
        ColourTypeCase{"Gray", PNG_FORMAT_GRAY, {0, 200}, {0, 0, 0, 255, 200, 200, 200, 255}},
        ColourTypeCase{
            "GrayAlpha", PNG_FORMAT_GA, {90, 30, 255, 0}, {90, 90, 90, 30, 255, 255, 255, 0}},
        ColourTypeCase{
            "Rgb", PNG_FORMAT_RGB, {1, 2, 3, 250, 251, 252}, {1, 2, 3, 255, 250, 251, 252, 255}},
        ColourTypeCase{
            "Gray16", PNG_FORMAT_LINEAR_Y, {0, 65535}, {0, 0, 0, 255, 255, 255, 255, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PngTest, GarbageAndTruncatedDataGiveNothingWithOneWarning) {
    const std::vector<std::uint8_t> valid = Png::Encode(Sample());
    // The signature is 8 bytes and the IHDR chunk 25, so 40 bytes stop 7 into the next chunk,
    // before its type is complete. Dropping 30 bytes removes the 12-byte IEND chunk and 18 bytes
    // before it.
    const std::vector<std::uint8_t> cases[] = {
        {},
        {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'},
        std::vector<std::uint8_t>(valid.begin(), valid.begin() + 8),   // signature only
        std::vector<std::uint8_t>(valid.begin(), valid.begin() + 40),  // header only
        std::vector<std::uint8_t>(valid.begin(), valid.end() - 30),    // cut in the data
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Log::Capture log;
        EXPECT_FALSE(Png::Decode(cases[i]).has_value()) << "case " << i;
        EXPECT_EQ(log.Entries().size(), 1U) << "case " << i;
        EXPECT_EQ(log.Count("PNG data could not be decoded"), 1) << "case " << i;
    }

    std::vector<std::uint8_t> corrupted = valid;
    corrupted[valid.size() / 2] ^= 0xFFU;  // bad checksum in the image data
    Log::Capture log;
    EXPECT_FALSE(Png::Decode(corrupted).has_value());
    EXPECT_EQ(log.Count("PNG data could not be decoded"), 1);
}

TEST(PngTest, OversizedHeaderIsRefusedBeforeAllocating) {
    Texture2D texture(1, 1);
    std::vector<std::uint8_t> bytes = Png::Encode(texture);
    // IHDR's width sits at offset 16; 30000 is above the side limit. Fix the chunk checksum.
    bytes[16] = 0;
    bytes[17] = 0;
    bytes[18] = 0x75;
    // The height stays 1, so the picture would need a mere 120,000 bytes and it is the width that
    // has to trigger the refusal.
    bytes[19] = 0x30;
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12,
    // stored big-endian at 29 to 32. Left stale, it could have the picture refused as damaged
    // instead of too large.
    const uLong fixed = crc32(0, bytes.data() + 12, 17);
    bytes[29] = static_cast<std::uint8_t>(fixed >> 24U);
    bytes[30] = static_cast<std::uint8_t>(fixed >> 16U);
    bytes[31] = static_cast<std::uint8_t>(fixed >> 8U);
    bytes[32] = static_cast<std::uint8_t>(fixed);
    Log::Capture log;
    EXPECT_FALSE(Png::Decode(bytes).has_value());
    EXPECT_EQ(log.Count("PNG picture is too large to decode"), 1);
}

TEST(PngTest, ChunkLongerThanTheDataIsRefusedBeforeLibpngSizesItsBuffer) {
    // Found by fuzzing: the chunk after the two sRGB ones declares 1.3 GB, which libpng
    // allocated before reading.
    const std::vector<std::uint8_t> found = {
        0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
        0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x00, 0x00, 0x00, 0x00, 0xb8,
        0x1f, 0x39, 0xc6, 0x00, 0x00, 0x00, 0x01, 0x73, 0x52, 0x47, 0x42, 0x00, 0x00, 0x00, 0x01,
        0x73, 0x52, 0x47, 0x42, 0x00, 0x7a, 0x54, 0x58, 0x74, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44,
        0x41, 0x54, 0xc8, 0x99, 0x63, 0x64, 0x02, 0x49, 0x45, 0x89, 0x4e, 0xe8, 0x4e, 0x44};
    // A whole picture whose last chunk header, with nothing after it, declares 2 GB.
    std::vector<std::uint8_t> lastHeader = Png::Encode(Texture2D(1, 1));
    // 0x7fffffff is the largest length PNG allows a chunk, so it is valid in itself and has to be
    // checked against the data that is left.
    const std::uint8_t huge[] = {0x7f, 0xff, 0xff, 0xff, 't', 'E', 'X', 't'};
    // IEND takes the last 12 bytes. The header goes in ahead of it and the resize then cuts IEND
    // off, so the data ends right after the eight header bytes.
    lastHeader.insert(lastHeader.end() - 12, std::begin(huge), std::end(huge));
    lastHeader.resize(lastHeader.size() - 12);
    for (const std::vector<std::uint8_t>& bytes : {found, lastHeader}) {
        Log::Capture log;
        EXPECT_FALSE(Png::Decode(bytes).has_value());
        EXPECT_EQ(log.Count("a chunk runs past the end of the data"), 1);
    }
}

TEST(PngTest, FilesRoundTripAndMissingFilesGiveNothingQuietly) {
    const engine_test::TempFolder folder;
    const Texture2D texture = Sample();
    ASSERT_TRUE(Png::WriteFile(folder / "pic.png", texture));
    EXPECT_EQ(testing_support::ReadFileBytes(folder / "pic.png"), Png::Encode(texture));
    EXPECT_FALSE(std::filesystem::exists(folder / "pic.png.tmp"));
    EXPECT_EQ(Png::ReadFile(folder / "pic.png"), texture);

    // Replacing an existing file.
    Texture2D other(1, 1);
    ASSERT_TRUE(Png::WriteFile(folder / "pic.png", other));
    EXPECT_EQ(Png::ReadFile(folder / "pic.png"), other);

    // The missing file must be checked first, while this log is still empty, because the failed
    // write adds a message.
    Log::Capture log;
    EXPECT_FALSE(Png::ReadFile(folder / "missing.png").has_value());
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_FALSE(Png::WriteFile(folder / "no-such-folder" / "pic.png", texture));
    EXPECT_EQ(log.Count("PNG file could not be written"), 1);
}

// The screenshot path: a link planted at the old fixed temporary name must not be written
// through.
TEST(PngTest, WriteFileLeavesALinkAtTheTemporaryNameAlone) {
    const engine_test::TempFolder folder;
    std::ofstream(folder / "victim.txt") << "precious";
    std::filesystem::create_symlink(folder / "victim.txt", folder / "pic.png.tmp");
    const Texture2D texture = Sample();
    ASSERT_TRUE(Png::WriteFile(folder / "pic.png", texture));
    EXPECT_EQ(Png::ReadFile(folder / "pic.png"), texture);
    EXPECT_EQ(testing_support::ReadFileBytes(folder / "victim.txt"),
              (std::vector<std::uint8_t>{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "pic.png.tmp"));
}

}  // namespace
}  // namespace engine
