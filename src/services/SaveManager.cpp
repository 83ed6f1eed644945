/*
 * Keeps data in two places: values under keys in the engine's preference store, and PNG pictures
 * as files below the data folder. Ints and floats pass through encrypt on the way in and decrypt
 * on the way out, so the two must stay a matching pair; strings are stored as given. A date is
 * stored as six ints, each under its own prefix joined to the key, so LoadDate depends on the
 * layout SaveDate writes. File names go through FullPath before the disk is touched, and a refused
 * name ends the call there.
 */
#include "services/SaveManager.h"

#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <ios>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/MeadowdashUtils.h"
#include "engine/DataFolder.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Png.h"
#include "engine/PreferenceStore.h"
#include "engine/Rect.h"
#include "engine/RegularFile.h"

namespace {

engine::PreferenceStore& Store() {
    return engine::Engine::Instance().GetPreferences();
}

std::string Joined(std::string_view prefix, std::string_view key) {
    std::string joined;
    joined.reserve(prefix.size() + key.size());
    joined.append(prefix).append(key);
    return joined;
}

// Only plain names below the data folder: nothing that a path could use to climb out of it,
// whatever the platform's separator.
bool IsSafeFileName(std::string_view fileName) {
    // The explicit length of 2 makes the search cover the null character as well; without it the
    // view would end before the null. A null inside a name would cut it short in a C file call.
    if (fileName.empty() ||
        fileName.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t end = fileName.find('/', start);
        // For the last part end is npos, and substr clips the oversized length. "a/b.png" splits
        // into "a" and "b.png" and passes; "/a", "a//b" and "a/" each contain an empty part and
        // are refused.
        const std::string_view part = fileName.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            return true;
        }
        start = end + 1;
    }
}

// The path to work on, or nullopt (with the warning) for a refused name.
std::optional<std::filesystem::path> FullPath(std::string_view fileName) {
    if (!IsSafeFileName(fileName)) {
        engine::Log::Warning("Refused file name outside the data folder: " + std::string(fileName));
        return std::nullopt;
    }
    const std::filesystem::path folder = engine::DataFolder::Path();
    // Without a data folder a relative name would land in whatever folder the game runs in.
    if (folder.empty()) {
        engine::Log::Warning("No data folder, so no file is kept: " + std::string(fileName));
        return std::nullopt;
    }
    return folder / std::filesystem::path(fileName);
}

}  // namespace

void SaveManager::ResetAll() {
    Store().DeleteAll();
}

void SaveManager::SaveInt(std::string_view key, int value) {
    Store().SetInt(key, encrypt(value));
}

int SaveManager::LoadInt(std::string_view key) {
    engine::PreferenceStore& store = Store();
    // Reading a missing key stores 0 under it, so HasKey is true for that key afterwards.
    if (!store.HasKey(key)) {
        SaveInt(key, 0);
    }
    // The default is the stored form of 0 so that a key of another kind reads as 0, not as the
    // negated offset.
    return decrypt(store.GetInt(key, encrypt(0)));
}

void SaveManager::ModifyInt(std::string_view key, int value) {
    // Uses SaturatingAdd because plain int addition past the limits is undefined behaviour. A
    // missing key counts as 0.
    SaveInt(key, MeadowdashUtils::SaturatingAdd(LoadInt(key), value));
}

void SaveManager::SaveFloat(std::string_view key, float value) {
    Store().SetFloat(key, encrypt(value));
}

float SaveManager::LoadFloat(std::string_view key) {
    engine::PreferenceStore& store = Store();
    if (!store.HasKey(key)) {
        SaveFloat(key, 0.0F);
    }
    return decrypt(store.GetFloat(key, encrypt(0.0F)));
}

void SaveManager::ModifyFloat(std::string_view key, float value) {
    SaveFloat(key, LoadFloat(key) + value);
}

void SaveManager::Remove(std::string_view key) {
    Store().DeleteKey(key);
}

bool SaveManager::HasKey(std::string_view key) {
    return Store().HasKey(key);
}

void SaveManager::RemoveAllStartingWith(std::string_view prefix) {
    // Every key starts with the empty prefix, so it would clear the whole store; ResetAll is the
    // call for that.
    if (prefix.empty()) {
        return;
    }
    engine::PreferenceStore& store = Store();
    std::vector<std::string> doomed;
    for (const auto& [key, value] : store.Entries()) {
        if (key.starts_with(prefix)) {
            doomed.push_back(key);
        }
    }
    // Collected first: deleting while walking the entries would pull them from under the walk.
    for (const std::string& key : doomed) {
        store.DeleteKey(key);
    }
}

void SaveManager::SaveString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}

std::string SaveManager::LoadString(std::string_view key) {
    return Store().GetString(key);
}

