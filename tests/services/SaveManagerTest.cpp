/*
 * Checks how values are laid out in the key store and how pictures are kept as PNG files under the
 * data folder. Most number and date tests write through SaveManager and read the raw key through
 * Store(), or plant a raw key and load it, so the stored form is fixed as well as the round trip.
 * Integers are shifted by 1294871 and floats by 37.5, and a date is six shifted integers whose
 * year key decides whether it was ever saved. Picture loads report failure as an empty optional
 * plus a log line, so a Log::Capture has to be alive before the call it observes. The last tests
 * feed ReadFully from in-memory streams and need no store.
 */
#include "services/SaveManager.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <climits>
#include <cmath>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/PlantedFifo.h"
#include "engine/Png.h"
#include "services/SavedDataFixture.h"
#include "support/ReadFile.h"

namespace {

using namespace std::chrono;
using engine::LogLevel;
using services_test::SavedDataFixture;

class SaveManagerTest : public SavedDataFixture {};

// ---- numbers -------------------------------------------------------------------------------

struct IntCase {
    // The value is what callers see and raw is what the store holds, which is value + 1294871
    // wrapped to 32 bits.
    int value;
    int raw;
};

class SaveManagerIntTest : public SaveManagerTest, public ::testing::WithParamInterface<IntCase> {};

// The raw values are literal on purpose: a changed offset would shift every number players have
// stored, and must fail here.
TEST_P(SaveManagerIntTest, StoresTheShiftedValueAndReadsThePlainOne) {
    SaveManager::SaveInt("k", GetParam().value);
    // The fallback 12345 matches no expected raw value, so a key that was never written fails the
    // check. A fallback of 0 would hide that for the case whose raw value is 0.
    EXPECT_EQ(Store().GetInt("k", 12345), GetParam().raw);
    EXPECT_EQ(SaveManager::LoadInt("k"), GetParam().value);
}

// INT_MAX + 1294871 is 2148778518, which wraps by 2^32 to -2146188778, and loading has to wrap
// back the same way. INT_MIN + 1294871 is -2146188777 and still fits.
INSTANTIATE_TEST_SUITE_P(Values, SaveManagerIntTest,
                         ::testing::Values(IntCase{0, 1294871}, IntCase{5, 1294876},
                                           IntCase{-1294871, 0}, IntCase{-7, 1294864},
                                           // The shift wraps around the ends of the range.
                                           IntCase{INT_MAX, -2146188778},
                                           IntCase{INT_MIN, -2146188777}),
                         [](const ::testing::TestParamInfo<IntCase>& info) {
                             // Widened before negating, because -INT_MIN does not fit in an int.
                             // The sign is spelt "Minus" since test names cannot contain a dash.
                             const long long value = info.param.value;
                             return (value < 0 ? "Minus" : "") +
                                    std::to_string(value < 0 ? -value : value);
                         });

TEST_F(SaveManagerTest, MissingNumberKeysAreCreatedAsAStoredZero) {
    // Loading has a side effect here: the missing key is written as a shifted zero, so it exists
    // afterwards with raw value 1294871, or 37.5 for a float.
    EXPECT_EQ(SaveManager::LoadInt("i"), 0);
    ASSERT_TRUE(Store().HasKey("i"));
    EXPECT_EQ(Store().GetInt("i"), 1294871);

    EXPECT_EQ(SaveManager::LoadFloat("f"), 0.0F);
    ASSERT_TRUE(Store().HasKey("f"));
    EXPECT_EQ(Store().GetFloat("f"), 37.5F);
}

TEST_F(SaveManagerTest, AKeyOfAnotherKindReadsAsZeroAndIsKept) {
    Store().SetString("text", "hello");
    Store().SetFloat("real", 2.0F);
    Store().SetInt("int", 3);
    // Creating a zero applies to absent keys only. A key that holds another kind also reads as 0,
    // but writing the zero back would destroy its content, which the last three checks rule out.
    EXPECT_EQ(SaveManager::LoadInt("text"), 0);
    EXPECT_EQ(SaveManager::LoadInt("real"), 0);
    EXPECT_EQ(SaveManager::LoadFloat("int"), 0.0F);
    EXPECT_EQ(Store().GetString("text"), "hello");
    EXPECT_EQ(Store().GetFloat("real"), 2.0F);
    EXPECT_EQ(Store().GetInt("int"), 3);
}

TEST_F(SaveManagerTest, ModifyIntAddsToAMissingKeyAndStopsAtTheRangeEnds) {
    SaveManager::ModifyInt("k", 5);
    EXPECT_EQ(SaveManager::LoadInt("k"), 5);
    SaveManager::ModifyInt("k", -8);
    EXPECT_EQ(SaveManager::LoadInt("k"), -3);

    // The sum is clamped, unlike the wrapping shift used for storage: INT_MAX - 1 + 5 stops at
    // INT_MAX instead of turning negative.
    SaveManager::SaveInt("top", INT_MAX - 1);
    SaveManager::ModifyInt("top", 5);
    EXPECT_EQ(SaveManager::LoadInt("top"), INT_MAX);
    SaveManager::SaveInt("bottom", INT_MIN + 1);
    SaveManager::ModifyInt("bottom", -5);
    EXPECT_EQ(SaveManager::LoadInt("bottom"), INT_MIN);
}

TEST_F(SaveManagerTest, FloatsAreShiftedInSinglePrecision) {
    // 2.25, 37.5 and their sum 39.75 are all exact in binary, so this value survives the shift
    // unchanged.
    SaveManager::SaveFloat("exact", 2.25F);
    EXPECT_EQ(Store().GetFloat("exact"), 39.75F);
    EXPECT_EQ(SaveManager::LoadFloat("exact"), 2.25F);

    // 0.1 loses its low bits in the sum and comes back slightly off.
    SaveManager::SaveFloat("tenth", 0.1F);
    // Volatile forces each intermediate result into a real float, so no extra precision is carried
    // from the sum into the subtraction and the expected values match what a stored float can
    // hold.
    volatile float shifted = 0.1F + 37.5F;
    volatile float back = shifted - 37.5F;
    EXPECT_EQ(Store().GetFloat("tenth"), shifted);
    EXPECT_EQ(SaveManager::LoadFloat("tenth"), back);
    EXPECT_NE(SaveManager::LoadFloat("tenth"), 0.1F);
    // Floats between 32 and 64 lie about 3.8e-6 apart, so the rounding error of the shifted sum
    // stays below this tolerance.
    EXPECT_NEAR(SaveManager::LoadFloat("tenth"), 0.1F, 1e-5F);

    // The first call starts from a missing key, which counts as 0, so two steps of 1.5 give 3.
    SaveManager::ModifyFloat("sum", 1.5F);
    SaveManager::ModifyFloat("sum", 1.5F);
    EXPECT_EQ(SaveManager::LoadFloat("sum"), 3.0F);
}

TEST_F(SaveManagerTest, TextsAreStoredUnchangedAndMissingOnesAreNotCreated) {
    EXPECT_EQ(SaveManager::LoadString("missing"), "");
    EXPECT_FALSE(Store().HasKey("missing"));

    SaveManager::SaveString("name", "Bunny 7");
    EXPECT_EQ(Store().GetString("name"), "Bunny 7");
    EXPECT_EQ(SaveManager::LoadString("name"), "Bunny 7");
}

TEST_F(SaveManagerTest, RemoveAndResetAllDeleteKeys) {
    SaveManager::SaveInt("a", 1);
    SaveManager::SaveInt("b", 2);
    SaveManager::Remove("a");
    EXPECT_FALSE(Store().HasKey("a"));
    EXPECT_TRUE(Store().HasKey("b"));

    // Keys that other services write directly go too, so their questions come back.
    Store().SetInt("gdprconsent", 1);
    Store().SetInt("gdprfirst", 0);
    Store().SetInt("Rated", 1);
    SaveManager::ResetAll();
    for (const char* key : {"b", "gdprconsent", "gdprfirst", "Rated"}) {
        EXPECT_FALSE(Store().HasKey(key)) << key;
    }
}

// ---- dates ---------------------------------------------------------------------------------

sys_seconds Date(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    // The days count from 1970-01-01 and are negative for earlier dates, so year 1 works as well.
    // Nothing here checks the ranges of the arguments.
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s};
}

