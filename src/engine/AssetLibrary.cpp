/*
 * Keeps two process-wide maps from names to shared, immutable sprites and clips. Adding under a
 * name already in use replaces its entry, and lookups hand out shared ownership, so an asset
 * already fetched outlives both replacement and Clear.
 */
#include "engine/AssetLibrary.h"

namespace engine {

std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& AssetLibrary::Sprites() {
    // Built on the first call, so registration works even during static initialization. The
    // transparent std::less<> lets find take a string_view without building a string.
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites;
    return sprites;
}

std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& AssetLibrary::Clips() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
    return clips;
}

void AssetLibrary::AddSprite(std::string name, Sprite sprite) {
    if (sprite.name.empty()) {
        // Copied, not moved, because name is still needed as the map key below.
        sprite.name = name;
    }
    Sprites()[std::move(name)] = std::make_shared<const Sprite>(std::move(sprite));
}

std::shared_ptr<const Sprite> AssetLibrary::GetSprite(std::string_view name) {
    const auto& sprites = Sprites();
    const auto it = sprites.find(name);
    return it != sprites.end() ? it->second : nullptr;
}

void AssetLibrary::AddClip(std::string name, AudioClip clip) {
    if (clip.name.empty()) {
        clip.name = name;
    }
    Clips()[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> AssetLibrary::GetClip(std::string_view name) {
    const auto& clips = Clips();
    const auto it = clips.find(name);
    return it != clips.end() ? it->second : nullptr;
}

void AssetLibrary::Clear() {
    Sprites().clear();
    Clips().clear();
}

}  // namespace engine
