#pragma once

#include <SDL.h>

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

// Pictures painted at the pixel size they are shown at, uploaded once per picture, size and
// mirroring, so that the renderer draws them with plain copies instead of filtering a larger
// picture down on every frame. A size not drawn for a while is released: after a new cell or
// window size the old sizes go unused.
class ScreenSizedArt final {
  public:
    // The sprite's picture painted at a size in pixels; none when the sprite is not one it
    // can paint.
    using Painter =
        std::function<std::optional<engine::Texture2D>(const engine::Sprite&, PixelPainter::Size)>;

    ScreenSizedArt(SDL_Renderer* renderer, Painter painter);
    ScreenSizedArt(const ScreenSizedArt&) = delete;
    ScreenSizedArt& operator=(const ScreenSizedArt&) = delete;

    // The sprite's picture at width × height pixels, mirrored by flip; null when the painter
    // cannot paint it (the caller then scales the sprite's own texture).
    SDL_Texture* Find(const engine::Sprite& sprite, int width, int height, SDL_RendererFlip flip);
    // Counts a frame and releases the sizes not used for kKeepFrames frames.
    void EndFrame();
    std::size_t Size() const { return m_entries.size(); }

    // texture as an SDL texture that blends and, where it is scaled, filters.
    static SdlTextureHandle Upload(SDL_Renderer* renderer, const engine::Texture2D& texture);
    // texture mirrored left to right and/or top to bottom.
    static engine::Texture2D Mirrored(const engine::Texture2D& texture, SDL_RendererFlip flip);

    static constexpr std::uint64_t kKeepFrames = 120;

  private:
    struct Entry {
        SdlTextureHandle texture;
        // Holds the source picture so that its address, part of the key, is not reused.
        std::shared_ptr<const engine::Texture2D> source;
        std::uint64_t lastUsed = 0;
    };

    SDL_Renderer* m_renderer;
    Painter m_painter;
    std::map<std::tuple<const engine::Texture2D*, int, int, int>, Entry> m_entries;
    std::uint64_t m_frame = 0;
};