TEST_F(SaveManagerTest, SaveDateWritesSixShiftedKeysUnderTheirPrefixes) {
    SaveManager::SaveDate("last", Date(2024, 2, 29, 23, 58, 7));
    // The prefix goes in front of the caller's key, and each field passes through the integer
    // shift, so the year 2024 is stored as 1296895. The prefixes are part of the stored format:
    // changing one would leave dates that are already saved unreadable.
    const std::array<std::pair<const char*, int>, 6> expected{{
        {"asczx24684a@$last", 2024 + 1294871},
        {"FAS@$$CZ6524466a21last", 2 + 1294871},
        {"DJAGlast", 29 + 1294871},
        {"HASDF*&@$K24178BIF&last", 23 + 1294871},
        {"OLIJX(C*C*ZXCSAlast", 58 + 1294871},
        {"ZUS&*S&SA*(D&last", 7 + 1294871},
    }};
    for (const auto& [key, raw] : expected) {
        EXPECT_EQ(Store().GetInt(key, -1), raw) << key;
    }
}

TEST_F(SaveManagerTest, DatesRoundTripToTheSecond) {
    // The second date is one second after the smallest one, which is left out because it cannot be
    // told from a date never saved. Midnight on December 31st shows that zero hours, minutes and
    // seconds are valid fields.
    for (const sys_seconds date : {Date(2024, 2, 29, 23, 58, 7), Date(1, 1, 1, 0, 0, 1),
                                   Date(1999, 12, 31, 0, 0, 0), SaveManager::MAX_DATE}) {
        SaveManager::SaveDate("d", date);
        EXPECT_EQ(SaveManager::LoadDate("d"), date);
    }
}

