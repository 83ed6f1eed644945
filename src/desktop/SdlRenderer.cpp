/*
 * Draws the scene by listing a frame's draw calls and replaying them on the SDL renderer only when
 * the list differs from the one shown last, or when a loss forces it. Draw lists the board's
 * sprites and trails through the main camera first, then the canvases over them. A sprite goes by
 * the first route that fits: a kept layer of tiles, upright copies, a turned copy, and at last
 * plain triangles. Textures, fonts, texts, layers and placements are kept between frames, with
 * stamps and frame numbers telling what is stale. Forget has to be told when SDL loses the target
 * or the device, because the stamps do not show that.
 */
#include "desktop/SdlRenderer.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "desktop/ArtPalette.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RectTransform.h"
#include "engine/RegularFile.h"
#include "engine/RenderQueue.h"
#include "engine/Resources.h"
#include "engine/SceneInstance.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/TrailRenderer.h"

namespace {

// How far a pressed button sinks, in reference pixels.
constexpr float kPressedSink = 4.0F;
// The focus ring, in reference pixels: a white band between two dark lines, just outside the
// button, with corners rounded like the button art's.
constexpr float kRingLine = 2.0F;
// With a line on either side the ring is 2 + 5 + 2 = 9 wide, and the white runs from 2 to 7.
constexpr float kRingBand = 5.0F;
// Scaled with the canvas, and cut down by DrawFocusRing for small buttons.
constexpr float kRingCornerRadius = 22.0F;
// Eight steps make nine points per corner, 36 around the whole ring.
constexpr int kRingArcSteps = 8;
// Text textures not drawn for this many frames are released.
constexpr std::uint64_t kTextKeepFrames = 120;

SDL_Color ToSdl(const engine::Color& c) {
    return {c.R8(), c.G8(), c.B8(), c.A8()};
}

// Untextured callers pass 0 for u and v, which SDL does not read without a texture.
SDL_Vertex Vertex(float x, float y, const SDL_Color& color, float u, float v) {
    SDL_Vertex vertex{};
    vertex.position = {x, y};
    vertex.color = color;
    vertex.tex_coord = {u, v};
    return vertex;
}

// Texture coordinates of a point of a sprite given as a fraction of its rect, (0, 0) bottom-left.
SDL_FPoint SpriteUv(const engine::Sprite& sprite, float fx, float fy) {
    const engine::Texture2D& texture = *sprite.texture;
    const float px = sprite.rect.x + fx * sprite.rect.width;
    // A fraction counts up from the bottom while texture rows count down from the top: fy 0 gives
    // the lower edge, rect.y + rect.height.
    const float py = sprite.rect.y + (1.0F - fy) * sprite.rect.height;
    return {px / static_cast<float>(texture.Width()), py / static_cast<float>(texture.Height())};
}

// A world point on a screen height pixels tall, y down.
SDL_FPoint ScreenPoint(const engine::Camera::Mapping& camera, const engine::Vector2& world,
                       int height) {
    const engine::Vector3 p = camera.Apply(engine::Vector3(world));
    return {p.x, static_cast<float>(height) - p.y};
}

// Whether uv covers the whole picture.
bool WholeUv(const engine::Rect& uv) {
    // Compared exactly on purpose: a tile cut even slightly short must not be drawn with the whole
    // picture.
    return uv.x == 0.0F && uv.y == 0.0F && uv.width == 1.0F && uv.height == 1.0F;
}

// In reference pixels; the caller multiplies by the canvas scale. A button that is pressed but not
// interactable does not sink.
float ButtonSink(const engine::Graphic& graphic) {
    const engine::Button* button = graphic.OwningButton();
    return button != nullptr && button->IsPressed() && button->Interactable() ? kPressedSink : 0.0F;
}

// Fills the band between inner and outer pixels outside box, whose corners are rounded by radius.
void FillRoundedBand(DrawList& list, const SDL_FRect& box, float radius, float inner, float outer,
                     const SDL_Color& color) {
    // Corner centres clockwise from the top right, each with the angle its arc starts at (y down).
    const std::array<std::pair<SDL_FPoint, float>, 4> corners{{
        {{box.x + box.w - radius, box.y + radius}, -90.0F},
        {{box.x + box.w - radius, box.y + box.h - radius}, 0.0F},
        {{box.x + radius, box.y + box.h - radius}, 90.0F},
        {{box.x + radius, box.y + radius}, 180.0F},
    }};
    // Holds an inner and an outer point in turn, so pair i sits at 2i and 2i + 1.
    std::vector<SDL_Vertex> vertices;
    for (const auto& [centre, start] : corners) {
        for (int step = 0; step <= kRingArcSteps; ++step) {
            // The last step of a corner points the same way as the first of the next: the top
            // right ends at -90 + 90 = 0, where the bottom right starts. Joining the two makes the
            // straight side.
            const float degrees = start + 90.0F * static_cast<float>(step) / kRingArcSteps;
            const float radians = degrees * std::numbers::pi_v<float> / 180.0F;
            const float dx = std::cos(radians);
            const float dy = std::sin(radians);
            for (const float offset : {radius + inner, radius + outer}) {
                vertices.push_back(
                    Vertex(centre.x + dx * offset, centre.y + dy * offset, color, 0.0F, 0.0F));
            }
        }
    }
    const int pairs = static_cast<int>(vertices.size()) / 2;
    std::vector<int> indices;
    for (int i = 0; i < pairs; ++i) {
        const int a = 2 * i;
        // The modulo joins the last pair to the first and closes the ring.
        const int b = 2 * ((i + 1) % pairs);
        // Two triangles per gap: pairs 0 and 1 give 0, 1, 3 and 0, 3, 2.
        indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    list.Geometry(nullptr, vertices, indices);
}

// The button whose focus marker is to be drawn; null when none.
const engine::Button* MarkedButton() {
    const auto* events = engine::SceneInstance<engine::EventSystem>::Find();
    // All three must hold: an event system, active and enabled, with the focus showing. The
    // focused button may still be null.
    if (events == nullptr || !events->IsActiveAndEnabled() || !events->FocusVisible()) {
        return nullptr;
    }
    return events->FocusedButton();
}

// Font files are a few megabytes; one far larger is not a font the game ships.
constexpr std::uint64_t kMaxFontBytes = std::uint64_t{64} << 20U;

// Prefers the font among the resources and otherwise names one in the system's DejaVu folder. That
// second path is not checked here; OpenFont returns null when it cannot be opened.
std::filesystem::path FontFile(const std::string& name) {
    std::filesystem::path bundled = engine::Resources::Root() / "Fonts" / (name + ".ttf");
    std::error_code error;
    if (std::filesystem::is_regular_file(bundled, error)) {
        return bundled;
    }
    // Lives across calls so that each path is warned about once, not for every size opened.
    static std::set<std::filesystem::path> told;
    if (std::filesystem::exists(bundled, error) && told.insert(bundled).second) {
        engine::Log::Warning("Font file is not a regular file and is passed over: " +
                             bundled.string());
    }
    return std::filesystem::path("/usr/share/fonts/truetype/dejavu") / (name + ".ttf");
}

// The font in file at pixelSize; null for a file that is not a regular one (a FIFO planted
// under the resources is never waited on) or not a font.
TTF_Font* OpenFont(const std::filesystem::path& file, int pixelSize) {
    const int fd = engine::RegularFile::Open(file, kMaxFontBytes);
    if (fd < 0) {
        return nullptr;
    }
    FILE* stream = ::fdopen(fd, "rb");
    // Ownership climbs from descriptor to stream to SDL source to font, and each failure closes
    // just the topmost owner reached so far. Closing a lower one as well would close the file
    // twice.
    if (stream == nullptr) {
        ::close(fd);
        return nullptr;
    }
    // SDL_TRUE makes the source close the stream when it is closed itself.
    SDL_RWops* source = SDL_RWFromFP(stream, SDL_TRUE);
    if (source == nullptr) {
        std::fclose(stream);
        return nullptr;
    }
    // The font owns the source from here, and closes it (and the file) with itself.
    return TTF_OpenFontRW(source, 1, pixelSize);
}

SDL_FRect Floating(const SDL_Rect& rect) {
    return {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
            static_cast<float>(rect.h)};
}

void SetTint(SDL_Texture* texture, const SDL_Color& color) {
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, ScreenSizedArt::Painter painter,
                         std::function<bool(const engine::Sprite&)> round)
    : m_renderer(renderer), m_sized(renderer, std::move(painter)), m_round(std::move(round)) {
    // Without this, fills of a translucent colour would overwrite what lies under them.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// Uploads a texture on first use and finds it by address afterwards. Gives null for an empty
// texture or a failed upload; a failure is not stored, so the next call tries again.
SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const engine::Texture2D>& texture) {
    if (!texture || texture->Empty()) {
        return nullptr;
    }
    auto it = m_textures.find(texture.get());
    if (it != m_textures.end()) {
        return it->second.texture.get();
    }
    SdlTextureHandle uploaded = ScreenSizedArt::Upload(m_renderer, *texture);
    if (!uploaded) {
        return nullptr;
    }
    SDL_Texture* drawn = uploaded.get();
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // Blending left off marks a texture as opaque, which DrawLayer needs to know. Should the query
    // fail, the value set above stands and the texture counts as blended.
    SDL_GetTextureBlendMode(drawn, &blend);
    m_textures[texture.get()] = {std::move(uploaded), texture, texture->Width(), texture->Height(),
                                 blend == SDL_BLENDMODE_NONE};
    return drawn;
}

// Fonts are kept per name and size. A font that does not open is replaced by DejaVuSans, stored
// under the name that was asked for.
TTF_Font* SdlRenderer::FontFor(const std::string& name, int pixelSize) {
    const auto key = std::make_pair(name, pixelSize);
    if (auto it = m_fonts.find(key); it != m_fonts.end()) {
        return it->second.get();
    }
    TtfFontHandle font(OpenFont(FontFile(name), pixelSize));
    if (!font && name != "DejaVuSans") {
        font.reset(OpenFont(FontFile("DejaVuSans"), pixelSize));
    }
    if (!font && !m_warnedFont) {
        // One warning for the whole life of the renderer, whichever font was missing.
        m_warnedFont = true;
        engine::Log::Warning("Font not found; texts are not drawn");
    }
    TTF_Font* opened = font.get();
    // A null is stored too, so a missing font is not searched for on disk again each frame.
    m_fonts[key] = std::move(font);
    return opened;
}

void SdlRenderer::Draw(engine::Engine& engine, int width, int height) {
    // The caches note this number as their last use, so it has to move on even for a frame that is
    // not replayed.
    ++m_frame;
    engine::Scene& scene = engine.GetScene();
    // Without a main camera the board is left out, but the background and the canvases are still
    // drawn.
    const engine::Camera* camera = engine::Camera::Main(scene);
    const engine::Color background =
        camera != nullptr ? camera->backgroundColor : engine::Color::FromHex(0x33691E);
    m_list.Reset();
    // The background's own alpha is ignored; the frame starts fully opaque.
    m_list.Clear({background.R8(), background.G8(), background.B8(), 255});
    if (camera != nullptr) {
        DrawBoard(scene, *camera, width, height);
    }
    DrawCanvases(scene, height);
    // The pixels of the frame shown already are still on the target (and on screen): a frame
    // that would draw the same is not drawn again. One that draws into its own textures changes
    // them under the same addresses, so it is drawn whatever it compares as.
    const bool same = !m_list.DrawsIntoTextures() && m_list == m_shown;
    // A loss noted by Forget forces one replay even when the lists are equal, as the target no
    // longer holds that picture.
    m_drew = m_redraw || !same;
    m_redraw = false;
    if (m_drew) {
        m_list.Replay(m_renderer);
        // The list just replayed becomes the one to compare with, and the old one is reset and
        // filled by the next Draw.
        std::swap(m_list, m_shown);
    }
    // After the replay, which needs every texture the frame named.
    DropUnused();
}

void SdlRenderer::DrawBoard(engine::Scene& scene, const engine::Camera& camera, int width,
                            int height) {
    // Once per frame: what every board picture's place on screen is worked out from.
    const engine::Application& application = camera.GetEngine().GetApplication();
    m_mapping = camera.ScreenMapping();
    // Gathers what a sprite's screen position depends on besides the sprite itself. PlacedFor and
    // DrawKeptLayer compare it whole, so anything new that moves the board on screen has to be
    // added here.
    m_view = {&camera,
              camera.GetNode().PlacementStamp(),
              camera.orthographicSize,
              application.ScreenWidth(),
              application.ScreenHeight(),
              width,
              height};
    const auto toScreen = [&](const engine::Vector2& world) {
        return ScreenPoint(m_mapping, world, height);
    };
    // The queue gives the draw order, and a sprite's slot is its index into m_placed.
    for (const engine::RenderQueue::Item& item : m_queue.Refresh(scene)) {
        if (const engine::SpriteRenderer* sprite = item.sprite) {
            DrawSprite(*sprite, item.slot, height);
        } else if (const engine::TrailRenderer* trail = item.trail) {
            const auto points = trail->Points();
            std::vector<SDL_Vertex> vertices;
            // A stretch needs two points, so a trail with none or one draws nothing.
            for (std::size_t i = 1; i < points.size(); ++i) {
                const auto& a = points[i - 1];
                const auto& b = points[i];
                // No stretch leads into a point that starts a new segment; this leaves the gap
                // between segments.
                if (b.startsSegment) {
                    continue;
                }
                const engine::Vector2 along = (b.position - a.position).Normalized();
                // A quarter turn of the direction: along (1, 0) gives (0, 1). Each end spreads
                // half its width to both sides, so a width of 0.2 reaches 0.1 each way.
                const engine::Vector2 normal{-along.y, along.x};
                const SDL_Color ca = ToSdl(a.color);
                const SDL_Color cb = ToSdl(b.color);
                const SDL_FPoint a0 = toScreen(a.position + normal * (a.width * 0.5F));
                const SDL_FPoint a1 = toScreen(a.position - normal * (a.width * 0.5F));
                const SDL_FPoint b0 = toScreen(b.position + normal * (b.width * 0.5F));
                const SDL_FPoint b1 = toScreen(b.position - normal * (b.width * 0.5F));
                // Triangles a0, a1, b0 and a1, b1, b0, listed without indices. Each end has its
                // own colour, so the trail shades from one point to the next.
                for (const auto& [p, c] :
                     {std::pair{a0, ca}, std::pair{a1, ca}, std::pair{b0, cb}, std::pair{a1, ca},
                      std::pair{b1, cb}, std::pair{b0, cb}}) {
                    vertices.push_back(Vertex(p.x, p.y, c, 0.0F, 0.0F));
                }
            }
            if (!vertices.empty()) {
                m_list.Geometry(nullptr, vertices, {});
            }
        }
    }
}

// Tries the routes from the cheapest on; each helper that returns false has drawn nothing, and the
// next one takes over.
void SdlRenderer::DrawSprite(const engine::SpriteRenderer& sprite, std::uint32_t slot, int height) {
    if (!sprite.IsVisible()) {
        return;
    }
    const SDL_Color color = ToSdl(sprite.color);
    const Placed& placed = PlacedFor(sprite, slot, height);
    SDL_Texture* texture = placed.texture;
    const bool tiled = sprite.drawMode == engine::SpriteRenderer::DrawMode::Tiled;
    // Asked first because it compares stamps only, where DrawLayer compares the whole list of
    // tiles.
    if (tiled && texture != nullptr && DrawKeptLayer(sprite, color, m_view)) {
        return;
    }
    if (placed.upright) {
        // A single tile gains nothing from a layer; DrawPlaced can use a copy repainted at its
        // size instead.
        if (tiled && placed.tiles.size() > 1 &&
            DrawLayer(sprite, texture, placed.tiles, color, m_view)) {
            return;
        }
        for (const Placement& tile : placed.tiles) {
            DrawPlaced(texture, *sprite.sprite, tile, color);
        }
        return;
    }
    const std::vector<engine::SpriteRenderer::Quad>& quads = sprite.WorldQuads();
    // Screens were filled from the same quads in the same order, so one index serves both.
    for (std::size_t i = 0; i < quads.size(); ++i) {
        // A sprite without a texture goes straight to DrawQuad, which fills the shape with the
        // colour.
        if (texture == nullptr ||
            !DrawTurned(texture, sprite, quads[i], placed.screens[i], color)) {
            DrawQuad(texture, sprite, quads[i], placed.screens[i], color);
        }
    }
}

const SdlRenderer::Placed& SdlRenderer::PlacedFor(const engine::SpriteRenderer& sprite,
                                                  std::uint32_t slot, int height) {
    // Slots may arrive in any order; growing the list leaves default entries for those in between.
    if (m_placed.size() <= slot) {
        m_placed.resize(static_cast<std::size_t>(slot) + 1);
    }
    Placed& placed = m_placed[slot];
    // Quads stamps are never reused, so a renderer made at a freed one's address and slot is
    // still told apart.
    const std::uint64_t quadsStamp = sprite.QuadsStamp();
    // Every input of the work below is compared here. The texture generation is among them because
    // after a device loss the kept pointer would lead to a released texture.
    if (placed.renderer == &sprite && placed.quads == quadsStamp && placed.view == m_view &&
        placed.sprite == sprite.sprite && placed.textures == m_textureGeneration) {
        return placed;
    }
    placed.renderer = &sprite;
    placed.quads = quadsStamp;
    placed.view = m_view;
    placed.sprite = sprite.sprite;
    placed.textures = m_textureGeneration;
    placed.texture = sprite.sprite ? TextureFor(sprite.sprite->texture) : nullptr;
    if (sprite.sprite && placed.texture == nullptr) {
        // A picture that could not be uploaded is tried again next frame.
        placed.quads = 0;
    }
    placed.screens.clear();
    placed.tiles.clear();
    const std::vector<engine::SpriteRenderer::Quad>& quads = sprite.WorldQuads();
    for (const engine::SpriteRenderer::Quad& quad : quads) {
        std::array<SDL_FPoint, 4>& screen = placed.screens.emplace_back();
        for (std::size_t i = 0; i < 4; ++i) {
            screen[i] = ScreenPoint(m_mapping, quad.corners[i], height);
        }
        // Without a texture no tile is added, so upright stays false and the sprite is drawn as
        // coloured quads.
        if (placed.texture != nullptr) {
            if (const std::optional<Placement> upright =
                    PlaceUpright(*sprite.sprite, quad.uv, screen)) {
                placed.tiles.push_back(*upright);
            }
        }
    }
    // All or nothing: one quad that is not axis-aligned sends the whole sprite down the turned
    // route. A sprite without quads is not upright either.
    placed.upright = !placed.tiles.empty() && placed.tiles.size() == quads.size();
    return placed;
}

// Draws a whole picture at an angle by turning a copy already painted at its size on screen.
// Returns false for part of a picture, a skewed shape or when there is no such copy, and the
// caller then uses DrawQuad.
bool SdlRenderer::DrawTurned(SDL_Texture* texture, const engine::SpriteRenderer& sprite,
                             const engine::SpriteRenderer::Quad& quad,
                             const std::array<SDL_FPoint, 4>& screen, const SDL_Color& color) {
    if (!WholeUv(quad.uv)) {
        return false;
    }
    // Along the picture's bottom edge and up its left edge, on screen.
    const float ax = screen[1].x - screen[0].x;
    const float ay = screen[1].y - screen[0].y;
    const float ux = screen[3].x - screen[0].x;
    const float uy = screen[3].y - screen[0].y;
    const float across = std::hypot(ax, ay);
    const float up = std::hypot(ux, uy);
    constexpr float kTolerance = 0.01F;
    // The edges must be square to each other within a hundredth of the product of their lengths,
    // and the corner opposite the first must lie where the two edges lead. The bounds grow with
    // the size, so large and small pictures are judged alike. The first two tests keep out edges
    // of no length.
    const bool rectangle = across > 0.0F && up > 0.0F &&
                           std::fabs(ax * ux + ay * uy) < kTolerance * across * up &&
                           std::fabs(screen[2].x - screen[1].x - ux) < kTolerance * up &&
                           std::fabs(screen[2].y - screen[1].y - uy) < kTolerance * up;
    if (!rectangle) {
        return false;
    }
    // The copies come in whole pixel sizes, so an edge of 63.6 uses the one 64 wide.
    const int width = static_cast<int>(std::lround(across));
    const int height = static_cast<int>(std::lround(up));
    // Upright and unmirrored, "up" turns anticlockwise from "along" on a screen whose y grows
    // downwards; the other way round the picture is mirrored top to bottom.
    const bool mirrored = ax * uy - ay * ux > 0.0F;
    // A round picture at any angle is itself upright, which is a plain copy and far cheaper.
    const bool upright = width == height && m_round && m_round(*sprite.sprite);
    // A vertical flip covers both kinds of mirroring. A picture mirrored left to right has its
    // bottom edge running to the left, so the angle below is 180 degrees, and a vertical flip with
    // a half turn is a horizontal mirror.
    const SDL_RendererFlip flip = mirrored && !upright ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    SDL_Texture* sized = m_sized.Find(*sprite.sprite, width, height, flip, color, texture);
    if (sized == nullptr) {
        return false;
    }
    // Corners 0 and 2 lie opposite each other, so their middle is the centre whatever the angle.
    const float cx = (screen[0].x + screen[2].x) * 0.5F;
    const float cy = (screen[0].y + screen[2].y) * 0.5F;
    const SDL_FRect target{std::round(cx - static_cast<float>(width) * 0.5F),
                           std::round(cy - static_cast<float>(height) * 0.5F),
                           static_cast<float>(width), static_cast<float>(height)};
    if (upright) {
        m_list.Copy(sized, nullptr, &target);
        return true;
    }
    // No change of sign is needed: with y growing down, atan2 counts clockwise, as SDL's rotation
    // does. A bottom edge pointing straight down (0, 10) gives 90 degrees.
    const double degrees = std::atan2(ay, ax) * 180.0 / std::numbers::pi;
    m_list.Copy(sized, nullptr, &target, degrees);
    return true;
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, const engine::SpriteRenderer& sprite,
                           const engine::SpriteRenderer::Quad& quad,
                           const std::array<SDL_FPoint, 4>& screen, const SDL_Color& color) {
    // In the order of the screen corners: bottom-left, bottom-right, top-right, top-left. Another
    // order would twist the picture.
    const std::array<std::pair<float, float>, 4> uvs{{
        {quad.uv.XMin(), quad.uv.YMin()},
        {quad.uv.XMax(), quad.uv.YMin()},
        {quad.uv.XMax(), quad.uv.YMax()},
        {quad.uv.XMin(), quad.uv.YMax()},
    }};
    std::array<SDL_Vertex, 4> vertices{};
    for (std::size_t i = 0; i < 4; ++i) {
        SDL_FPoint uv{0.0F, 0.0F};
        if (texture != nullptr) {
            uv = SpriteUv(*sprite.sprite, uvs[i].first, uvs[i].second);
        }
        vertices[i] = Vertex(screen[i].x, screen[i].y, color, uv.x, uv.y);
    }
    // Both triangles share the diagonal from corner 0 to corner 2.
    static constexpr std::array<int, 6> kIndices{0, 1, 2, 0, 2, 3};
    m_list.Geometry(texture, vertices, kIndices);
}

std::optional<SdlRenderer::Placement> SdlRenderer::PlaceUpright(
    const engine::Sprite& sprite, const engine::Rect& uv, const std::array<SDL_FPoint, 4>& screen) {
    // Corners in picture order: bottom-left, bottom-right, top-right, top-left.
    constexpr float kTolerance = 0.01F;
    // A hundredth of a pixel takes up rounding in the camera's arithmetic; any real turn fails the
    // test.
    const auto same = [](float a, float b) { return std::fabs(a - b) < kTolerance; };
    const bool axisAligned = same(screen[0].y, screen[1].y) && same(screen[2].y, screen[3].y) &&
                             same(screen[0].x, screen[3].x) && same(screen[1].x, screen[2].x);
    if (!axisAligned) {
        return std::nullopt;
    }
    // Edges on whole pixels, so that neighbouring tiles meet without a seam.
    const int left = static_cast<int>(std::lround(std::min(screen[0].x, screen[1].x)));
    // Edges are rounded, not widths: a tile from 10.4 to 20.6 covers 10 to 21, and its neighbour
    // starting at 20.6 begins at 21. Rounding the widths could leave a gap or an overlap.
    const int right = static_cast<int>(std::lround(std::max(screen[0].x, screen[1].x)));
    const int top = static_cast<int>(std::lround(std::min(screen[0].y, screen[3].y)));
    const int bottom = static_cast<int>(std::lround(std::max(screen[0].y, screen[3].y)));
    Placement placed;
    placed.target = {left, top, right - left, bottom - top};
    // The uv counts from the bottom and the texture's rows from the top, so the upper edge comes
    // from 1 - YMax. The lower half of a picture 64 high starts at row 32 and takes 32 rows.
    placed.source = {
        static_cast<int>(std::lround(sprite.rect.x + uv.XMin() * sprite.rect.width)),
        static_cast<int>(std::lround(sprite.rect.y + (1.0F - uv.YMax()) * sprite.rect.height)),
        static_cast<int>(std::lround(uv.width * sprite.rect.width)),
        static_cast<int>(std::lround(uv.height * sprite.rect.height))};
    placed.whole = WholeUv(uv);
    int flip = SDL_FLIP_NONE;
    // The bottom-right corner lying left of the bottom-left one means the picture is mirrored.
    if (screen[1].x < screen[0].x) {
        flip |= SDL_FLIP_HORIZONTAL;
    }
    // On screen y grows downwards, so an upright picture has its bottom below its top.
    if (screen[0].y < screen[3].y) {
        flip |= SDL_FLIP_VERTICAL;
    }
    placed.flip = static_cast<SDL_RendererFlip>(flip);
    return placed;
}

void SdlRenderer::DrawPlaced(SDL_Texture* texture, const engine::Sprite& sprite,
                             const Placement& placed, const SDL_Color& color, bool scaledOnly) {
    // Rounding can shrink a tiny or distant tile to nothing.
    if (placed.target.w <= 0 || placed.target.h <= 0) {
        return;
    }
    // A copy repainted at the target size exists only for whole pictures. BuildLayer passes
    // scaledOnly to keep its tiles on the plain scaled route.
    SDL_Texture* sized =
        placed.whole && !scaledOnly
            ? m_sized.Find(sprite, placed.target.w, placed.target.h, placed.flip, color, texture)
            : nullptr;
    if (sized != nullptr) {
        const SDL_FRect target = Floating(placed.target);
        m_list.Copy(sized, nullptr, &target);
        return;
    }
    // The texture is shared with other sprites, so it is tinted just around this Copy and set back
    // to white. The replay comes later, so the list relies on Copy taking the tint as it stands at
    // this moment.
    SetTint(texture, color);
    const SDL_FRect target = Floating(placed.target);
    m_list.Copy(texture, &placed.source, &target, 0.0, placed.flip);
    SetTint(texture, {255, 255, 255, 255});
}

bool SdlRenderer::DrawLayer(const engine::SpriteRenderer& renderer, SDL_Texture* texture,
                            const std::vector<Placement>& tiles, const SDL_Color& color,
                            const View& view) {
    const engine::Texture2D* source = renderer.sprite->texture.get();
    // Translucent tiles blended into a clear layer and then again over the board would not give
    // the same pixels as tiles drawn directly. The lookup counts on TextureFor having stored this
    // texture, which PlacedFor sees to.
    if (!m_textures.at(source).opaque) {
        return false;
    }
    Layer& layer = m_layers[&renderer];
    layer.lastUsed = m_frame;
    // Tiles are compared by their rounded pixels, so a camera move too small to shift any of them
    // keeps the layer.
    if (!layer.texture || layer.source != source || layer.tiles != tiles ||
        layer.screenWidth != view.width || layer.screenHeight != view.height) {
        layer.source = source;
        layer.tiles = tiles;
        layer.screenWidth = view.width;
        layer.screenHeight = view.height;
        if (!BuildLayer(layer, texture, *renderer.sprite)) {
            // The erase ends the life of the layer reference, so nothing may use it after this.
            // The caller then draws the tiles one by one.
            m_layers.erase(&renderer);
            return false;
        }
    }
    // Stamped afresh even when the layer was not rebuilt, so that DrawKeptLayer can accept it next
    // frame without comparing tiles.
    layer.quads = renderer.QuadsStamp();
    layer.view = view;
    layer.sprite = renderer.sprite;
    CopyLayer(layer, color);
    return true;
}

// Copies the layer of an earlier frame when sprite, quads and view are all unchanged. The colour
// is not compared, because the layer is painted white and tinted as it is copied.
bool SdlRenderer::DrawKeptLayer(const engine::SpriteRenderer& renderer, const SDL_Color& color,
                                const View& view) {
    const auto it = m_layers.find(&renderer);
    if (it == m_layers.end()) {
        return false;
    }
    Layer& layer = it->second;
    if (!layer.texture || layer.sprite != renderer.sprite || layer.quads != renderer.QuadsStamp() ||
        !(layer.view == view)) {
        return false;
    }
    // Without this a layer in steady use would be dropped by age, since DrawLayer is not reached
    // on this route.
    layer.lastUsed = m_frame;
    CopyLayer(layer, color);
    return true;
}

void SdlRenderer::CopyLayer(const Layer& layer, const SDL_Color& color) {
    // Opaque tiles that cover their whole box need no blending: a straight copy is cheapest.
    SDL_SetTextureBlendMode(layer.texture.get(), layer.covered && color.a == 255
                                                     ? SDL_BLENDMODE_NONE
                                                     : SDL_BLENDMODE_BLEND);
    // Not set back to white, as the layer belongs to one renderer and is tinted anew for each
    // copy.
    SetTint(layer.texture.get(), color);
    const SDL_FRect area = Floating(layer.area);
    m_list.Copy(layer.texture.get(), nullptr, &area);
}

// Paints the tiles side by side into a texture of their own. The list of tiles must not be empty;
// false means that nothing is on screen or that no texture could be made.
bool SdlRenderer::BuildLayer(Layer& layer, SDL_Texture* texture, const engine::Sprite& sprite) {
    layer.texture.reset();
    SDL_Rect covered = layer.tiles.front().target;
    long tilePixels = 0;
    for (const Placement& tile : layer.tiles) {
        SDL_UnionRect(&covered, &tile.target, &covered);
        // Summed to tell below whether the tiles fill their common box.
        tilePixels += static_cast<long>(tile.target.w) * tile.target.h;
    }
    // Only the part on screen is kept: the tiles are clipped there as they would be drawn.
    const SDL_Rect screen{0, 0, layer.screenWidth, layer.screenHeight};
    if (!SDL_IntersectRect(&covered, &screen, &layer.area)) {
        return false;
    }
    // Has to be a target texture, since the list draws into it.
    layer.texture.reset(SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32,
                                          SDL_TEXTUREACCESS_TARGET, layer.area.w, layer.area.h));
    if (!layer.texture) {
        return false;
    }
    m_list.Target(layer.texture.get());
    // Cleared to transparent, so that gaps between tiles let the board show through.
    m_list.Clear({0, 0, 0, 0});
    for (Placement tile : layer.tiles) {
        // From screen to layer positions: with the area starting at x 40, a tile at 100 goes to
        // 60. The tile is a copy, so the kept list still holds screen positions for the next
        // comparison.
        tile.target.x -= layer.area.x;
        tile.target.y -= layer.area.y;
        DrawPlaced(texture, sprite, tile, {255, 255, 255, 255}, true);
    }
    // Back to the frame's own target, before CopyLayer lists the copy of the finished layer.
    m_list.Target(nullptr);
    // Two tiles of 10 by 10 side by side make 200 pixels in a box of 20 by 10, so it is covered;
    // with a gap of 5 between them the box has 250 and the layer is blended. This counts on tiles
    // that do not overlap.
    layer.covered = tilePixels == static_cast<long>(covered.w) * covered.h;
    return true;
}

void SdlRenderer::DrawCanvases(engine::Scene& scene, int height) {
    // Looked up once, before the loop, so that one button is marked in the whole frame.
    const engine::Button* marked = MarkedButton();
    const engine::Canvas* markedCanvas =
        marked != nullptr ? marked->GetNode().GetComponentInParent<engine::Canvas>() : nullptr;
    for (const engine::Canvas* canvas : engine::Canvas::ActiveCanvasesInDrawOrder(scene)) {
        const float scale = canvas->ScaleFactor();
        for (const engine::Graphic* graphic : canvas->GraphicsInDrawOrder()) {
            const float sink = ButtonSink(*graphic) * scale;
            // The kind decides the cast: whatever is not an Image is taken to be a Text, so a
            // third kind of graphic needs a branch of its own.
            if (graphic->GetKind() == engine::Graphic::Kind::Image) {
                DrawImage(static_cast<const engine::Image&>(*graphic), height, sink);
            } else {
                DrawText(static_cast<const engine::Text&>(*graphic), height, sink);
            }
        }
        // Over its own canvas only, so an overlay drawn above it still covers it.
        if (canvas == markedCanvas) {
            DrawFocusRing(engine::EventSystem::FocusRectOf(*marked), scale, height);
        }
    }
}

void SdlRenderer::DrawFocusRing(const engine::Rect& rect, float scale, int height) {
    const SDL_FRect box{rect.x, static_cast<float>(height) - rect.YMax(), rect.width, rect.height};
    // At most half the shorter side, or the corner centres would pass each other and the ring
    // would cross itself.
    const float radius = std::min(kRingCornerRadius * scale, std::min(box.w, box.h) * 0.5F);
    // The dark band is laid down at the full width of 9 and the white one over it from 2 to 7,
    // which leaves a dark line of 2 on either side (at scale 1).
    FillRoundedBand(m_list, box, radius, 0.0F, (2.0F * kRingLine + kRingBand) * scale,
                    ToSdl(ArtPalette::Text()));
    FillRoundedBand(m_list, box, radius, kRingLine * scale, (kRingLine + kRingBand) * scale,
                    ToSdl(engine::Color::White()));
}

// Draws a plain fill for an image without a sprite, a copy repainted at the target size where the
// whole sprite is shown, and otherwise a scaled part of the texture. Fully transparent or empty
// images are left out.
void SdlRenderer::DrawImage(const engine::Image& image, int height, float sink) {
    const engine::Color tint = image.TintedColor();
    if (tint.a <= 0.0F) {
        return;
    }
    const engine::Rect rect = image.DrawRect();
    if (rect.width <= 0.0F || rect.height <= 0.0F) {
        return;
    }
    // The sink is added because y grows downwards here, so a pressed button moves down.
    const SDL_FRect target{rect.x, static_cast<float>(height) - rect.YMax() + sink, rect.width,
                           rect.height};
    if (!image.sprite || !image.sprite->texture) {
        m_list.Fill(target, {tint.R8(), tint.G8(), tint.B8(), tint.A8()});
        return;
    }
    SDL_Texture* texture = TextureFor(image.sprite->texture);
    if (texture == nullptr) {
        return;
    }
    const engine::Rect source = image.SourceRect();
    const SDL_Rect src{
        static_cast<int>(std::lround(source.x)), static_cast<int>(std::lround(source.y)),
        static_cast<int>(std::lround(source.width)), static_cast<int>(std::lround(source.height))};
    // Whole pixels as the software renderer takes them, so a repainted copy lands where the
    // scaled one did.
    const SDL_Rect whole{static_cast<int>(target.x), static_cast<int>(target.y),
                         static_cast<int>(target.w), static_cast<int>(target.h)};
    const engine::Sprite& sprite = *image.sprite;
    // An image that shows only part of its sprite must not use the repainted copy, which holds the
    // whole picture.
    const bool entire = source.x == sprite.rect.x && source.y == sprite.rect.y &&
                        source.width == sprite.rect.width && source.height == sprite.rect.height;
    const SDL_Color color = ToSdl(tint);
    SDL_Texture* sized =
        entire ? m_sized.Find(sprite, whole.w, whole.h, SDL_FLIP_NONE, color, texture) : nullptr;
    if (sized != nullptr) {
        const SDL_FRect placed = Floating(whole);
        m_list.Copy(sized, nullptr, &placed);
        return;
    }
    SetTint(texture, color);
    // Here the target keeps its fractions, unlike the repainted copy above.
    m_list.Copy(texture, &src, &target);
    SetTint(texture, {255, 255, 255, 255});
}

void SdlRenderer::DrawText(const engine::Text& text, int height, float sink) {
    if (text.text.empty()) {
        return;
    }
    const engine::Color tint = text.TintedColor();
    if (tint.a <= 0.0F) {
        return;
    }
    // A very small canvas scale could round the size to 0, so it is held at 1.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(text.PixelFontSize())));
    const engine::Rect rect = text.GetRectTransform().WorldRect();
    // The alignment counts through a grid of three by three, row by row from the top left: 5 is
    // column 2, row 1, the middle right.
    const int column = static_cast<int>(text.alignment) % 3;
    // 0 stands for no wrapping; a rect narrower than a pixel still gives 1, so that it is not
    // mistaken for that.
    const int wrapWidth = text.wrap ? std::max(1, static_cast<int>(rect.width)) : 0;
    // The colour is drawn into the text's pixels, so that it is copied without modulation.
    const SDL_Color colour{tint.R8(), tint.G8(), tint.B8(), 255};
    // Alpha is left out of the key, so a text that fades keeps one texture and changes only its
    // alpha when copied.
    const std::uint32_t rgb = (static_cast<std::uint32_t>(colour.r) << 16U) |
                              (static_cast<std::uint32_t>(colour.g) << 8U) | colour.b;
    // Looked up by views of the strings, so that a text already made costs no copies.
    const auto key = std::make_tuple(std::string_view(text.font), pixelSize,
                                     std::string_view(text.text), wrapWidth, column, rgb);
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        TTF_Font* font = FontFor(text.font, pixelSize);
        if (font == nullptr) {
            return;
        }
        // Set before each rendering, since the font is shared by texts with different alignments.
        TTF_SetFontWrappedAlign(font, column == 0   ? TTF_WRAPPED_ALIGN_LEFT
                                      : column == 1 ? TTF_WRAPPED_ALIGN_CENTER
                                                    : TTF_WRAPPED_ALIGN_RIGHT);
        const SdlSurfaceHandle rendered(
            wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, text.text.c_str(), colour,
                                                           static_cast<Uint32>(wrapWidth))
                          : TTF_RenderUTF8_Blended(font, text.text.c_str(), colour));
        // In the textures' own pixel order, so that drawing is a straight blend.
        const SdlSurfaceHandle surface(
            rendered ? SDL_ConvertSurfaceFormat(rendered.get(), SDL_PIXELFORMAT_RGBA32, 0)
                     : nullptr);
        // A text that cannot be rendered is not stored, so it is tried again each frame it is
        // shown.
        if (!surface) {
            return;
        }
        SdlTextureHandle texture(SDL_CreateTextureFromSurface(m_renderer, surface.get()));
        if (!texture) {
            return;
        }
        SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
        // Tells DropUnused that this frame may have replaced a text of another size.
        m_newText = true;
        it = m_texts
                 .emplace(std::make_tuple(text.font, pixelSize, text.text, wrapWidth, column, rgb),
                          CachedText{std::move(texture), surface->w, surface->h, m_frame})
                 .first;
    }
    CachedText& cached = it->second;
    cached.lastUsed = m_frame;
    const int row = static_cast<int>(text.alignment) / 3;
    const float w = static_cast<float>(cached.width);
    const float h = static_cast<float>(cached.height);
    // A text wider than its rect hangs over: on both sides when centred, on the left when aligned
    // right.
    const float x = column == 0   ? rect.x
                    : column == 1 ? rect.x + (rect.width - w) * 0.5F
                                  : rect.XMax() - w;
    // Rows count from the top of the rect; screen y here grows downwards.
    const float top = static_cast<float>(height) - rect.YMax();
    const float y = row == 0   ? top
                    : row == 1 ? top + (rect.height - h) * 0.5F
                               : top + rect.height - h;
    // Whole pixels, so the glyphs are copied one to one and not smeared between pixels.
    const SDL_FRect target{std::round(x), std::round(y + sink), w, h};
    SDL_SetTextureAlphaMod(cached.texture.get(), tint.A8());
    m_list.Copy(cached.texture.get(), nullptr, &target);
}

