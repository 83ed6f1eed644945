#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

// One frame's drawing as the SDL calls that make it, kept rather than made at once, so that a
// frame can be compared with the last one shown (and not drawn again when nothing changed) and
// replayed through SDL alone. Each call keeps what SDL would read when it is made: the texture's
// colour and alpha modulation and blend mode, the draw colour, rects, turn and mirroring, so a
// replay gives the pixels drawing at once gave however the textures' state changes in between.
// Textures are kept by address: the list is valid while the textures it names live.
class DrawList final {
  public:
    enum class Kind : std::uint8_t { Clear, Fill, Copy, Geometry, Target, Clip };
    struct Command {
        Kind kind = Kind::Clear;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        // Copies: the source part is given (else the whole texture); Clip: a rect is set.
        bool hasSource = false;
        bool hasTarget = false;
        // The texture drawn or drawn into; null for the screen (Target) and untextured geometry.
        SDL_Texture* texture = nullptr;
        // The draw colour (Clear, Fill) or the texture's modulation (Copy, Geometry).
        SDL_Color color{255, 255, 255, 255};
        SDL_Rect source{};
        // Where a copy lands (none: the whole target), the rect filled, or the clip rect.
        SDL_FRect target{};
        double angle = 0.0;
        // Geometry: its vertices and indices in the list's own arrays.
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
        friend bool operator==(const Command& a, const Command& b);
    };

    void Reset();
    void Clear(const SDL_Color& color);
    // A fill with the colour's alpha: an opaque one replaces what is under it, without blending.
    void Fill(const SDL_FRect& rect, const SDL_Color& color);
    // A copy as SDL_RenderCopyExF makes it, with the texture's state of now. A picture uploaded
    // as needing no blending (no transparent pixel) is blended all the same wherever it would
    // let what is under it show or leave pixels it should cover: faded, scaled or turned.
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect* target,
              double angle = 0.0, SDL_RendererFlip flip = SDL_FLIP_NONE);
    // Triangles as SDL_RenderGeometry draws them; without a texture in the draw blend mode.
    void Geometry(SDL_Texture* texture, std::span<const SDL_Vertex> vertices,
                  std::span<const int> indices, SDL_BlendMode drawBlend = SDL_BLENDMODE_BLEND);
    // What the following calls draw into: texture, or the screen for null.
    void Target(SDL_Texture* texture);
    // Limits the following calls to rect; null for no limit.
    void Clip(const SDL_Rect* rect);

    // Makes the calls on renderer, in order. Each texture is left with the state it had, so
    // that what the next frame records reads the renderer's own settings, not the replay's; the
    // draw blend mode is left as BLEND.
    void Replay(SDL_Renderer* renderer) const;

    const std::vector<Command>& Commands() const { return m_commands; }
    // What Geometry commands index into (firstVertex, firstIndex).
    std::span<const SDL_Vertex> Vertices() const { return m_vertices; }
    std::span<const int> Indices() const { return m_indices; }
    // Whether the frame draws into a texture of its own (it then changes the texture, which a
    // comparison of addresses cannot see).
    bool DrawsIntoTextures() const { return m_intoTextures; }
    // The same calls with the same values, textures by address.
    friend bool operator==(const DrawList& a, const DrawList& b);

  private:
    std::vector<Command> m_commands;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    bool m_intoTextures = false;
};