TEST_F(SaveManagerTest, ADateNeverSavedIsTheSmallestAndCreatesOnlyTheYearKey) {
    EXPECT_EQ(SaveManager::LoadDate("never"), Date(1, 1, 1, 0, 0, 0));
    // The first load created the year key as a stored 0, so this second load finds a key and must
    // still treat year 0 as "never saved".
    EXPECT_EQ(SaveManager::LoadDate("never"), SaveManager::MIN_DATE);
    EXPECT_EQ(Store().GetInt("asczx24684a@$never", -1), 1294871);
    // Loading stops at the year, otherwise reading the other fields would have created them as
    // zeros too.
    for (const char* key : {"FAS@$$CZ6524466a21never", "DJAGnever", "HASDF*&@$K24178BIF&never",
                            "OLIJX(C*C*ZXCSAnever", "ZUS&*S&SA*(D&never"}) {
        EXPECT_FALSE(Store().HasKey(key)) << key;
    }
}

TEST_F(SaveManagerTest, DatesOutsideTheCalendarAreRefused) {
    // Year 0 would read back as "never saved".
    EXPECT_THROW(SaveManager::SaveDate("d", SaveManager::MIN_DATE - seconds{1}), std::out_of_range);
    EXPECT_THROW(SaveManager::SaveDate("d", SaveManager::MAX_DATE + seconds{1}), std::out_of_range);
    // No year key exists after two refused saves, so the range check comes before the first write
    // and a bad date cannot leave half a record behind.
    EXPECT_FALSE(Store().HasKey("asczx24684a@$d"));
}

TEST_F(SaveManagerTest, ADamagedStoredDateReadsAsTheSmallestWithAWarning) {
    // Goes through SaveInt so that the planted field carries the normal shift. The damage then
    // lies in the field's value and not in its encoding.
    const auto store = [](const char* prefix, int value) {
        SaveManager::SaveInt(std::string(prefix) + "d", value);
    };
    SaveManager::SaveDate("d", Date(2023, 2, 28, 10, 0, 0));
    store("DJAG", 30);  // February 30th
    engine::Log::Capture capture;
    EXPECT_EQ(SaveManager::LoadDate("d"), SaveManager::MIN_DATE);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "Saved date is damaged: d"));

    // Only a year, as a store cut short might hold: the other fields read 0.
    SaveManager::ResetAll();
    // Month 0 and day 0 are not calendar values, so a lone year is reported as damaged instead of
    // being completed with January 1st.
    store("asczx24684a@$", 2020);
    EXPECT_EQ(SaveManager::LoadDate("d"), SaveManager::MIN_DATE);

    SaveManager::SaveDate("d", Date(2023, 5, 1, 10, 0, 0));
    // Hours end at 23. Without a check, 24 would quietly roll over to midnight of the next day.
    store("HASDF*&@$K24178BIF&", 24);
    EXPECT_EQ(SaveManager::LoadDate("d"), SaveManager::MIN_DATE);
    // The capture has been open since the first damaged load, so this counts one warning for each
    // of the three.
    EXPECT_EQ(capture.Count("Saved date is damaged: d"), 3);
}

// ---- pictures ------------------------------------------------------------------------------

