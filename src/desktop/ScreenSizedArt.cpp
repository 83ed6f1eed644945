#include "desktop/ScreenSizedArt.h"

#include <algorithm>
#include <cstddef>
#include <utility>

ScreenSizedArt::ScreenSizedArt(SDL_Renderer* renderer, Painter painter)
    : m_renderer(renderer), m_painter(std::move(painter)) {}

SDL_Texture* ScreenSizedArt::Find(const engine::Sprite& sprite, int width, int height,
                                  SDL_RendererFlip flip) {
    if (!sprite.texture || width <= 0 || height <= 0) {
        return nullptr;
    }
    const auto key = std::make_tuple(sprite.texture.get(), width, height, static_cast<int>(flip));
    auto it = m_entries.find(key);
    if (it == m_entries.end()) {
        Entry entry{nullptr, sprite.texture, m_frame};
        // A sprite the painter does not know is remembered as such, so it is asked once.
        if (std::optional<engine::Texture2D> painted = m_painter(sprite, {width, height})) {
            if (painted->Width() == width && painted->Height() == height) {
                entry.texture = Upload(m_renderer, flip == SDL_FLIP_NONE
                                                       ? *painted
                                                       : Mirrored(*painted, flip));
            }
        }
        it = m_entries.emplace(key, std::move(entry)).first;
    }
    it->second.lastUsed = m_frame;
    return it->second.texture.get();
}

void ScreenSizedArt::EndFrame() {
    ++m_frame;
    std::erase_if(m_entries,
                  [this](const auto& entry) { return m_frame - entry.second.lastUsed > kKeepFrames; });
}

SdlTextureHandle ScreenSizedArt::Upload(SDL_Renderer* renderer, const engine::Texture2D& texture) {
    SdlTextureHandle uploaded(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                                texture.Height()));
    if (!uploaded) {
        return uploaded;
    }
    SDL_UpdateTexture(uploaded.get(), nullptr, texture.Pixels().data(),
                      texture.Width() * engine::Texture2D::kBytesPerPixel);
    SDL_SetTextureBlendMode(uploaded.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(uploaded.get(), SDL_ScaleModeLinear);
    return uploaded;
}

engine::Texture2D ScreenSizedArt::Mirrored(const engine::Texture2D& texture,
                                           SDL_RendererFlip flip) {
    const int w = texture.Width();
    const int h = texture.Height();
    engine::Texture2D mirrored(w, h);
    const auto from = texture.Pixels();
    const auto to = mirrored.Pixels();
    const bool across = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool down = (flip & SDL_FLIP_VERTICAL) != 0;
    constexpr std::size_t kPixel = engine::Texture2D::kBytesPerPixel;
    for (int y = 0; y < h; ++y) {
        const int sy = down ? h - 1 - y : y;
        for (int x = 0; x < w; ++x) {
            const int sx = across ? w - 1 - x : x;
            const std::size_t source = (static_cast<std::size_t>(sy) * w + sx) * kPixel;
            const std::size_t target = (static_cast<std::size_t>(y) * w + x) * kPixel;
            std::copy_n(from.begin() + static_cast<std::ptrdiff_t>(source), kPixel,
                        to.begin() + static_cast<std::ptrdiff_t>(target));
        }
    }
    return mirrored;
}