void SaveManager::SaveDate(std::string_view key, std::chrono::sys_seconds dateTime) {
    using namespace std::chrono;
    // Checked before the first write, so a refused date leaves the saved one whole. Year 0 has to
    // stay out because LoadDate takes it to mean that nothing was saved.
    if (dateTime < MIN_DATE || dateTime > MAX_DATE) {
        throw std::out_of_range("SaveDate: the date lies outside the years 1 to 9999");
    }
    // floor goes to the earlier day before 1970 too, where truncation would go to the later one:
    // one second before the epoch becomes 1969-12-31 with 23:59:59 left over, not a negative time.
    const sys_days day = floor<days>(dateTime);
    const year_month_day date{day};
    const hh_mm_ss<seconds> time{dateTime - day};
    SaveInt(Joined(yearKey, key), static_cast<int>(date.year()));
    SaveInt(Joined(monthKey, key), static_cast<int>(static_cast<unsigned>(date.month())));
    SaveInt(Joined(dayKey, key), static_cast<int>(static_cast<unsigned>(date.day())));
    SaveInt(Joined(hourKey, key), static_cast<int>(time.hours().count()));
    SaveInt(Joined(minuteKey, key), static_cast<int>(time.minutes().count()));
    SaveInt(Joined(secondKey, key), static_cast<int>(time.seconds().count()));
}

std::chrono::sys_seconds SaveManager::LoadDate(std::string_view key) {
    using namespace std::chrono;
    // LoadInt gives 0 for a missing key, so a date never saved ends here without a warning. The
    // year key exists from then on, holding 0.
    if (LoadInt(Joined(yearKey, key)) == 0) {
        return MIN_DATE;
    }
    const int yearValue = LoadInt(Joined(yearKey, key));
    const int monthValue = LoadInt(Joined(monthKey, key));
    const int dayValue = LoadInt(Joined(dayKey, key));
    const int hourValue = LoadInt(Joined(hourKey, key));
    const int minuteValue = LoadInt(Joined(minuteKey, key));
    const int secondValue = LoadInt(Joined(secondKey, key));

    // Range checks come before any conversion: chrono's calendar types only hold small values.
    const bool fieldsInRange = yearValue >= 1 && yearValue <= 9999 && monthValue >= 1 &&
                               monthValue <= 12 && dayValue >= 1 && dayValue <= 31 &&
                               hourValue >= 0 && hourValue <= 23 && minuteValue >= 0 &&
                               minuteValue <= 59 && secondValue >= 0 && secondValue <= 59;
    const year_month_day date = fieldsInRange
                                    ? year{yearValue} / month{static_cast<unsigned>(monthValue)} /
                                          day{static_cast<unsigned>(dayValue)}
                                    : year_month_day{};
    // The field ranges let 30 February through; date.ok() catches a day that its month does not
    // have. The damaged parts stay in the store, so the warning comes back on each load until the
    // date is saved again.
    if (!fieldsInRange || !date.ok()) {
        engine::Log::Warning("Saved date is damaged: " + std::string(key));
        return MIN_DATE;
    }
    return sys_days{date} + hours{hourValue} + minutes{minuteValue} + seconds{secondValue};
}

engine::Texture2D SaveManager::SpriteToTexture2D(const engine::Sprite& sprite) {
    if (!sprite.texture) {
        throw std::invalid_argument("SpriteToTexture2D: the sprite has no texture");
    }
    const engine::Rect& rect = sprite.rect;
    const auto textureWidth = static_cast<float>(sprite.texture->Width());
    const auto textureHeight = static_cast<float>(sprite.texture->Height());
    // Negated comparisons so that NaN is refused before it reaches an integer conversion.
    if (!(rect.x >= 0.0F && rect.y >= 0.0F && rect.width >= 0.0F && rect.height >= 0.0F &&
          rect.XMax() <= textureWidth && rect.YMax() <= textureHeight)) {
        throw std::invalid_argument(
            "SpriteToTexture2D: the sprite's rectangle lies outside its texture");
    }
    // This sprite type has one rectangle, both its size and its place in the texture.
    const int x = static_cast<int>(rect.x);
    const int y = static_cast<int>(rect.y);
    const int width = static_cast<int>(rect.width);
    const int height = static_cast<int>(rect.height);
    // The casts drop fractions: x 1.5 with width 2.5 copies two columns starting at 1. The block
    // still fits, since cutting both start and size can only move its far edge back.
    engine::Texture2D copy(width, height);
    copy.SetPixels(0, 0, width, height, sprite.texture->GetPixels(x, y, width, height));
    return copy;
}

