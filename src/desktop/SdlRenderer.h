#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "desktop/ArtLibrary.h"
#include "desktop/DrawList.h"
#include "desktop/ScreenSizedArt.h"
#include "desktop/SdlHandle.h"
#include "engine/Camera.h"
#include "engine/Color.h"
#include "engine/RenderQueue.h"
#include "engine/SpriteRenderer.h"
#include "engine/Texture2D.h"

namespace engine {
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
// uploaded once per engine texture, text once per distinct string, size, wrap width and colour.
// Pictures the painter knows are drawn from copies painted at their size on screen (mirrored
// ones too), so that upright sprites and whole-picture images are plain unscaled copies; a
// tiled floor of opaque tiles is kept as one picture of the screen's part it covers, made
// again when its tiles move, change size or the screen changes. Each frame is recorded as a
// DrawList and replayed, unless it is the frame shown already: then neither its pixels nor a
// present are needed.
class SdlRenderer final {
  public:
    // painter paints pictures at their size on screen; round tells the pictures that look the
    // same at any angle, which are drawn turned as upright copies.
    explicit SdlRenderer(SDL_Renderer* renderer,
                         ScreenSizedArt::Painter painter = &ArtLibrary::Repaint,
                         std::function<bool(const engine::Sprite&)> round = &ArtLibrary::Round);
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // width, height: the output size in pixels (what Application reports as the screen).
    void Draw(engine::Engine& engine, int width, int height);
    // Whether the last Draw drew (and its frame is to be presented); false when it recorded the
    // frame the target holds already.
    bool Drew() const { return m_drew; }
    // The calls of the last frame drawn.
    const DrawList& Shown() const { return m_shown; }
    // What is gone of what the renderer drew or keeps: after an exposed, resized or restored
    // window the pixels shown; after lost render targets (SDL_RENDER_TARGETS_RESET) the
    // floor's layers too, after a lost device (SDL_RENDER_DEVICE_RESET, as a phone's renderer
    // may report on resuming) every texture as well. The next Draw draws in full and makes
    // again what is gone.
    enum class Loss { None, Frame, Targets, Device };
    void Forget(Loss loss);
    // The pixels last drawn (before presenting), top row first.
    std::optional<engine::Texture2D> ReadPixels(int width, int height) const;

  private:
    struct CachedTexture {
        SdlTextureHandle texture;
        std::shared_ptr<const engine::Texture2D> owner;
        int width = 0;
        int height = 0;
        // Every pixel fully opaque: tiles of it can be kept as one layer.
        bool opaque = false;
    };
    // An upright picture on screen: the part of the sprite's texture, where it lands in whole
    // pixels, and its mirroring.
    struct Placement {
        SDL_Rect source{};
        SDL_Rect target{};
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        // source is the sprite's whole picture.
        bool whole = false;
        friend bool operator==(const Placement& a, const Placement& b) {
            const auto same = [](const SDL_Rect& p, const SDL_Rect& q) {
                return p.x == q.x && p.y == q.y && p.w == q.w && p.h == q.h;
            };
            return same(a.source, b.source) && same(a.target, b.target) && a.flip == b.flip &&
                   a.whole == b.whole;
        }
    };
    // What a board picture's place on screen is worked out from, besides its own quads.
    struct View {
        const engine::Camera* camera = nullptr;
        std::uint64_t eye = 0;
        float orthographicSize = 0.0F;
        int screenWidth = 0;
        int screenHeight = 0;
        int width = 0;
        int height = 0;
        friend bool operator==(const View&, const View&) = default;
    };
    // A board renderer's quads on screen.
    struct Placed {
        const engine::SpriteRenderer* renderer = nullptr;
        std::uint64_t quads = 0;
        View view;
        // Held, so that a new sprite is never taken for this one at the same address.
        std::shared_ptr<const engine::Sprite> sprite;
        std::uint64_t textures = 0;
        SDL_Texture* texture = nullptr;
        std::vector<std::array<SDL_FPoint, 4>> screens;
        // One per quad when every quad is an upright rectangle, else fewer.
        std::vector<Placement> tiles;
        bool upright = false;
    };
    // A tiled renderer's tiles drawn once into a picture of the screen area they cover.
    struct Layer {
        SdlTextureHandle texture;
        SDL_Rect area{};
        const engine::Texture2D* source = nullptr;
        std::vector<Placement> tiles;
        int screenWidth = 0;
        int screenHeight = 0;
        // The tiles fill the whole area, with nothing transparent between them.
        bool covered = false;
        std::uint64_t lastUsed = 0;
        // The renderer's quads and the view the tiles were placed from: while both stay the
        // same, so do the tiles, and the layer is drawn without placing them again.
        std::uint64_t quads = 0;
        View view;
        // Held, so that a new sprite is never taken for this one at the same address.
        std::shared_ptr<const engine::Sprite> sprite;
    };
    struct CachedText {
        SdlTextureHandle texture;
        int width = 0;
        int height = 0;
        std::uint64_t lastUsed = 0;
    };

