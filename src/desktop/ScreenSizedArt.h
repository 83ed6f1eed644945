#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "desktop/PixelPainter.h"
#include "desktop/SdlHandle.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

// Pictures painted at the pixel size they are shown at, mirrored and tinted in their pixels, so
// that the renderer draws them with plain copies instead of filtering a larger picture down and
// modulating it on every frame (the software renderer's slowest paths). Each picture is
// painted once per size and mirroring; each tint of it is uploaded once. Painted pixels are
// let go once uploaded: a later tint asks the painter again (a read from the art cache).
//
// With stand-ins on, animations do not paint or upload a picture a frame: while a picture's
// tint changes frame
// after frame, a tint not yet uploaded is drawn from the copy of the tint rounded to steps of
// kTintStep, kept like any other (a small picture: up to kSmallPixels), or as the renderer's
// colour and alpha modulation of its untinted copy (a large one, whose copies would cost more
// memory than modulating costs time); while its size changes frame after frame, a size not yet
// painted is drawn scaled from the nearest painted size within kNearShare. A tint or size asked for
// in kSteadyFrames frames running is steady and gets its own copy, so a still screen is drawn
// exactly as painted. The game leaves stand-ins off: every frame is then drawn exactly as
// painted, which screenshots compared pixel by pixel hold it to, and measured frames showed no
// gain from them. Either way a pulse that comes back to the same sizes and tints finds them
// kept.
//
// A size or tint not drawn for kKeepFrames frames is released, as after a new cell or window
// size, and sooner when many pile up. The draw list is much the same frame
// after frame, so each request is first compared with the one at its place in the last frame's
// order, which answers most of them without a search.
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
    // How far, as a share of each side, a picture whose size is changing may be scaled from a
    // painted size: two per cent looks the same, and spares a paint on most frames.
    static constexpr float kNearShare = 0.02F;
    // Tints of an animating picture are rounded to steps of this much per channel: a step no
    // one sees, and a pulse comes back to the steps it has copies of.
    static constexpr int kTintStep = 4;
    static constexpr int kSmallPixels = 256 * 256;
    // Changes this many frames apart or closer are one animation (see Changes below).
    static constexpr std::uint64_t kAnimationGap = 4;
    // Frames a size or tint must hold, asked for frame after frame, to be steady.
    static constexpr std::uint64_t kSteadyFrames = kAnimationGap + 1;

    // animationStandIns: whether animating pictures may be drawn from near sizes and rounded
    // tints.
    ScreenSizedArt(SDL_Renderer* renderer, Painter painter, bool animationStandIns = false);
    ScreenSizedArt(const ScreenSizedArt&) = delete;
    ScreenSizedArt& operator=(const ScreenSizedArt&) = delete;

    // The sprite's whole picture to draw at width × height pixels, mirrored by flip, its colours
    // multiplied by tint, with the texture's colour and alpha modulation set as it must be
    // drawn (see above: a picture that is animating may come at a near size, or modulated). At
    // the sprite's own size it is the sprite's texture; at any other size the painter's
    // picture. Null when the painter cannot paint it at that size (the caller then scales the
    // sprite's own texture). uploaded is the sprite's texture as the caller already holds it,
    // or null: it serves, untouched, at the own size, unmirrored and untinted, in place of a
    // second copy.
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
    using UploadKey = std::tuple<Key, std::uint32_t>;
    struct Painted {
        // False when the painter cannot paint the picture at this size.
        bool paintable = false;
        // Holds the source picture so that its address, part of the key, is not reused.
        std::shared_ptr<const engine::Texture2D> source;
        std::uint64_t lastUsed = 0;
    };
    struct Uploaded {
        SdlTextureHandle texture;
        std::uint64_t lastUsed = 0;
    };
    // The last two frames in which a picture (a texture and its mirroring) was given a size,
    // or a tint, it had no copy for: both within kAnimationGap frames of each other and of now
    // mean it is animating (one alone is a screen's first frame, a new window size or a single
    // change; a bar that shrinks by a pixel every few frames is animating).
    struct Changes {
        std::uint64_t last = 0;
        std::uint64_t before = 0;
        void Note(std::uint64_t frame) {
            if (last != frame) {
                before = last;
                last = frame;
            }
        }
        bool Animating(std::uint64_t frame) const {
            return before != 0 && frame - last <= kAnimationGap && last - before <= kAnimationGap;
        }
    };
    struct Motion {
        Changes size;
        Changes tint;
    };
    // A request and its answer, remembered at its place in the frame's order.
    struct Answer {
        UploadKey request;
        Painted* painted = nullptr;
        Uploaded* upload = nullptr;
    };

    // The texture for a request not answered by the last frame's order; answer is filled when
    // it may be remembered (an exact copy or none, not a stand-in for an animation).
    SDL_Texture* Resolve(const engine::Sprite& sprite, const Key& key, const SDL_Color& tint,
                         Answer& answer);
    // With stand-ins on, the answer for an animating picture drawn from a near size or a rounded
    // tint (null when it cannot be painted), noting the change; none when the exact copy serves.
    std::optional<SDL_Texture*> StandIn(const engine::Sprite& sprite, const Key& key,
                                        const SDL_Color& tint, Answer& answer);
    // The exact upload of key in tint, made when missing; null when it cannot be painted.
    Uploaded* Exact(const engine::Sprite& sprite, const Key& key, const SDL_Color& tint,
                    Painted*& painted);
    // The untinted upload nearest to key's size among this picture's, within kNearShare.
    Uploaded* Near(const Key& key);
    Painted& PaintedFor(const engine::Sprite& sprite, const Key& key,
                        std::optional<engine::Texture2D>* pixels);
    std::optional<engine::Texture2D> Pixels(const engine::Sprite& sprite, const Key& key);
    // Notes that request was drawn from a stand-in; true when it has been, frame after frame,
    // for kSteadyFrames frames, so that it gets its own copy now.
    bool Steady(const UploadKey& request);

    SDL_Renderer* m_renderer;
    bool m_animationStandIns = false;
    Painter m_painter;
    std::map<Key, Painted> m_painted;
    std::map<UploadKey, Uploaded> m_uploads;
    std::map<std::pair<const engine::Texture2D*, int>, Motion> m_motion;
    // Requests drawn from a stand-in: the first and last frames of their run of frames.
    std::map<UploadKey, std::pair<std::uint64_t, std::uint64_t>> m_standIns;
    std::vector<Answer> m_answers;
    std::size_t m_nextAnswer = 0;
    // Starts at 1, so that no picture counts as having changed "the frame before" the first.
    std::uint64_t m_frame = 1;
};
