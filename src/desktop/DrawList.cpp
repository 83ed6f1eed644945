/*
 * Records a frame's drawing as a list of commands, compares two such lists, and makes the SDL
 * calls from one. The recording methods append one command per call, and Geometry also appends to
 * vertex and index arrays that the whole list shares. A texture's modulation and blend mode are
 * read while recording; Replay sets them on the texture around the draw and then restores them.
 * Reset empties the list for another frame. Order matters throughout, since a Target or Clip
 * command governs those after it.
 */
#include "desktop/DrawList.h"

#include <algorithm>

namespace {

// SDL's structs are plain C and have no operator==, hence these overloads. Floats are compared
// exactly, so the slightest movement counts as a change.
bool Same(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Same(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

bool Same(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool Same(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && Same(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}

// The texture's modulation and blend mode as SDL holds them now.
struct TextureState {
    SDL_Color color{255, 255, 255, 255};
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

// Should SDL refuse a query, the defaults of TextureState stand: no tint, full alpha, blending.
TextureState StateOf(SDL_Texture* texture) {
    TextureState state;
    SDL_GetTextureColorMod(texture, &state.color.r, &state.color.g, &state.color.b);
    SDL_GetTextureAlphaMod(texture, &state.color.a);
    SDL_GetTextureBlendMode(texture, &state.blend);
    return state;
}

void Apply(SDL_Texture* texture, const TextureState& state) {
    SDL_SetTextureColorMod(texture, state.color.r, state.color.g, state.color.b);
    SDL_SetTextureAlphaMod(texture, state.color.a);
    SDL_SetTextureBlendMode(texture, state.blend);
}

// Sets the command's state on its texture for the length of one call, then puts back what was
// there (only when it differs, the usual case being a copy in the texture's own state).
template <class Call>
void WithState(const DrawList::Command& command, Call call) {
    const TextureState before = StateOf(command.texture);
    // The two differ, for example, when Copy recorded BLEND for a faded picture whose texture is
    // set to NONE: BLEND is set for the call and NONE put back after it.
    const bool differs = !Same(before.color, command.color) || before.blend != command.blend;
    if (differs) {
        Apply(command.texture, {command.color, command.blend});
    }
    call();
    if (differs) {
        Apply(command.texture, before);
    }
}

}  // namespace

// All fields can be compared whatever the kind, because those a kind does not use keep their
// initial values from emplace_back.
bool operator==(const DrawList::Command& a, const DrawList::Command& b) {
    return a.kind == b.kind && a.blend == b.blend && a.flip == b.flip &&
           a.hasSource == b.hasSource && a.hasTarget == b.hasTarget && a.texture == b.texture &&
           Same(a.color, b.color) && Same(a.source, b.source) && Same(a.target, b.target) &&
           a.angle == b.angle && a.firstVertex == b.firstVertex && a.vertexCount == b.vertexCount &&
           a.firstIndex == b.firstIndex && a.indexCount == b.indexCount;
}

// Geometry commands hold only offsets and counts, so the arrays must be compared too: a moved
// triangle changes its vertices but not its command.
bool operator==(const DrawList& a, const DrawList& b) {
    const auto sameVertex = [](const SDL_Vertex& p, const SDL_Vertex& q) { return Same(p, q); };
    return a.m_intoTextures == b.m_intoTextures && a.m_commands == b.m_commands &&
           a.m_indices == b.m_indices &&
           std::equal(a.m_vertices.begin(), a.m_vertices.end(), b.m_vertices.begin(),
                      b.m_vertices.end(), sameVertex);
}

// Clearing a vector keeps its capacity, so the next frame can record without allocating again.
void DrawList::Reset() {
    m_commands.clear();
    m_vertices.clear();
    m_indices.clear();
    m_intoTextures = false;
}

void DrawList::Clear(const SDL_Color& color) {
    Command& command = m_commands.emplace_back();
    command.kind = Kind::Clear;
    command.color = color;
    // Kept in the record only: Replay sets no blend mode for a clear, as SDL_RenderClear
    // overwrites whatever the mode.
    command.blend = SDL_BLENDMODE_NONE;
}

void DrawList::Fill(const SDL_FRect& rect, const SDL_Color& color) {
    Command& command = m_commands.emplace_back();
    command.kind = Kind::Fill;
    command.color = color;
    command.blend = color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // Without this flag Replay would pass a null rect, which makes SDL fill the whole target.
    command.hasTarget = true;
    command.target = rect;
}

void DrawList::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target,
                    double angle, SDL_RendererFlip flip) {
    if (texture == nullptr) {
        return;
    }
    const TextureState state = StateOf(texture);
    Command& command = m_commands.emplace_back();
    command.kind = Kind::Copy;
    command.texture = texture;
    command.color = state.color;
    command.blend = state.blend;
    command.angle = angle;
    command.flip = flip;
    if (source != nullptr) {
        command.hasSource = true;
        command.source = *source;
    }
    if (target != nullptr) {
        command.hasTarget = true;
        command.target = *target;
    }
    // A texture that already blends needs no further check; the rest decides whether one set to
    // NONE may stay so.
    if (command.blend != SDL_BLENDMODE_NONE) {
        return;
    }
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    const int sourceWidth = source != nullptr ? source->w : width;
    const int sourceHeight = source != nullptr ? source->h : height;
    // A 64x32 source copied to a 64x32 target counts as unscaled, to 96x48 it does not. A null
    // target counts as scaled, because it stretches the picture over a whole target of unknown
    // size.
    const bool unscaled = target != nullptr && target->w == static_cast<float>(sourceWidth) &&
                          target->h == static_cast<float>(sourceHeight);
    // NONE would ignore the alpha and write a faded picture at full strength. A tint alone does
    // not force blending, since the pixels stay opaque.
    if (state.color.a != 255 || angle != 0.0 || flip != SDL_FLIP_NONE || !unscaled) {
        command.blend = SDL_BLENDMODE_BLEND;
    }
}

void DrawList::Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                        std::span<const int> indices, SDL_BlendMode drawBlend) {
    Command& command = m_commands.emplace_back();
    command.kind = Kind::Geometry;
    command.texture = texture;
    command.blend = drawBlend;
    if (texture != nullptr) {
        const TextureState state = StateOf(texture);
        command.color = state.color;
        // Triangles leave their edges' pixels to the blend, whatever the picture.
        command.blend = state.blend == SDL_BLENDMODE_NONE ? SDL_BLENDMODE_BLEND : state.blend;
    }
    // Offsets, not pointers, because the arrays may move as they grow. They are taken before the
    // insert: after a first call with 4 vertices and 6 indices, the second gets firstVertex 4 and
    // firstIndex 6. Its indices are stored unchanged and still count from its own first vertex, as
    // Replay hands SDL a pointer to that one.
    command.firstVertex = static_cast<std::uint32_t>(m_vertices.size());
    command.vertexCount = static_cast<std::uint32_t>(vertices.size());
    command.firstIndex = static_cast<std::uint32_t>(m_indices.size());
    command.indexCount = static_cast<std::uint32_t>(indices.size());
    m_vertices.insert(m_vertices.end(), vertices.begin(), vertices.end());
    m_indices.insert(m_indices.end(), indices.begin(), indices.end());
}

void DrawList::Target(SDL_Texture* texture) {
    Command& command = m_commands.emplace_back();
    command.kind = Kind::Target;
    command.texture = texture;
    // Once set, the flag holds until Reset, even when a later call turns back to the screen.
    m_intoTextures = m_intoTextures || texture != nullptr;
}

void DrawList::Clip(const SDL_Rect* rect) {
    Command& command = m_commands.emplace_back();
    command.kind = Kind::Clip;
    if (rect != nullptr) {
        command.hasTarget = true;
        // Stored as floats to share the target field; whole numbers up to 16777216 survive the
        // trip back to int in Replay.
        command.target = {static_cast<float>(rect->x), static_cast<float>(rect->y),
                          static_cast<float>(rect->w), static_cast<float>(rect->h)};
    }
}

// Sets no render target or clip of its own at the start, so commands before the first Target or
// Clip act under what the renderer already has.
void DrawList::Replay(SDL_Renderer* renderer) const {
    for (const Command& command : m_commands) {
        const SDL_FRect* target = command.hasTarget ? &command.target : nullptr;
        switch (command.kind) {
            case Kind::Clear:
                SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b,
                                       command.color.a);
                SDL_RenderClear(renderer);
                break;
            case Kind::Fill:
                SDL_SetRenderDrawColor(renderer, command.color.r, command.color.g, command.color.b,
                                       command.color.a);
                SDL_SetRenderDrawBlendMode(renderer, command.blend);
                SDL_RenderFillRectF(renderer, target);
                break;
            case Kind::Copy:
                WithState(command, [&] {
                    const SDL_Rect* source = command.hasSource ? &command.source : nullptr;
                    // The turning call is kept for copies that need it; its null centre turns the
                    // picture about the middle of its target.
                    if (command.angle == 0.0 && command.flip == SDL_FLIP_NONE) {
                        SDL_RenderCopyF(renderer, command.texture, source, target);
                    } else {
                        SDL_RenderCopyExF(renderer, command.texture, source, target, command.angle,
                                          nullptr, command.flip);
                    }
                });
                break;
            case Kind::Geometry: {
                const auto draw = [&] {
                    SDL_RenderGeometry(
                        renderer, command.texture, &m_vertices[command.firstVertex],
                        static_cast<int>(command.vertexCount),
                        command.indexCount > 0 ? &m_indices[command.firstIndex] : nullptr,
                        static_cast<int>(command.indexCount));
                };
                // Untextured triangles have no texture state to set, so their blend mode goes to
                // the renderer.
                if (command.texture != nullptr) {
                    WithState(command, draw);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer, command.blend);
                    draw();
                }
                break;
            }
            case Kind::Target:
                SDL_SetRenderTarget(renderer, command.texture);
                break;
            case Kind::Clip: {
                SDL_Rect rect{
                    static_cast<int>(command.target.x), static_cast<int>(command.target.y),
                    static_cast<int>(command.target.w), static_cast<int>(command.target.h)};
                // A null rect lifts the limit, whereas passing the zeroed rect would set an empty
                // one.
                SDL_RenderSetClipRect(renderer, command.hasTarget ? &rect : nullptr);
                break;
            }
        }
    }
    // Fills and untextured geometry change this mode as they go. The render target, clip and draw
    // colour are not put back here.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}
