#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>

#include "desktop/SdlHandle.h"
#include "engine/Color.h"
#include "engine/Texture2D.h"

namespace engine {
class Camera;
class Engine;
class Graphic;
class Image;
struct Rect;
class Scene;
struct Sprite;
class Text;
}  // namespace engine

// Draws what the scene holds through an SDL renderer: the board's sprites and trails in sorting
// order through the main camera, then the UI canvases in order, with a ring around the button
// that has the keyboard focus while its marker shows (EventSystem::FocusVisible). Textures are
// uploaded once per engine texture, text once per distinct string, size and wrap width.
class SdlRenderer final {
  public:
    explicit SdlRenderer(SDL_Renderer* renderer);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // width, height: the output size in pixels (what Application reports as the screen).
    void Draw(engine::Engine& engine, int width, int height);
    // The pixels last drawn (before presenting), top row first.
    std::optional<engine::Texture2D> ReadPixels(int width, int height) const;

  private:
    struct CachedTexture {
        SdlTextureHandle texture;
        std::shared_ptr<const engine::Texture2D> owner;
        int width = 0;
        int height = 0;
    };
    struct CachedText {
        SdlTextureHandle texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    void DrawBoard(engine::Scene& scene, const engine::Camera& camera, int height);
    // Draws a quad whose corners form an upright rectangle (mirrored or not) with one copy,
    // which the software renderer does far faster than triangles; false for any other quad.
    bool DrawAxisAligned(SDL_Texture* texture, const engine::Sprite& sprite, const engine::Rect& uv,
                         const std::array<SDL_FPoint, 4>& screen, const SDL_Color& color);
    void DrawCanvases(engine::Scene& scene, int height);
    void DrawImage(const engine::Image& image, int height, float sink);
    void DrawText(const engine::Text& text, int height, float sink);
    // The keyboard focus marker around rect (screen pixels), scale pixels per reference unit.
    void DrawFocusRing(const engine::Rect& rect, float scale, int height);
    SDL_Texture* TextureFor(const std::shared_ptr<const engine::Texture2D>& texture);
    TTF_Font* FontFor(const std::string& name, int pixelSize);
    void DropUnusedText();

    SDL_Renderer* m_renderer;
    std::unordered_map<const engine::Texture2D*, CachedTexture> m_textures;
    std::map<std::pair<std::string, int>, TtfFontHandle> m_fonts;
    std::map<std::tuple<std::string, int, std::string, int, int>, CachedText> m_texts;
    std::uint64_t m_frame = 0;
    bool m_warnedFont = false;
};
