/*
 * Drives a picture component through one engine frame and recognises the outcome by texture size.
 * The fixture writes a 3x2 German picture and a 1x1 untagged one into the resource folder, while
 * the image starts with a 5x5 sprite, so the width alone tells which one is on show. The sprite is
 * only exchanged when a manager exists before the frame.
 */
#include "services/TranslatedImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "services/LocalizationFixture.h"

namespace {

using engine::SystemLanguage;
using Localization::LanguageManager;

class TranslatedImageTest : public services_test::LocalizationFixture {
  protected:
    TranslatedImageTest() {
        WriteLanguage("", "k=v");
        WriteLanguage("_de", "k=v");
        std::filesystem::create_directories(engine::Resources::Root() / "Pictures");
        WritePicture("Pictures/logo_de.png", 3, 2);
        WritePicture("Pictures/logo.png", 1, 1);
    }

    // ASSERT macros return from the enclosing function, which a constructor does not allow, so
    // this void helper holds the check. A failed write ends the helper, not the construction of
    // the fixture.
    static void WritePicture(const std::string& relative, int width, int height) {
        ASSERT_TRUE(engine::Png::WriteFile(engine::Resources::Root() / relative,
                                           engine::Texture2D(width, height)));
    }

    // The device language is set first so that it is in place when the manager is created with
    // useDeviceLanguage.
    void MakeManager(SystemLanguage device) {
        SetDeviceLanguage(device);
        LocalizationFixture::MakeManager([](LanguageManager& m) {
            m.useDeviceLanguage = true;
            m.supportedLanguages = {SystemLanguage::English, SystemLanguage::German};
        });
    }

    // file carries neither language tag nor extension: "Pictures/logo" leads to logo_de.png under
    // German.
    engine::Image& MakeImage(const std::string& file) {
        engine::Node& node = scene.CreateNode("Logo");
        auto& image = node.AddComponent<engine::Image>();
        image.sprite = std::make_shared<const engine::Sprite>(
            engine::Sprite::Create(std::make_shared<const engine::Texture2D>(5, 5)));
        node.AddComponent<TranslatedImage>().file = file;
        return image;
    }
};

TEST_F(TranslatedImageTest, ThePictureOfTheLanguageInUseGoesOnTheImage) {
    MakeManager(SystemLanguage::German);
    engine::Image& image = MakeImage("Pictures/logo");
    Frame();
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->texture->Width(), 3);
    EXPECT_EQ(image.sprite->texture->Height(), 2);
}

TEST_F(TranslatedImageTest, EnglishUsesThePictureWithoutATag) {
    MakeManager(SystemLanguage::English);
    engine::Image& image = MakeImage("Pictures/logo");
    Frame();
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.sprite->texture->Width(), 1);
}

// No banner picture exists for any language, so the starting sprite is cleared, and silently: the
// log must stay empty.
TEST_F(TranslatedImageTest, WithoutAPictureForTheLanguageTheImageShowsNone) {
    MakeManager(SystemLanguage::German);
    engine::Image& image = MakeImage("Pictures/banner");
    engine::Log::Capture log;
    Frame();
    EXPECT_EQ(image.sprite, nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(TranslatedImageTest, WithoutAManagerThePictureStays) {
    engine::Image& image = MakeImage("Pictures/logo");
    const auto before = image.sprite;
    engine::Log::Capture log;
    Frame();
    EXPECT_EQ(image.sprite, before);
    EXPECT_EQ(log.Count("NoInstance"), 1);
}

}  // namespace