engine::Texture2D Sample(int width, int height) {
    engine::Texture2D texture(width, height);
    auto pixels = texture.Pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // The bytes run 3, 32, 61 and so on, wrapping at 256. As 29 is odd, the pattern repeats
        // only after 256 bytes, so pixels taken from the wrong place show up in a comparison.
        pixels[i] = static_cast<std::uint8_t>(i * 29 + 3);
    }
    return texture;
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before a test loads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(SaveManagerTest, APictureSavedInNewFoldersLoadsBackExactly) {
    const engine::Texture2D texture = Sample(6, 4);
    ASSERT_TRUE(SaveManager::SaveTextureToFile(texture, "shots/2024/pic.png"));
    const std::filesystem::path file = DataPath() / "shots/2024/pic.png";
    // Nothing but the PNG itself goes into the file.
    EXPECT_EQ(testing_support::ReadFileBytes(file), engine::Png::Encode(texture));
    EXPECT_TRUE(SaveManager::FileExists("shots/2024/pic.png"));

    // The caller's size is only a guess; the picture's own wins.
    const auto loaded = SaveManager::LoadTexture2D("shots/2024/pic.png", 2, 2);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(*loaded, texture);

    // Saving under an existing name replaces the picture. The 6 x 4 passed to the load is wrong
    // for the new file, and 3 x 3 must still come back.
    const engine::Texture2D other = Sample(3, 3);
    ASSERT_TRUE(SaveManager::SaveTextureToFile(other, "shots/2024/pic.png"));
    EXPECT_EQ(SaveManager::LoadTexture2D("shots/2024/pic.png", 6, 4), other);
}

TEST_F(SaveManagerTest, LoadSpriteCoversTheWholePictureFromItsBottomLeft) {
    ASSERT_TRUE(SaveManager::SaveTextureToFile(Sample(5, 3), "s.png"));
    const auto sprite = SaveManager::LoadSprite("s.png", 5, 3);
    ASSERT_TRUE(sprite.has_value());
    ASSERT_NE(sprite->texture, nullptr);
    EXPECT_EQ(*sprite->texture, Sample(5, 3));
    EXPECT_EQ(sprite->rect, engine::Rect(0.0F, 0.0F, 5.0F, 3.0F));
    EXPECT_EQ(sprite->pivot.x, 0.0F);
    EXPECT_EQ(sprite->pivot.y, 0.0F);

    const engine::Log::Capture capture;
    EXPECT_FALSE(SaveManager::LoadSprite("none.png", 5, 3).has_value());
}

TEST_F(SaveManagerTest, APackedSpriteSavesOnlyItsOwnPixels) {
    const auto atlas = std::make_shared<const engine::Texture2D>(Sample(8, 6));
    // The fractions are dropped: a 3 x 2 block from (2, 1).
    const engine::Sprite sprite =
        engine::Sprite::Create(atlas, engine::Rect(2.6F, 1.2F, 3.9F, 2.5F));
    // Position and size are cut separately: x 2.6 becomes 2 and width 3.9 becomes 3, so the copy
    // ends at column 5. Cutting the right edge, 2.6 + 3.9 = 6.5, would have ended it at 6.
    const engine::Texture2D copy = SaveManager::SpriteToTexture2D(sprite);
    ASSERT_EQ(copy.Width(), 3);
    ASSERT_EQ(copy.Height(), 2);
    EXPECT_EQ(copy.GetPixels(0, 0, 3, 2), atlas->GetPixels(2, 1, 3, 2));

    ASSERT_TRUE(SaveManager::SaveSpriteToFile(sprite, "packed.png"));
    EXPECT_EQ(SaveManager::LoadTexture2D("packed.png", 0, 0), copy);
}

TEST_F(SaveManagerTest, SpritesThatCannotBeCopiedAreRefused) {
    // A default sprite has no texture to copy from.
    EXPECT_THROW(SaveManager::SpriteToTexture2D(engine::Sprite{}), std::invalid_argument);
    engine::Sprite outside =
        engine::Sprite::Create(std::make_shared<const engine::Texture2D>(2, 2));
    // Starting at x 1 with width 2 ends at 3, one column beyond the 2-pixel texture. The rect is
    // changed after Create so that SpriteToTexture2D itself has to notice.
    outside.rect = engine::Rect(1.0F, 0.0F, 2.0F, 2.0F);
    EXPECT_THROW(SaveManager::SpriteToTexture2D(outside), std::invalid_argument);
    // Every ordered comparison with NaN is false, so a test such as "x is beyond the width" would
    // let it pass, and converting NaN to an integer is undefined behaviour.
    outside.rect = engine::Rect(NAN, 0.0F, 1.0F, 1.0F);
    EXPECT_THROW(SaveManager::SpriteToTexture2D(outside), std::invalid_argument);
    // An empty texture is a caller's mistake and throws, whereas a refused file name only makes
    // the save return false.
    EXPECT_THROW(SaveManager::SaveTextureToFile(engine::Texture2D(), "empty.png"),
                 std::invalid_argument);
}

