#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/Sprite.h"

namespace engine {

// Named pictures and sounds that the front end makes at start-up (the art is drawn by code)
// and the scene asks for by name. A name never registered answers null, so a headless run
// without a front end simply draws and plays nothing.
class AssetLibrary final {
  public:
    AssetLibrary() = delete;

    static void AddSprite(std::string name, Sprite sprite);
    static std::shared_ptr<const Sprite> GetSprite(std::string_view name);
    static void AddClip(std::string name, AudioClip clip);
    static std::shared_ptr<const AudioClip> GetClip(std::string_view name);
    static void Clear();

  private:
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Sprites();
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Clips();
};

}  // namespace engine