// Each loss includes the lesser ones: a lost frame only forces a replay, the next level also drops
// the layers, whose pixels were drawn at run time, and a lost device drops uploaded textures and
// texts too. Fonts stay, as they do not belong to the renderer.
void SdlRenderer::Forget(Loss loss) {
    if (loss == Loss::None) {
        return;
    }
    m_redraw = true;
    if (loss == Loss::Frame) {
        return;
    }
    // It names textures that are released here.
    m_shown.Reset();
    m_layers.clear();
    if (loss == Loss::Device) {
        // Makes every kept placement stale, since each holds a bare pointer to a texture released
        // on the next line.
        ++m_textureGeneration;
        m_textures.clear();
        m_texts.clear();
    }
}

// Has to run last in a frame, when everything drawn carries the current frame number and the
// replay no longer needs what is released.
void SdlRenderer::DropUnused() {
    m_sized.EndFrame();
    std::erase_if(m_layers, [this](const auto& layer) {
        return m_frame - layer.second.lastUsed > kTextKeepFrames;
    });
    // A text drawn at a new size frame after frame (a pulsing countdown, its wrap width
    // growing with it) keeps only the size drawn last, not a large texture per step until they
    // age out.
    std::set<std::tuple<std::string, std::string, int, std::uint32_t>> resized;
    // Without a newly made text nothing can have been replaced, so the walk over all texts is
    // skipped in most frames.
    if (m_newText) {
        m_newText = false;
        for (const auto& [key, text] : m_texts) {
            if (text.lastUsed == m_frame) {
                const auto& [font, size, string, wrap, column, rgb] = key;
                // Size and wrap width are left out, so the same words in the same font, column and
                // colour count as one text at any size.
                resized.emplace(font, string, column, rgb);
            }
        }
    }
    const auto superseded = [this, &resized](const auto& entry) {
        // Texts drawn this frame are always kept, so the same words shown at two sizes at once do
        // not push each other out.
        if (resized.empty() || entry.second.lastUsed == m_frame) {
            return false;
        }
        const auto& [font, size, string, wrap, column, rgb] = entry.first;
        return resized.contains(std::make_tuple(font, string, column, rgb));
    };
    for (auto it = m_texts.begin(); it != m_texts.end();) {
        if (m_frame - it->second.lastUsed > kTextKeepFrames || superseded(*it)) {
            // The erase gives the next entry; stepping on from the erased one would not be valid.
            it = m_texts.erase(it);
        } else {
            ++it;
        }
    }
}

// Reads the renderer's current target as RGBA, four bytes per pixel, and gives nullopt when SDL
// cannot read it. The size is taken as given, so it should match the size drawn: 1280 by 720 needs
// 3686400 bytes.
std::optional<engine::Texture2D> SdlRenderer::ReadPixels(int width, int height) const {
    engine::Texture2D pixels(width, height);
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(width) *
                                     static_cast<std::size_t>(height) * 4);
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, buffer.data(),
                             width * 4) != 0) {
        return std::nullopt;
    }
    auto target = pixels.Pixels();
    std::copy(buffer.begin(), buffer.end(), target.begin());
    return pixels;
}