    void DrawBoard(engine::Scene& scene, const engine::Camera& camera, int width, int height);
    // Through the frame's view (m_mapping, m_view), which DrawBoard sets; slot is the
    // renderer's in the queue.
    void DrawSprite(const engine::SpriteRenderer& renderer, std::uint32_t slot, int height);
    // Where the renderer's quads land on screen this frame, kept in its slot while its quads,
    // its sprite, the view and the uploaded textures stay the same.
    const Placed& PlacedFor(const engine::SpriteRenderer& renderer, std::uint32_t slot, int height);
    // A quad that is a turned rectangle of the whole picture, drawn as one turned copy of the
    // picture painted at its size; false when it is not, or the picture cannot be painted.
    bool DrawTurned(SDL_Texture* texture, const engine::SpriteRenderer& sprite,
                    const engine::SpriteRenderer::Quad& quad,
                    const std::array<SDL_FPoint, 4>& screen, const SDL_Color& color);
    void DrawQuad(SDL_Texture* texture, const engine::SpriteRenderer& sprite,
                  const engine::SpriteRenderer::Quad& quad, const std::array<SDL_FPoint, 4>& screen,
                  const SDL_Color& color);
    // Where a quad whose corners form an upright rectangle (mirrored or not) lands; none for any
    // other quad, which is drawn as triangles.
    static std::optional<Placement> PlaceUpright(const engine::Sprite& sprite,
                                                 const engine::Rect& uv,
                                                 const std::array<SDL_FPoint, 4>& screen);
    // One copy, which the software renderer does far faster than triangles: unscaled from the
    // picture painted at its size when there is one, else scaled from the sprite's texture.
    void DrawPlaced(SDL_Texture* texture, const engine::Sprite& sprite, const Placement& placed,
                    const SDL_Color& color, bool scaledOnly = false);
    // Draws placed tiles of an opaque texture through their layer; false when they cannot be
    // kept as one (the caller then draws them one by one).
    bool DrawLayer(const engine::SpriteRenderer& renderer, SDL_Texture* texture,
                   const std::vector<Placement>& tiles, const SDL_Color& color, const View& view);
    // Draws the renderer's layer as it was when nothing it was placed from has changed since.
    bool DrawKeptLayer(const engine::SpriteRenderer& renderer, const SDL_Color& color,
                       const View& view);
    void CopyLayer(const Layer& layer, const SDL_Color& color);
    bool BuildLayer(Layer& layer, SDL_Texture* texture, const engine::Sprite& sprite);
    void DrawCanvases(engine::Scene& scene, int height);
    void DrawImage(const engine::Image& image, int height, float sink);
    void DrawText(const engine::Text& text, int height, float sink);
    // The keyboard focus marker around rect (screen pixels), scale pixels per reference unit.
    void DrawFocusRing(const engine::Rect& rect, float scale, int height);
    SDL_Texture* TextureFor(const std::shared_ptr<const engine::Texture2D>& texture);
    TTF_Font* FontFor(const std::string& name, int pixelSize);
    void DropUnused();

    SDL_Renderer* m_renderer;
    engine::RenderQueue m_queue;
    std::unordered_map<const engine::Texture2D*, CachedTexture> m_textures;
    ScreenSizedArt m_sized;
    std::function<bool(const engine::Sprite&)> m_round;
    std::unordered_map<const engine::SpriteRenderer*, Layer> m_layers;
    // The board's view of the frame being drawn.
    engine::Camera::Mapping m_mapping;
    View m_view;
    std::vector<Placed> m_placed;
    // Counts losses of every texture, which the kept placements' textures go with.
    std::uint64_t m_textureGeneration = 1;
    std::map<std::pair<std::string, int>, TtfFontHandle> m_fonts;
    // Orders text keys whether their strings are held or only viewed, so that a lookup by views
    // copies nothing; every standard library compares two tuples of views.
    struct TextKeyLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return Viewed(a) < Viewed(b);
        }
        template <class Key>
        static auto Viewed(const Key& key) {
            return std::make_tuple(std::string_view(std::get<0>(key)), std::get<1>(key),
                                   std::string_view(std::get<2>(key)), std::get<3>(key),
                                   std::get<4>(key), std::get<5>(key));
        }
    };
    // Font, size, text, wrap width, alignment column and colour (alpha aside).
    std::map<std::tuple<std::string, int, std::string, int, int, std::uint32_t>, CachedText,
             TextKeyLess>
        m_texts;
    std::uint64_t m_frame = 0;
    // A text texture was made since the last DropUnused.
    bool m_newText = false;
    bool m_warnedFont = false;
    // The frame being recorded and the last one drawn, swapped after each drawing so that
    // neither allocates anew.
    DrawList m_list;
    DrawList m_shown;
    // A fresh renderer cannot know what its target holds.
    bool m_redraw = true;
    bool m_drew = false;
};
