// How much one drawn frame of a full board costs against the floor set by SDL itself: the same
// pictures, at the same sizes and places, copied by a bare loop into the same kind of target.

#include <benchmark/benchmark.h>

#if MEADOWDASH_BENCH_HAVE_DESKTOP

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "RatioReport.h"
#include "common/UpdateManager.h"
#include "desktop/ArtLibrary.h"
#include "desktop/ScreenSizedArt.h"
#include "desktop/SdlHandle.h"
#include "desktop/SdlRenderer.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/PreferenceStore.h"
#include "engine/RenderQueue.h"
#include "engine/Resources.h"
#include "engine/SpriteRenderer.h"
#include "engine/Vector2Int.h"
#include "scene/GameScene.h"
#include "services/GDPR/GDPRConsentPanel.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;
// Past the level's opening countdown, with the wolves under way.
constexpr int kWarmUpFrames = 240;
constexpr double kGoal = 1.3;

// One copy of the bare loop: a texture of the picture at its on-screen size, and where it goes.
struct BareCopy {
    SdlTextureHandle texture;
    SDL_Rect target{};
};

// Where each quad of the board's sprites lands, in whole pixels as the renderer places them.
std::vector<SDL_Rect> BoardTargets(engine::Scene& scene, std::vector<const engine::Sprite*>& of) {
    const engine::Camera* camera = engine::Camera::Main(scene);
    std::vector<SDL_Rect> targets;
    for (const engine::RenderQueue::Item& item : engine::RenderQueue::Collect(scene)) {
        if (item.sprite == nullptr || !item.sprite->IsVisible() || !item.sprite->sprite) {
            continue;
        }
        for (const engine::SpriteRenderer::Quad& quad : item.sprite->WorldQuads()) {
            float left = INFINITY;
            float right = -INFINITY;
            float top = INFINITY;
            float bottom = -INFINITY;
            for (const engine::Vector2& corner : quad.corners) {
                const engine::Vector3 p = camera->WorldToScreenPoint(engine::Vector3(corner));
                const float y = static_cast<float>(kHeight) - p.y;
                left = std::min(left, p.x);
                right = std::max(right, p.x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
            const int x0 = static_cast<int>(std::lround(left));
            const int y0 = static_cast<int>(std::lround(top));
            targets.push_back({x0, y0, static_cast<int>(std::lround(right)) - x0,
                               static_cast<int>(std::lround(bottom)) - y0});
            of.push_back(item.sprite->sprite.get());
        }
    }
    return targets;
}

// Level 2 10 built as the desktop game builds it, drawn into a headless software target.
class RenderedBoard final {
  public:
    RenderedBoard() {
        TTF_Init();
        engine::Resources::SetRoot(std::filesystem::path(MEADOWDASH_SOURCE_DIR) / "data");
        UpdateManager::ResetClock();
        ArtLibrary::RegisterAll();
        engine.GetApplication().SetScreenSize(kWidth, kHeight);
        engine.GetPreferences().SetInt(GDPR::GDPRConsentPanel::prefFirstTimeKey, 0);
        GameScene::Build(engine.GetScene(), engine::Vector2Int{2, 10});
        for (int i = 0; i < kWarmUpFrames; ++i) {
            engine.Tick(1.0F / 60.0F);
        }
        surface.reset(
            SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32));
        sdl.reset(SDL_CreateSoftwareRenderer(surface.get()));
        renderer = std::make_unique<SdlRenderer>(sdl.get());
        std::vector<const engine::Sprite*> sprites;
        for (const SDL_Rect& target : BoardTargets(engine.GetScene(), sprites)) {
            const engine::Sprite& sprite = *sprites[bare.size()];
            // Pictures that are not the game's own (none on this board) are copied as drawn.
            std::optional<engine::Texture2D> painted =
                ArtLibrary::Repaint(sprite, {target.w, target.h});
            const engine::Texture2D& picture = painted ? *painted : *sprite.texture;
            bare.push_back({ScreenSizedArt::Upload(sdl.get(), picture), target});
        }
    }
    ~RenderedBoard() {
        bare.clear();
        renderer.reset();
        sdl.reset();
        surface.reset();
        UpdateManager::ResetClock();
        TTF_Quit();
    }
    RenderedBoard(const RenderedBoard&) = delete;
    RenderedBoard& operator=(const RenderedBoard&) = delete;

    void DrawGame() { renderer->Draw(engine, kWidth, kHeight); }
    void DrawBare() {
        SDL_SetRenderDrawColor(sdl.get(), 0x33, 0x69, 0x1E, 255);
        SDL_RenderClear(sdl.get());
        for (const BareCopy& copy : bare) {
            SDL_RenderCopy(sdl.get(), copy.texture.get(), nullptr, &copy.target);
        }
    }

    engine::Engine engine;
    SdlSurfaceHandle surface;
    SdlRendererHandle sdl;
    std::unique_ptr<SdlRenderer> renderer;
    std::vector<BareCopy> bare;
};

double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Each iteration draws the game's frame and then the bare loop, timing both, so that the two
// share the machine's state; the ratio is render_frame_ms / bare_copy_ms, to be at most goal.
void RenderFrameAgainstBareSdlCopy(benchmark::State& state) {
    RenderedBoard board;
    // The first frame paints every picture at its size on screen, as after a resize.
    const auto first = std::chrono::steady_clock::now();
    board.DrawGame();
    const auto painted = std::chrono::steady_clock::now() - first;
    board.DrawBare();
    std::chrono::steady_clock::duration game{};
    std::chrono::steady_clock::duration bare{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        board.DrawGame();
        const auto middle = std::chrono::steady_clock::now();
        board.DrawBare();
        const auto end = std::chrono::steady_clock::now();
        game += middle - start;
        bare += end - middle;
        benchmark::DoNotOptimize(board.surface->pixels);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["render_frame_ms"] = Seconds(game) * 1000.0 / n;
    state.counters["bare_copy_ms"] = Seconds(bare) * 1000.0 / n;
    state.counters["first_frame_ms"] = Seconds(painted) * 1000.0;
    state.counters["copies"] = static_cast<double>(board.bare.size());
    state.counters["ratio"] = Seconds(bare) > 0.0 ? Seconds(game) / Seconds(bare) : 0.0;
    state.counters["goal"] = kGoal;
    if (Seconds(bare) > 0.0) {
        bench_support::RatioReport::Set(
            "rendered frame (level 2 10) / bare SDL copy of its sprites",
            Seconds(game) * 1000.0 / n, Seconds(bare) * 1000.0 / n, "ms", kGoal * 100.0);
    }
}

}  // namespace

BENCHMARK(RenderFrameAgainstBareSdlCopy)
    ->Name("RenderFrameAgainstBareSdlCopy/level_2_10/1600x900")
    ->Unit(benchmark::kMillisecond);

#endif
