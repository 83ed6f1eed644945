#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/AudioClip.h"
#include "engine/Sprite.h"

namespace engine {

// Named pictures and sounds that the front end makes (the art is drawn by code, at start-up
// or on first use) and the scene asks for by name. A name never registered answers null, so a
// headless run without a front end simply draws and plays nothing.
class AssetLibrary final {
  public:
    AssetLibrary() = delete;

    // Replaces any sprite or maker under name.
    static void AddSprite(std::string name, Sprite sprite);
    // The sprite under name made by make when it is first asked for, so that a picture nothing
    // shows is never drawn; replaces any sprite or maker under name. An exception from make
    // passes through GetSprite, and make is asked again the next time.
    static void AddSpriteMaker(std::string name, std::function<Sprite()> make);
    static std::shared_ptr<const Sprite> GetSprite(std::string_view name);
    static void AddClip(std::string name, AudioClip clip);
    static std::shared_ptr<const AudioClip> GetClip(std::string_view name);
    static void Clear();

  private:
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Sprites();
    static std::map<std::string, std::function<Sprite()>, std::less<>>& Makers();
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& Clips();
};

}  // namespace engine
