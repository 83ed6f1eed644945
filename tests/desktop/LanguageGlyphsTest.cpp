/*
 * Decodes the UTF-8 of each language file by hand into code points and asks SDL_ttf whether the
 * regular and the bold DejaVu face each have a glyph for them. TTF_Init comes before a font is
 * opened, and each font is closed before TTF_Quit.
 */
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

const std::filesystem::path kLanguages =
    std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data" / "Languages";
const std::filesystem::path kFonts = "/usr/share/fonts/truetype/dejavu";

// Every character of every shipped language file must be drawable by the fonts that the front
// end offers for texts; a missing glyph shows as an empty box.
TEST(LanguageGlyphsTest, TheFontsDrawEveryCharacterOfTheLanguageFiles) {
    if (!std::filesystem::exists(kFonts / "DejaVuSans.ttf")) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    for (const char* fontName : {"DejaVuSans", "DejaVuSans-Bold"}) {
        TTF_Font* font = TTF_OpenFont((kFonts / (std::string(fontName) + ".ttf")).c_str(), 16);
        ASSERT_NE(font, nullptr) << TTF_GetError();
        for (const auto& entry : std::filesystem::directory_iterator(kLanguages)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
            std::size_t i = 0;
            while (i < text.size()) {
                const auto lead = static_cast<unsigned char>(text[i]);
                // The lead byte tells how long the sequence is, and the mask below strips its
                // length bits. For é, bytes C3 A9, the length is 2 and the mask 0x1F leaves 3;
                // then (3 << 6) | 0x29 gives U+00E9.
                const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
                Uint32 cp = length == 1 ? lead : lead & (0x7FU >> length);
                // The second bound keeps a sequence cut off at the end of the file from reading
                // past the text.
                for (std::size_t k = 1; k < length && i + k < text.size(); ++k) {
                    cp = (cp << 6U) | (static_cast<unsigned char>(text[i + k]) & 0x3FU);
                }
                i += length;
                // Control characters such as line breaks have no glyph to draw.
                if (cp >= 0x20) {
                    EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp) != 0)
                        << fontName << " lacks U+" << std::hex << cp << " of "
                        << entry.path().filename();
                }
            }
        }
        TTF_CloseFont(font);
    }
    TTF_Quit();
}

}  // namespace