// The sprite is converted before the name is looked at, so a sprite that SpriteToTexture2D rejects
// throws even when the name would be refused.
bool SaveManager::SaveSpriteToFile(const engine::Sprite& sprite, std::string_view fileName) {
    return SaveTextureToFile(SpriteToTexture2D(sprite), fileName);
}

bool SaveManager::SaveTextureToFile(const engine::Texture2D& texture, std::string_view fileName) {
    const std::optional<std::filesystem::path> path = FullPath(fileName);
    if (!path) {
        return false;
    }
    std::error_code error;
    // A name may contain folders, as in "a/b.png", and writing a file does not create them. A
    // folder that already exists is no error.
    std::filesystem::create_directories(path->parent_path(), error);
    if (error) {
        engine::Log::Warning("Couldn't create folder " + path->parent_path().string());
        return false;
    }
    // Writes through a temporary and renames, so a crash never leaves half a picture.
    return engine::Png::WriteFile(*path, texture);
}

std::optional<engine::Texture2D> SaveManager::LoadTexture2D(std::string_view fileName,
                                                            [[maybe_unused]] int width,
                                                            [[maybe_unused]] int height) {
    const std::optional<std::filesystem::path> path = FullPath(fileName);
    if (!path) {
        return std::nullopt;
    }
    // A FIFO or a device planted under the name is never opened, so never waited on.
    std::string problem;
    const int checked = engine::RegularFile::Open(*path, engine::Png::kMaxFileBytes, &problem);
    // Open serves only as a test here: its descriptor is closed at once and the stream below opens
    // the path anew. A folder is let through, recognised by the exact text RegularFile reports,
    // and ends in the read warning below; if that text changed, folders would be logged as open
    // errors instead.
    if (checked >= 0) {
        ::close(checked);
    } else if (problem != "is a folder") {
        engine::Log::Error("Couldn't open file " + path->string());
        return std::nullopt;
    }
    std::ifstream input(*path, std::ios::binary);
    if (!input) {
        engine::Log::Error("Couldn't open file " + path->string());
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    try {
        bytes = ReadFully(input);
    } catch (const std::ios_base::failure&) {
        // A folder of that name opens but cannot be read; neither is a picture.
        engine::Log::Warning("Couldn't read file " + path->string());
        return std::nullopt;
    }
    std::optional<engine::Texture2D> texture = engine::Png::Decode(bytes);
    if (!texture) {
        engine::Log::Warning("Couldn't decode file " + path->string());
    }
    return texture;
}

std::optional<engine::Sprite> SaveManager::LoadSprite(std::string_view fileName, int width,
                                                      int height) {
    std::optional<engine::Texture2D> texture = LoadTexture2D(fileName, width, height);
    if (!texture) {
        return std::nullopt;
    }
    return engine::Sprite::Create(std::make_shared<const engine::Texture2D>(std::move(*texture)),
                                  engine::Vector2(0.0F, 0.0F));
}

void SaveManager::RemoveFile(std::string_view fileName) {
    const std::optional<std::filesystem::path> path = FullPath(fileName);
    if (!path) {
        return;
    }
    std::error_code error;
    // symlink_status looks at a link itself and not at its target, so a link that leads nowhere
    // still counts as present, and remove deletes the link alone.
    const std::filesystem::file_status status = std::filesystem::symlink_status(*path, error);
    if (error || std::filesystem::is_directory(status) || !std::filesystem::exists(status)) {
        return;
    }
    // remove returns false without an error when the file vanished after the check, which needs no
    // warning.
    if (!std::filesystem::remove(*path, error) && error) {
        engine::Log::Warning("Couldn't remove file " + path->string());
    }
}

bool SaveManager::FileExists(std::string_view fileName) {
    const std::optional<std::filesystem::path> path = FullPath(fileName);
    if (!path) {
        return false;
    }
    std::error_code error;
    // This follows links, and an error, such as a missing parent folder, reads as false.
    return std::filesystem::is_regular_file(*path, error);
}

std::vector<std::uint8_t> SaveManager::ReadFully(std::istream& input) {
    std::vector<std::uint8_t> bytes;
    std::array<char, 2048> buffer{};
    while (true) {
        input.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // A short last block sets the fail bit as well as eof, so gcount tells how much arrived.
        // 5000 bytes come as 2048, 2048 and 904, and eof ends the loop; 4096 bytes take a third
        // read that yields 0. An empty stream gives an empty vector.
        const std::streamsize count = input.gcount();
        // Tested before the block is kept, so a broken read throws instead of returning part of a
        // file as if it were whole.
        if (input.bad()) {
            throw std::ios_base::failure("ReadFully: the stream could not be read");
        }
        if (count == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + count);
        if (input.eof()) {
            break;
        }
    }
    return bytes;
}
