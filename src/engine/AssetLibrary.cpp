/*
 * Keeps sprites and audio clips in process-wide tables under their names. A sprite may be
 * registered ready or as a maker, which the first GetSprite runs and swaps for its result; a name
 * is never left in both tables.
 */
#include "engine/AssetLibrary.h"

namespace engine {

// Built on first call, so registration during static initialisation finds a live table.
std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& AssetLibrary::Sprites() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    return sprites;
}

std::map<std::string, std::function<Sprite()>, std::less<>>& AssetLibrary::Makers() {
    static std::map<std::string, std::function<Sprite()>, std::less<>> makers;
    return makers;
}

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& AssetLibrary::Clips() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    return clips;
}

void AssetLibrary::AddSprite(std::string name, Sprite sprite) {
    if (sprite.name.empty()) {
        sprite.name = name;
    }
    Makers().erase(name);
    // Replacing an entry leaves the old sprite alive for whoever still holds its pointer.
    Sprites()[std::move(name)] = std::make_shared<const Sprite>(std::move(sprite));
}

void AssetLibrary::AddSpriteMaker(std::string name, std::function<Sprite()> make) {
    // Without this, GetSprite would keep returning the old sprite and never reach the new maker.
    Sprites().erase(name);
    Makers()[std::move(name)] = std::move(make);
}

std::shared_ptr<const Sprite> AssetLibrary::GetSprite(std::string_view name) {
    auto& sprites = Sprites();
    if (const auto it = sprites.find(name); it != sprites.end()) {
        return it->second;
    }
    auto& makers = Makers();
    const auto maker = makers.find(name);
    if (maker == makers.end()) {
        return nullptr;
    }
    Sprite sprite = maker->second();
    // Copied because AddSprite erases the maker's entry, which would leave a reference to its key
    // dangling.
    std::string key = maker->first;
    AddSprite(key, std::move(sprite));
    return sprites.find(key)->second;
}

void AssetLibrary::AddClip(std::string name, AudioClip clip) {
    if (clip.name.empty()) {
        clip.name = name;
    }
    Clips()[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

// Unknown names give null; clips have no makers.
std::shared_ptr<const AudioClip> AssetLibrary::GetClip(std::string_view name) {
    const auto& clips = Clips();
    const auto it = clips.find(name);
    return it != clips.end() ? it->second : nullptr;
}

void AssetLibrary::Clear() {
    Sprites().clear();
    Makers().clear();
    Clips().clear();
}

}  // namespace engine
