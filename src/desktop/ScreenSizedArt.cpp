#include "desktop/ScreenSizedArt.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace {

std::uint32_t Packed(const SDL_Color& c) {
    return (static_cast<std::uint32_t>(c.r) << 24U) | (static_cast<std::uint32_t>(c.g) << 16U) |
           (static_cast<std::uint32_t>(c.b) << 8U) | static_cast<std::uint32_t>(c.a);
}

// Whether sprite is its whole texture and width × height that texture's size.
bool AtOwnSize(const engine::Sprite& sprite, int width, int height) {
    const engine::Texture2D& texture = *sprite.texture;
    return sprite.rect.x == 0.0F && sprite.rect.y == 0.0F &&
           sprite.rect.width == static_cast<float>(texture.Width()) &&
           sprite.rect.height == static_cast<float>(texture.Height()) && width == texture.Width() &&
           height == texture.Height();
}

constexpr std::uint32_t kWhite = 0xFFFFFFFFU;

bool Opaque(const engine::Texture2D& texture) {
    const auto pixels = texture.Pixels();
    for (std::size_t i = 3; i < pixels.size(); i += engine::Texture2D::kBytesPerPixel) {
        if (pixels[i] != 255) {
            return false;
        }
    }
    return true;
}

}  // namespace

ScreenSizedArt::ScreenSizedArt(SDL_Renderer* renderer, Painter painter)
    : m_renderer(renderer), m_painter(std::move(painter)) {}

SDL_Texture* ScreenSizedArt::Find(const engine::Sprite& sprite, int width, int height,
                                  SDL_RendererFlip flip, const SDL_Color& tint,
                                  SDL_Texture* uploaded) {
    if (!sprite.texture || width <= 0 || height <= 0) {
        return nullptr;
    }
    const std::uint32_t packed = Packed(tint);
    if (uploaded != nullptr && packed == kWhite && flip == SDL_FLIP_NONE &&
        AtOwnSize(sprite, width, height)) {
        return uploaded;
    }
    const Key key{sprite.texture.get(), width, height, static_cast<int>(flip)};
    auto it = m_uploads.find({key, packed});
    if (it == m_uploads.end()) {
        const Painted& painted = PaintedFor(sprite, key, flip);
        if (!painted.pixels) {
            return nullptr;
        }
        const bool tinted = packed != kWhite;
        SdlTextureHandle texture =
            Upload(m_renderer, tinted ? Tinted(*painted.pixels, tint) : *painted.pixels);
        it = m_uploads.emplace(std::make_tuple(key, packed), Uploaded{std::move(texture), tinted})
                 .first;
    }
    if (auto painted = m_painted.find(key); painted != m_painted.end()) {
        painted->second.lastUsed = m_frame;
    }
    it->second.lastUsed = m_frame;
    return it->second.texture.get();
}

const ScreenSizedArt::Painted& ScreenSizedArt::PaintedFor(const engine::Sprite& sprite,
                                                          const Key& key, SDL_RendererFlip flip) {
    auto it = m_painted.find(key);
    if (it != m_painted.end()) {
        return it->second;
    }
    const auto [texture, width, height, flips] = key;
    std::optional<engine::Texture2D> pixels;
    if (AtOwnSize(sprite, width, height)) {
        pixels = *texture;
    } else {
        pixels = m_painter(sprite, {width, height});
    }
    // A painter that answers with another size is not trusted with this one.
    if (pixels && (pixels->Width() != width || pixels->Height() != height)) {
        pixels.reset();
    }
    if (pixels && flip != SDL_FLIP_NONE) {
        pixels = Mirrored(*pixels, flip);
    }
    return m_painted.emplace(key, Painted{std::move(pixels), sprite.texture, m_frame})
        .first->second;
}

void ScreenSizedArt::EndFrame() {
    const bool crowded = m_painted.size() > kMaxPainted;
    const std::uint64_t keep = crowded ? 0 : kKeepFrames;
    std::erase_if(m_uploads, [this, keep](const auto& entry) {
        const Uploaded& upload = entry.second;
        return upload.lastUsed != m_frame && (upload.tinted || m_frame - upload.lastUsed > keep);
    });
    std::erase_if(m_painted, [this, keep](const auto& entry) {
        return m_frame - entry.second.lastUsed > keep;
    });
    ++m_frame;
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
    // Known once here: a picture with no transparent pixel replaces what is under it, which
    // costs far less than blending it.
    SDL_SetTextureBlendMode(uploaded.get(),
                            Opaque(texture) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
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

engine::Texture2D ScreenSizedArt::Tinted(const engine::Texture2D& texture, const SDL_Color& tint) {
    engine::Texture2D tinted = texture;
    const std::array<unsigned, 4> factors{tint.r, tint.g, tint.b, tint.a};
    auto pixels = tinted.Pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Rounded as the renderer's modulation rounds: (value * factor) / 255.
        pixels[i] = static_cast<std::uint8_t>(pixels[i] * factors[i % 4] / 255U);
    }
    return tinted;
}