class SaveManagerRefusedNameTest : public SaveManagerTest,
                                   public ::testing::WithParamInterface<std::string> {};

TEST_P(SaveManagerRefusedNameTest, NamesThatCouldLeaveTheDataFolderAreRefused) {
    const std::string& name = GetParam();
    // A picture just outside the data folder, where "../" names would reach.
    const std::filesystem::path outside = Temp() / "x.png";
    ASSERT_TRUE(engine::Png::WriteFile(outside, Sample(2, 2)));
    const auto before = testing_support::ReadFileBytes(outside);
    // The folder has to exist, because is_empty at the end throws for a missing path.
    std::filesystem::create_directories(DataPath());

    engine::Log::Capture capture;
    EXPECT_FALSE(SaveManager::SaveTextureToFile(Sample(3, 3), name));
    EXPECT_FALSE(SaveManager::SaveSpriteToFile(
        engine::Sprite::Create(std::make_shared<const engine::Texture2D>(Sample(3, 3))), name));
    EXPECT_FALSE(SaveManager::LoadTexture2D(name, 2, 2).has_value());
    EXPECT_FALSE(SaveManager::LoadSprite(name, 2, 2).has_value());
    EXPECT_FALSE(SaveManager::FileExists(name));
    SaveManager::RemoveFile(name);
    // One message for each of the six calls above. The sprite functions must not report the same
    // name twice, even if they share work with the texture functions.
    EXPECT_EQ(capture.Count("Refused file name outside the data folder: " + name), 6);

    EXPECT_EQ(testing_support::ReadFileBytes(outside), before);
    EXPECT_TRUE(std::filesystem::is_empty(DataPath()));
}

// The rule is stricter than "ends up outside": "a/../b.png" would stay inside but is refused for
// its "..", and "a//b.png" and "folder/" for an empty part. The last name needs its explicit
// length of 11, because a plain C string would end at the zero byte and leave the harmless
// "x.png".
INSTANTIATE_TEST_SUITE_P(Names, SaveManagerRefusedNameTest,
                         ::testing::Values("../x.png", "a/../../x.png", "a/../b.png", "..", ".",
                                           "./x.png", "", "/x.png", "a//b.png", "folder/",
                                           "..\\x.png", std::string("x.png\0/../a", 11)),
                         // The name spelt out, since test names take letters and digits only.
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string spelt = info.param.empty() ? "Empty" : "";
                             for (const char c : info.param) {
                                 spelt += c == '.'    ? std::string("Dot")
                                          : c == '/'  ? std::string("Slash")
                                          : c == '\\' ? std::string("Backslash")
                                          : c == '\0' ? std::string("Nul")
                                                      : std::string(1, c);
                             }
                             return spelt;
                         });

TEST_F(SaveManagerTest, AMissingPictureGivesNothingAndTheFullPathInAnError) {
    engine::Log::Capture capture;
    EXPECT_FALSE(SaveManager::LoadTexture2D("gone/pic.png", 4, 4).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                 "Couldn't open file " + DataPath().string() + "/gone/pic.png"));
}

TEST_F(SaveManagerTest, ADamagedPictureGivesNothingWithAWarning) {
    std::string truncated;
    {
        // Half of the encoded bytes still begins with a valid PNG signature, so this file fails
        // later in decoding than the garbage one does.
        const auto png = engine::Png::Encode(Sample(16, 16));
        truncated.assign(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2));
    }
    const std::vector<std::pair<std::string, std::string>> files{
        {"garbage.png", "this is not a picture"},
        {"truncated.png", truncated},
        {"empty.png", ""},
    };
    for (const auto& [name, bytes] : files) {
        WriteBytes(DataPath() / name, bytes);
        engine::Log::Capture capture;
        EXPECT_FALSE(SaveManager::LoadTexture2D(name, 16, 16).has_value()) << name;
        EXPECT_FALSE(SaveManager::LoadSprite(name, 16, 16).has_value()) << name;
        // Each file gets a fresh capture, and the two loads log one warning each.
        EXPECT_EQ(capture.Count("Couldn't decode file " + (DataPath() / name).string()), 2) << name;
    }

    // A folder opens like a file but cannot be read.
    std::filesystem::create_directories(DataPath() / "folder.png");
    engine::Log::Capture capture;
    EXPECT_FALSE(SaveManager::LoadTexture2D("folder.png", 1, 1).has_value());
    EXPECT_TRUE(capture.Contains(LogLevel::Warning,
                                 "Couldn't read file " + (DataPath() / "folder.png").string()));
}

