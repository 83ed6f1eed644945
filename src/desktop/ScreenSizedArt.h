#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "desktop/PixelPainter.h"
#include "desktop/SdlHandle.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

// Pictures painted at the pixel size they are shown at, mirrored and tinted in their pixels, so
// that the renderer draws them with plain copies instead of filtering a larger picture down and
// modulating it on every frame (the software renderer's slowest paths). Each picture is
// painted once per size and mirroring; each tint of it is uploaded once. A size not drawn for
// kKeepFrames frames is released, as after a new cell or window size, and sooner when many
// pile up; a tint not drawn in the last frame is released at once, so a fading picture holds
// one texture, not one per step.
class ScreenSizedArt final {
  public:
    // The sprite's picture painted at a size in pixels; none when the sprite is not one it
    // can paint.
    using Painter =
        std::function<std::optional<engine::Texture2D>(const engine::Sprite&, PixelPainter::Size)>;

    static constexpr std::uint64_t kKeepFrames = 120;
    // Past this many painted sizes (a window dragged to new sizes frame after frame), only those
    // drawn in the last frame are kept.
    static constexpr std::size_t kMaxPainted = 256;

    ScreenSizedArt(SDL_Renderer* renderer, Painter painter);
    ScreenSizedArt(const ScreenSizedArt&) = delete;
    ScreenSizedArt& operator=(const ScreenSizedArt&) = delete;

    // The sprite's whole picture at width × height pixels, mirrored by flip, its colours
    // multiplied by tint. At the sprite's own size it is the sprite's texture; at any other size
    // the painter's picture. Null when the painter cannot paint it at that size (the caller
    // then scales the sprite's own texture). uploaded is the sprite's texture as the caller
    // already holds it, or null: it serves at the own size, unmirrored and untinted, in place
    // of a second copy.
    SDL_Texture* Find(const engine::Sprite& sprite, int width, int height, SDL_RendererFlip flip,
                      const SDL_Color& tint, SDL_Texture* uploaded);
    // Counts a frame and releases what went unused (see above).
    void EndFrame();
    // Textures held, for tests that check nothing piles up.
    std::size_t Uploads() const { return m_uploads.size(); }

    // texture as an SDL texture that, where it is scaled, filters, and blends unless no pixel of
    // it is transparent (then its blend mode is none; DrawList still blends it where a copy
    // fades, turns or scales it).
    static SdlTextureHandle Upload(SDL_Renderer* renderer, const engine::Texture2D& texture);
    // texture mirrored left to right and/or top to bottom.
    static engine::Texture2D Mirrored(const engine::Texture2D& texture, SDL_RendererFlip flip);
    // texture with every channel multiplied by tint's, as the renderer's colour and alpha
    // modulation would.
    static engine::Texture2D Tinted(const engine::Texture2D& texture, const SDL_Color& tint);

  private:
    using Key = std::tuple<const engine::Texture2D*, int, int, int>;
    struct Painted {
        // None when the painter cannot paint the picture at this size.
        std::optional<engine::Texture2D> pixels;
        // Holds the source picture so that its address, part of the key, is not reused.
        std::shared_ptr<const engine::Texture2D> source;
        std::uint64_t lastUsed = 0;
    };
    struct Uploaded {
        SdlTextureHandle texture;
        bool tinted = false;
        std::uint64_t lastUsed = 0;
    };

    const Painted& PaintedFor(const engine::Sprite& sprite, const Key& key, SDL_RendererFlip flip);

    SDL_Renderer* m_renderer;
    Painter m_painter;
    std::map<Key, Painted> m_painted;
    std::map<std::tuple<Key, std::uint32_t>, Uploaded> m_uploads;
    std::uint64_t m_frame = 0;
};
