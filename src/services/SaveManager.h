#pragma once

#include <chrono>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sprite.h"
#include "engine/Texture2D.h"

// The game's way into the engine's preference store and the data folder. Numbers are stored
// shifted by a fixed offset so that the store never holds the plain values; texts are stored as
// they are. Every call goes to the store of the live engine (engine::Engine::Instance()), whose
// writes reach the disk at the end of the frame. Main loop only.
class SaveManager final {
  public:
    SaveManager() = delete;

    // A marker for a missing value, for callers that want one; nothing here returns it.
    static constexpr int VALUE_NULL = -1;

    // Added to every integer before it is stored. Saved data depends on this value: changing it
    // shifts every integer a player has ever stored.
    static constexpr int INT_ENCODE_OFFSET = 1'294'871;
    // Added to every float before it is stored. Saved data depends on this value: changing it
    // shifts every float a player has ever stored. Kept small, because the sum is rounded to the
    // precision of its own size and a large offset would blur small values more.
    static constexpr float FLOAT_ENCODE_OFFSET = 37.5F;

    // Prefixes of the six keys that hold one saved date; the caller's key follows directly.
    static constexpr std::string_view yearKey = "asczx24684a@$";
    static constexpr std::string_view monthKey = "FAS@$$CZ6524466a21";
    static constexpr std::string_view dayKey = "DJAG";
    static constexpr std::string_view hourKey = "HASDF*&@$K24178BIF&";
    static constexpr std::string_view minuteKey = "OLIJX(C*C*ZXCSA";
    static constexpr std::string_view secondKey = "ZUS&*S&SA*(D&";

    // What LoadDate returns for a date that was never saved: 0001-01-01 00:00:00.
    static constexpr std::chrono::sys_seconds MIN_DATE{
        std::chrono::sys_days{std::chrono::year{1} / std::chrono::January / 1}};
    // The last second SaveDate accepts: 9999-12-31 23:59:59.
    static constexpr std::chrono::sys_seconds MAX_DATE{
        std::chrono::sys_days{std::chrono::year{9999} / std::chrono::December / 31} +
        std::chrono::hours{23} + std::chrono::minutes{59} + std::chrono::seconds{59}};

    // The stored form of a number and back. Integers wrap around at the ends of their range, so
    // every int has exactly one stored form; floats are shifted in single precision, so a value
    // may come back differing in its last bits.
    static constexpr int encrypt(int value) { return WrappingAdd(value, INT_ENCODE_OFFSET); }
    static constexpr int decrypt(int value) { return WrappingAdd(value, -INT_ENCODE_OFFSET); }
    static constexpr float encrypt(float value) { return value + FLOAT_ENCODE_OFFSET; }
    static constexpr float decrypt(float value) { return value - FLOAT_ENCODE_OFFSET; }

    // Deletes every key of the store, those that other parts of the game write directly too.
    static void ResetAll();

    static void SaveInt(std::string_view key, int value);
    // A missing key is first saved as 0. A key that holds a float or a text reads as 0 and is
    // left as it is.
    static int LoadInt(std::string_view key);
    // Adds value to the stored number; the sum stops at the ends of the int range instead of
    // wrapping, so a total never turns negative by growing.
    static void ModifyInt(std::string_view key, int value);

    static void SaveFloat(std::string_view key, float value);
    // A missing key is first saved as 0. A key that holds an int or a text reads as 0 and is
    // left as it is.
    static float LoadFloat(std::string_view key);
    static void ModifyFloat(std::string_view key, float value);

    static void Remove(std::string_view key);
    // Whether the store holds the key, whatever its kind; nothing is created.
    static bool HasKey(std::string_view key);
    // Deletes every key that begins with prefix; an empty prefix deletes nothing.
    static void RemoveAllStartingWith(std::string_view prefix);

    static void SaveString(std::string_view key, std::string_view value);
    // Empty for a missing key, which is not created.
    static std::string LoadString(std::string_view key);

    // Six integer keys, one per field, each named prefix + key. Throws std::out_of_range for a
    // date outside MIN_DATE..MAX_DATE (a year 0 would read back as "never saved").
    static void SaveDate(std::string_view key, std::chrono::sys_seconds dateTime);
    // MIN_DATE when the year key reads 0 (creating only that key when missing). Fields that do
    // not make a date together (a damaged store) give MIN_DATE and a warning.
    static std::chrono::sys_seconds LoadDate(std::string_view key);

    // A new texture holding a copy of the sprite's pixels, its rectangle truncated to whole
    // pixels. Throws std::invalid_argument for a sprite without a texture or whose rectangle
    // does not lie inside it.
    static engine::Texture2D SpriteToTexture2D(const engine::Sprite& sprite);

    // File names are relative to engine::DataFolder::Path() and may name sub-folders with "/".
    // A name that could lead out of that folder (empty, absolute, a "", "." or ".." part, a
    // backslash or a NUL) is refused with a warning: saving returns false, loading nothing,
    // FileExists false, and RemoveFile does nothing.

    // SaveTextureToFile(SpriteToTexture2D(sprite), fileName).
    static bool SaveSpriteToFile(const engine::Sprite& sprite, std::string_view fileName);
    // Writes the texture as a PNG file, creating missing folders and replacing an existing file
    // in one step. False, with a warning, when the name is refused or the file system fails.
    // Throws std::invalid_argument for an empty texture, which PNG cannot hold.
    static bool SaveTextureToFile(const engine::Texture2D& texture, std::string_view fileName);
    // The picture in the file, at its own size: width and height are only the caller's
    // expectation and are not checked. A file that cannot be opened gives nothing and an error;
    // one that cannot be read or decoded gives nothing and a warning.
    static std::optional<engine::Texture2D> LoadTexture2D(std::string_view fileName, int width,
                                                          int height);
    // LoadTexture2D, as a sprite over the whole picture with its pivot at the bottom-left corner.
    static std::optional<engine::Sprite> LoadSprite(std::string_view fileName, int width,
                                                    int height);
    // Deletes the file if there is one; a folder of that name is left alone.
    static void RemoveFile(std::string_view fileName);
    // Whether a file (not a folder) of that name exists.
    static bool FileExists(std::string_view fileName);

    // Everything left in the stream, read 2048 bytes at a time. The stream is not closed.
    // Throws std::ios_base::failure when the stream fails while reading.
    static std::vector<std::uint8_t> ReadFully(std::istream& input);

  private:
    static constexpr int WrappingAdd(int a, int b) {
        return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    }
};
