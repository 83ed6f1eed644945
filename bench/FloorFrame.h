#pragma once

// A frame of the game drawn headless, and its floor: the same frame's SDL calls, as the renderer
// recorded them, made again by a bare loop on the same SDL renderer and target. What the game
// spends above the floor is its own (walking the scene, placing, choosing pictures); the floor is
// what SDL needs for those pixels whatever the game does.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "common/UpdateManager.h"
#include "desktop/ArtLibrary.h"
#include "desktop/DrawList.h"
#include "desktop/SdlHandle.h"
#include "desktop/SdlRenderer.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Vector2Int.h"
#include "scene/GameScene.h"
#include "services/GDPR/GDPRConsentPanel.h"

namespace bench_support {

// The calls of a DrawList made one by one, as a program that knew the frame beforehand would
// make them: each command's state set, then its SDL call. Nothing is compared or put back.
inline void ReplayBare(SDL_Renderer* sdl, std::span<const DrawList::Command> commands,
                       std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    for (const DrawList::Command& c : commands) {
        const SDL_FRect* target = c.hasTarget ? &c.target : nullptr;
        switch (c.kind) {
            case DrawList::Kind::Clear:
                SDL_SetRenderDrawColor(sdl, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderClear(sdl);
                break;
            case DrawList::Kind::Fill:
                SDL_SetRenderDrawColor(sdl, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_SetRenderDrawBlendMode(sdl, c.blend);
                SDL_RenderFillRectF(sdl, target);
                break;
            case DrawList::Kind::Copy:
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_SetTextureBlendMode(c.texture, c.blend);
                SDL_RenderCopyExF(sdl, c.texture, c.hasSource ? &c.source : nullptr, target,
                                  c.angle, nullptr, c.flip);
                break;
            case DrawList::Kind::Geometry:
                if (c.texture != nullptr) {
                    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                    SDL_SetTextureAlphaMod(c.texture, c.color.a);
                    SDL_SetTextureBlendMode(c.texture, c.blend);
                } else {
                    SDL_SetRenderDrawBlendMode(sdl, c.blend);
                }
                SDL_RenderGeometry(sdl, c.texture, vertices.data() + c.firstVertex,
                                   static_cast<int>(c.vertexCount),
                                   c.indexCount > 0 ? indices.data() + c.firstIndex : nullptr,
                                   static_cast<int>(c.indexCount));
                break;
            case DrawList::Kind::Target:
                SDL_SetRenderTarget(sdl, c.texture);
                break;
            case DrawList::Kind::Clip: {
                const SDL_Rect rect{static_cast<int>(c.target.x), static_cast<int>(c.target.y),
                                    static_cast<int>(c.target.w), static_cast<int>(c.target.h)};
                SDL_RenderSetClipRect(sdl, c.hasTarget ? &rect : nullptr);
                break;
            }
        }
    }
}

inline void ReplayBare(SDL_Renderer* sdl, const DrawList& list) {
    ReplayBare(sdl, list.Commands(), list.Vertices(), list.Indices());
}

// What a frame shows: a shipped level past its countdown, the main menu, or a level from a
// resource folder of the benchmark's own.
struct FrameCase {
    std::optional<engine::Vector2Int> level;
    int width = 1600;
    int height = 900;
    std::filesystem::path resources;
    // Frames played before the one measured: past the countdown, wolves under way.
    int warmUp = 240;
};

// The game's engine on a case's scene, drawn by the game's renderer into a headless software
// target as `--headless` runs draw, with the frame's floor captured from the renderer.
class FloorFrame final {
  public:
    explicit FloorFrame(const FrameCase& shown) : m_width(shown.width), m_height(shown.height) {
        TTF_Init();
        engine::Resources::SetRoot(shown.resources.empty()
                                       ? std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data"
                                       : shown.resources);
        UpdateManager::ResetClock();
        ArtLibrary::RegisterAll();
        engine.GetApplication().SetScreenSize(m_width, m_height);
        engine.GetPreferences().SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
        GameScene::Build(engine.GetScene(), shown.level);
        for (int i = 0; i < shown.warmUp; ++i) {
            engine.Tick(1.0F / 60.0F);
        }
        surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32));
        sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
        renderer = std::make_unique<SdlRenderer>(sdl.get());
    }
    ~FloorFrame() {
        renderer.reset();
        sdl.reset();
        surface.reset();
        UpdateManager::ResetClock();
        TTF_Quit();
    }
    FloorFrame(const FloorFrame&) = delete;
    FloorFrame& operator=(const FloorFrame&) = delete;

    // The game's frame drawn in full, as after a change on screen.
    void DrawGame() {
        renderer->Forget(SdlRenderer::Loss::Frame);
        renderer->Draw(engine, m_width, m_height);
    }
    // The game's frame as the game loop asks for it: not drawn again when nothing changed.
    void DrawAsPlayed() { renderer->Draw(engine, m_width, m_height); }
    // Keeps the calls of the frame last drawn as the floor. The textures they name stay the
    // renderer's, alive while the same frame is drawn.
    void CaptureFloor() { m_floor = renderer->Shown(); }
    void DrawFloor() { ReplayBare(sdl.get(), m_floor); }
    // Whether the floor draws the pixels the game drew.
    bool FloorMatchesGame() {
        DrawGame();
        const std::vector<std::uint8_t> game = Pixels();
        SDL_SetRenderDrawColor(sdl.get(), 255, 0, 255, 255);
        SDL_RenderClear(sdl.get());
        DrawFloor();
        const bool same = Pixels() == game;
        SDL_SetRenderDrawBlendMode(sdl.get(), SDL_BLENDMODE_BLEND);
        return same;
    }
    const DrawList& Floor() const { return m_floor; }
    std::vector<std::uint8_t> Pixels() const {
        const auto* bytes = static_cast<const std::uint8_t*>(surface->pixels);
        return {bytes, bytes + static_cast<std::size_t>(surface->pitch) * m_height};
    }

    engine::Engine engine;
    SdlSurfaceHandle surface;
    SdlRendererHandle sdl;
    std::unique_ptr<SdlRenderer> renderer;

  private:
    int m_width;
    int m_height;
    DrawList m_floor;
};

}  // namespace bench_support
