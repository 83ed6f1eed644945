#include "desktop/ScreenSizedArt.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <utility>

namespace {

// Red lands in the top byte and alpha in the lowest, so opaque red gives 0xFF0000FF and an
// untinted request equals kWhite.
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
constexpr SDL_Color kWhiteColor{255, 255, 255, 255};

// tint with each channel on a step of kTintStep, 255 kept.
SDL_Color Quantised(const SDL_Color& tint) {
    const auto step = [](Uint8 value) {
        // Adding half a step before the division rounds to the nearest step: 129 gives 128 and 130
        // gives 132.
        const int rounded = (value + ScreenSizedArt::kTintStep / 2) / ScreenSizedArt::kTintStep *
                            ScreenSizedArt::kTintStep;
        // 254 and 255 round up to 256, which would wrap to 0 in a Uint8 without this limit.
        return static_cast<Uint8>(std::min(rounded, 255));
    };
    return {step(tint.r), step(tint.g), step(tint.b), step(tint.a)};
}

void SetModulation(SDL_Texture* texture, const SDL_Color& color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

bool Opaque(const engine::Texture2D& texture) {
    const auto pixels = texture.Pixels();
    // Starts at the first alpha byte and steps a whole pixel at a time, stopping at the first
    // alpha below 255.
    for (std::size_t i = 3; i < pixels.size(); i += engine::Texture2D::kBytesPerPixel) {
        if (pixels[i] != 255) {
            return false;
        }
    }
    return true;
}

}  // namespace

ScreenSizedArt::ScreenSizedArt(SDL_Renderer* renderer, Painter painter, bool animationStandIns)
    : m_renderer(renderer), m_animationStandIns(animationStandIns), m_painter(std::move(painter)) {}

SDL_Texture* ScreenSizedArt::Find(const engine::Sprite& sprite, int width, int height,
                                  SDL_RendererFlip flip, const SDL_Color& tint,
                                  SDL_Texture* uploaded) {
    if (!sprite.texture || width <= 0 || height <= 0) {
        return nullptr;
    }
    const std::uint32_t packed = Packed(tint);
    // This way out takes no place in the remembered order and leaves the caller's texture
    // modulation alone.
    if (uploaded != nullptr && packed == kWhite && flip == SDL_FLIP_NONE &&
        AtOwnSize(sprite, width, height)) {
        return uploaded;
    }
    const Key key{sprite.texture.get(), width, height, static_cast<int>(flip)};
    const UploadKey request{key, packed};
    if (m_nextAnswer < m_answers.size()) {
        const Answer& answer = m_answers[m_nextAnswer];
        if (answer.painted != nullptr && answer.request == request) {
            ++m_nextAnswer;
            // The stamps must be renewed here too, because this path skips Exact and EndFrame
            // would otherwise release a picture still on screen.
            answer.painted->lastUsed = m_frame;
            if (answer.upload == nullptr) {
                return nullptr;
            }
            answer.upload->lastUsed = m_frame;
            SetModulation(answer.upload->texture.get(), kWhiteColor);
            return answer.upload->texture.get();
        }
    }
    Answer answer{request};
    SDL_Texture* texture = Resolve(sprite, key, tint, answer);
    if (m_nextAnswer >= m_answers.size()) {
        m_answers.resize(m_nextAnswer + 1);
    }
    // A mismatch overwrites its slot. If A, B, C becomes A, X, B, C, the last three are resolved
    // once, and the next identical frame matches throughout.
    m_answers[m_nextAnswer++] = answer;
    return texture;
}

SDL_Texture* ScreenSizedArt::Resolve(const engine::Sprite& sprite, const Key& key,
                                     const SDL_Color& tint, Answer& answer) {
    if (m_animationStandIns) {
        if (const std::optional<SDL_Texture*> standIn = StandIn(sprite, key, tint, answer)) {
            return *standIn;
        }
    }
    Uploaded* exact = Exact(sprite, key, tint, answer.painted);
    // A null upload is recorded beside a filled painted, so the next frame can repeat the null
    // answer without a search.
    answer.upload = exact;
    if (exact == nullptr) {
        return nullptr;
    }
    SetModulation(exact->texture.get(), kWhiteColor);
    return exact->texture.get();
}

std::optional<SDL_Texture*> ScreenSizedArt::StandIn(const engine::Sprite& sprite, const Key& key,
                                                    const SDL_Color& tint, Answer& answer) {
    const UploadKey& request = answer.request;
    const std::uint32_t packed = std::get<1>(request);
    Motion& motion = m_motion[{std::get<0>(key), std::get<3>(key)}];
    // Has to be read before Exact runs, which adds the key to m_painted.
    const bool newSize = !m_painted.contains(key);
    if (newSize && motion.size.Animating(m_frame) && !Steady(request)) {
        if (Uploaded* near = Near(key)) {
            motion.size.Note(m_frame);
            SetModulation(near->texture.get(), tint);
            return near->texture.get();
        }
    }
    if (newSize) {
        motion.size.Note(m_frame);
    }
    const bool newTint = packed != kWhite && !m_uploads.contains(request);
    if (newTint && motion.tint.Animating(m_frame) && !Steady(request)) {
        motion.tint.Note(m_frame);
        Painted* painted = nullptr;
        // The limit is on area: 256 × 256 still counts as small, while 300 × 220, at 66000 pixels,
        // does not.
        if (std::get<1>(key) * std::get<2>(key) <= kSmallPixels) {
            // Copies are cheap to keep here and fast to draw: a pulse soon finds its steps.
            Uploaded* step = Exact(sprite, key, Quantised(tint), painted);
            if (step == nullptr) {
                answer.painted = painted;
                return nullptr;
            }
            SetModulation(step->texture.get(), kWhiteColor);
            return step->texture.get();
        }
        Uploaded* plain = Exact(sprite, key, kWhiteColor, painted);
        if (plain == nullptr) {
            answer.painted = painted;
            return nullptr;
        }
        SetModulation(plain->texture.get(), tint);
        return plain->texture.get();
    }
    if (newTint) {
        motion.tint.Note(m_frame);
    }
    return std::nullopt;
}

ScreenSizedArt::Uploaded* ScreenSizedArt::Exact(const engine::Sprite& sprite, const Key& key,
                                                const SDL_Color& tint, Painted*& painted) {
    // Filled by PaintedFor only if it had to paint just now, which spares a second paint further
    // down for a new picture.
    std::optional<engine::Texture2D> pixels;
    Painted& entry = PaintedFor(sprite, key, &pixels);
    entry.lastUsed = m_frame;
    // Set ahead of the early returns so that callers can remember a failure as well. Map nodes do
    // not move on insertion, so the pointer holds until EndFrame erases the entry.
    painted = &entry;
    const std::uint32_t packed = Packed(tint);
    if (auto it = m_uploads.find({key, packed}); it != m_uploads.end()) {
        it->second.lastUsed = m_frame;
        return &it->second;
    }
    if (!entry.paintable) {
        return nullptr;
    }
    // The size was painted earlier but this tint has no upload, and painted pixels are not kept,
    // so they are made again.
    if (!pixels) {
        pixels = Pixels(sprite, key);
    }
    if (!pixels) {
        return nullptr;
    }
    const bool tinted = packed != kWhite;
    SdlTextureHandle texture = Upload(m_renderer, tinted ? Tinted(*pixels, tint) : *pixels);
    if (!texture) {
        return nullptr;
    }
    return &m_uploads.emplace(UploadKey{key, packed}, Uploaded{std::move(texture), m_frame})
                .first->second;
}

ScreenSizedArt::Uploaded* ScreenSizedArt::Near(const Key& key) {
    const auto [texture, width, height, flip] = key;
    const auto within = [](int painted, int asked) {
        // The share is cut to whole pixels but never below one: a side of 320 accepts 314 to 326,
        // and a side of 30 accepts 29 to 31.
        const int slack = std::max(1, static_cast<int>(static_cast<float>(asked) * kNearShare));
        return std::abs(painted - asked) <= slack;
    };
    Uploaded* nearest = nullptr;
    int best = 0;
    // Keys sort by texture first and the sizes held are above zero, so this lands on the texture's
    // first upload and the loop ends where the next texture begins.
    for (auto it = m_uploads.lower_bound({Key{texture, 0, 0, 0}, 0});
         it != m_uploads.end() && std::get<0>(std::get<0>(it->first)) == texture; ++it) {
        const auto [t, w, h, f] = std::get<0>(it->first);
        const int distance = std::abs(w - width) + std::abs(h - height);
        // Only untinted copies qualify, since the caller applies the tint by modulation and a
        // tinted copy would be multiplied twice. On equal distance the earlier key wins.
        if (f == flip && std::get<1>(it->first) == kWhite && within(w, width) &&
            within(h, height) && (nearest == nullptr || distance < best)) {
            nearest = &it->second;
            best = distance;
        }
    }
    if (nearest != nullptr) {
        nearest->lastUsed = m_frame;
    }
    return nearest;
}

bool ScreenSizedArt::Steady(const UploadKey& request) {
    // A new request starts a run with first and last both at this frame; a second call in the same
    // frame changes nothing.
    auto [it, added] = m_standIns.try_emplace(request, m_frame, m_frame);
    auto& [first, last] = it->second;
    if (!added && last + 1 < m_frame) {
        first = m_frame;
    }
    last = m_frame;
    // Both ends count: a run that began in frame 10 becomes steady in frame 14, its fifth frame.
    return m_frame - first + 1 >= kSteadyFrames;
}

ScreenSizedArt::Painted& ScreenSizedArt::PaintedFor(const engine::Sprite& sprite, const Key& key,
                                                    std::optional<engine::Texture2D>* pixels) {
    auto it = m_painted.find(key);
    if (it != m_painted.end()) {
        return it->second;
    }
    *pixels = Pixels(sprite, key);
    // A refusal by the painter is stored as well, so it is not asked again for this key while the
    // entry lasts.
    return m_painted.emplace(key, Painted{pixels->has_value(), sprite.texture, m_frame})
        .first->second;
}

std::optional<engine::Texture2D> ScreenSizedArt::Pixels(const engine::Sprite& sprite,
                                                        const Key& key) {
    const auto [texture, width, height, flips] = key;
    std::optional<engine::Texture2D> pixels;
    // At its own size the texture's pixels are copied as they are, without calling the painter.
    if (AtOwnSize(sprite, width, height)) {
        pixels = *texture;
    } else {
        pixels = m_painter(sprite, {width, height});
    }
    // A painter that answers with another size is not trusted with this one.
    if (pixels && (pixels->Width() != width || pixels->Height() != height)) {
        pixels.reset();
    }
    const auto flip = static_cast<SDL_RendererFlip>(flips);
    if (pixels && flip != SDL_FLIP_NONE) {
        pixels = Mirrored(*pixels, flip);
    }
    return pixels;
}

void ScreenSizedArt::EndFrame() {
    const bool crowded = m_painted.size() > kMaxPainted || m_uploads.size() > 2 * kMaxPainted;
    // With 0, only entries stamped in this very frame survive. With 120, one last used in frame 10
    // stays through frame 130 and goes at the end of 131.
    const std::uint64_t keep = crowded ? 0 : kKeepFrames;
    const std::size_t held = m_uploads.size() + m_painted.size();
    std::erase_if(m_uploads, [this, keep](const auto& entry) {
        return m_frame - entry.second.lastUsed > keep;
    });
    std::erase_if(m_painted, [this, keep](const auto& entry) {
        return m_frame - entry.second.lastUsed > keep;
    });
    // The answers point into what was released.
    if (m_uploads.size() + m_painted.size() != held) {
        m_answers.clear();
    }
    std::erase_if(m_standIns, [this](const auto& entry) { return entry.second.second != m_frame; });
    // A picture that has not changed for a while no longer counts as animating.
    std::erase_if(m_motion, [this](const auto& entry) {
        return std::max(entry.second.size.last, entry.second.tint.last) + kAnimationGap < m_frame;
    });
    // Slots beyond the end of a shorter frame may stay, because any release above empties the
    // whole list.
    m_nextAnswer = 0;
    ++m_frame;
}

SdlTextureHandle ScreenSizedArt::Upload(SDL_Renderer* renderer, const engine::Texture2D& texture) {
    SdlTextureHandle uploaded(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                                SDL_TEXTUREACCESS_STATIC, texture.Width(),
                                                texture.Height()));
    if (!uploaded) {
        return uploaded;
    }
    // The pitch is the byte length of one row, as the rows lie together without padding.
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
    // The flip value is a set of bits, so both can be set, which turns the picture by 180 degrees.
    const bool across = (flip & SDL_FLIP_HORIZONTAL) != 0;
    const bool down = (flip & SDL_FLIP_VERTICAL) != 0;
    constexpr std::size_t kPixel = engine::Texture2D::kBytesPerPixel;
    for (int y = 0; y < h; ++y) {
        const int sy = down ? h - 1 - y : y;
        for (int x = 0; x < w; ++x) {
            // In a row of four pixels, target column 0 reads column 3 and column 1 reads column 2.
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