// A FIFO or a device under a picture's name is not opened, so never waited on.
TEST_F(SaveManagerTest, AFifoOrADeviceUnderAPicturesNameIsNotOpened) {
    std::filesystem::create_directories(DataPath());
    const engine_test::PlantedFifo fifo(DataPath() / "fifo.png");
    // This device delivers zeros without end, so reading it to the end would never finish. The
    // symbolic link shows that the type of the target counts, not that of the link.
    std::filesystem::create_symlink("/dev/zero", DataPath() / "device.png");
    for (const char* name : {"fifo.png", "device.png"}) {
        engine::Log::Capture capture;
        EXPECT_TRUE(fifo.ReturnsWithoutBlocking(
            [name] { EXPECT_FALSE(SaveManager::LoadTexture2D(name, 1, 1).has_value()); }));
        EXPECT_TRUE(capture.Contains(LogLevel::Error,
                                     "Couldn't open file " + (DataPath() / name).string()));
    }
}

TEST_F(SaveManagerTest, RemoveFileDeletesFilesOnly) {
    ASSERT_TRUE(SaveManager::SaveTextureToFile(Sample(2, 2), "a/pic.png"));
    ASSERT_TRUE(SaveManager::FileExists("a/pic.png"));
    SaveManager::RemoveFile("a/pic.png");
    EXPECT_FALSE(SaveManager::FileExists("a/pic.png"));
    EXPECT_FALSE(std::filesystem::exists(DataPath() / "a/pic.png"));

    engine::Log::Capture capture;
    SaveManager::RemoveFile("a/pic.png");
    // Removing a file that is already gone, or whose folder never existed, is silent: the capture
    // must stay empty.
    SaveManager::RemoveFile("never/there.png");
    EXPECT_TRUE(capture.Entries().empty());

    // A folder is not a file: it neither exists as one nor goes away.
    EXPECT_FALSE(SaveManager::FileExists("a"));
    // The folder is empty by now, and std::filesystem::remove deletes empty folders, so RemoveFile
    // has to check the type before it removes anything.
    SaveManager::RemoveFile("a");
    EXPECT_TRUE(std::filesystem::is_directory(DataPath() / "a"));
}

// ---- streams -------------------------------------------------------------------------------

TEST(SaveManagerReadFullyTest, ReadsTheRestOfTheStreamAcrossBufferSizes) {
    // Size 0 covers a stream with nothing left, and the sizes around 2048 cover data that ends
    // just before, on and just after such a block boundary.
    for (const std::size_t size : {0U, 1U, 2047U, 2048U, 2049U, 5000U}) {
        std::string data(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            data[i] = static_cast<char>(i * 7);
        }
        std::istringstream input("ab" + data);
        // Two characters are consumed first, so ReadFully must start at the current position and
        // not rewind to "ab".
        input.get();
        input.get();
        const std::vector<std::uint8_t> bytes = SaveManager::ReadFully(input);
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), data) << size;
    }
}

// Gives some bytes and then fails, as a disk read error would.
class FailingBuffer final : public std::streambuf {
  protected:
    // The stream calls this whenever its buffer is used up. The first call hands over 3000 zero
    // bytes, and the next one throws, so the error arrives after some data has been read
    // successfully.
    int_type underflow() override {
        if (m_served) {
            throw std::runtime_error("read error");
        }
        m_served = true;
        setg(m_data.data(), m_data.data(), m_data.data() + m_data.size());
        return traits_type::to_int_type(m_data[0]);
    }

  private:
    std::array<char, 3000> m_data{};
    bool m_served = false;
};

TEST(SaveManagerReadFullyTest, AReadErrorReachesTheCaller) {
    FailingBuffer buffer;
    std::istream input(&buffer);
    // By default an istream swallows an exception from its buffer and only sets badbit. ReadFully
    // has to turn that state into a failure, or the 3000 bytes read so far would pass for the
    // complete stream.
    EXPECT_THROW(SaveManager::ReadFully(input), std::ios_base::failure);
}

}  // namespace
