/*
 * Saves one drawn frame to a binary file and, in a fresh process, rebuilds its textures and
 * replays it with bare SDL calls. The writing side turns the texture pointers of the captured draw
 * list into table places, since pointers mean nothing in another process, and the reading side
 * turns them back. Both sides move raw memory in one fixed order, so the file suits only a program
 * with the same type layouts. A static initializer picks the reading side when the environment
 * names a file, and then ends the process.
 */
#include "StartFloor.h"

#if MEADOWDASH_BENCH_HAVE_DESKTOP

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "FloorFrame.h"

namespace bench_support {

namespace {

constexpr std::uint32_t kMagic = 0x464C4F52U;

// Written to the file as raw bytes, so it must stay trivially copyable. Pixels follow a record
// only when target is 0.
struct TextureRecord {
    int width = 0;
    int height = 0;
    int scaleMode = 0;
    // Drawn into during the frame (a layer): made empty as a target, no pixels kept.
    int target = 0;
};

// A failed write leaves the stream failed, so WriteFirstFrame tests it once at its end instead of
// after each value.
template <class T>
void Put(std::ofstream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

template <class T>
bool Get(std::ifstream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

// Stores the element count as 64 bits, then the elements. Callers name T because a vector argument
// does not let it be deduced through the span.
template <class T>
void PutAll(std::ofstream& out, std::span<const T> values) {
    Put(out, static_cast<std::uint64_t>(values.size()));
    out.write(reinterpret_cast<const char*>(values.data()),
              static_cast<std::streamsize>(values.size_bytes()));
}

template <class T>
bool GetAll(std::ifstream& in, std::vector<T>& values) {
    std::uint64_t count = 0;
    // The count comes from the file, so it is bounded before the resize: a damaged one fails here
    // instead of asking for a huge allocation.
    if (!Get(in, count) || count > (std::uint64_t{1} << 30U)) {
        return false;
    }
    values.resize(count);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(values.data()),
                                     static_cast<std::streamsize>(count * sizeof(T))));
}

// A texture's pixels, read back by copying it unblended into a target of its size.
std::vector<std::uint8_t> PixelsOf(SDL_Renderer* sdl, SDL_Texture* texture, int w, int h) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    const SdlTextureHandle target(
        SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, w, h));
    // The texture belongs to the live renderer, so its tint, alpha and blend mode are saved here
    // and put back after the copy. Left in force, they would alter the pixels read.
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
    Uint8 a = 0;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(sdl, target.get());
    SDL_RenderCopy(sdl, texture, nullptr, nullptr);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4);
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    SDL_SetTextureBlendMode(texture, blend);
    return pixels;
}

}  // namespace

bool StartFloor::WriteFirstFrame(const std::filesystem::path& file, int width, int height) {
    FrameCase shown;
    shown.width = width;
    shown.height = height;
    shown.warmUp = 1;
    FloorFrame frame(shown);
    frame.DrawAsPlayed();
    frame.CaptureFloor();
    const DrawList& list = frame.Floor();
    // A copy, because the loop below overwrites the texture fields.
    std::vector<DrawList::Command> commands = list.Commands();
    std::unordered_map<SDL_Texture*, std::size_t> index;
    std::vector<SDL_Texture*> textures;
    std::vector<TextureRecord> records;
    for (DrawList::Command& c : commands) {
        if (c.texture == nullptr) {
            continue;
        }
        // A new texture takes the next place and a repeated one keeps its first. Commands using A,
        // B, A get 0, 1, 0 and are stored as 1, 2, 1, which leaves 0 to mean no texture.
        auto [it, added] = index.try_emplace(c.texture, textures.size());
        if (added) {
            TextureRecord record;
            SDL_QueryTexture(c.texture, nullptr, nullptr, &record.width, &record.height);
            SDL_ScaleMode scale = SDL_ScaleModeNearest;
            SDL_GetTextureScaleMode(c.texture, &scale);
            record.scaleMode = static_cast<int>(scale);
            textures.push_back(c.texture);
            records.push_back(record);
        }
        // Set outside the branch above, because a texture may already have its record when a
        // command first makes it the target.
        if (c.kind == DrawList::Kind::Target) {
            records[it->second].target = 1;
        }
        // Kept as its place in the file's texture table, counted from 1.
        c.texture = reinterpret_cast<SDL_Texture*>(it->second + 1);
    }
    std::ofstream out(file, std::ios::binary);
    Put(out, kMagic);
    Put(out, width);
    Put(out, height);
    Put(out, static_cast<std::uint64_t>(records.size()));
    // Runs after all commands have been seen, since only then is each target flag final.
    for (std::size_t i = 0; i < records.size(); ++i) {
        Put(out, records[i]);
        if (records[i].target == 0) {
            const std::vector<std::uint8_t> pixels =
                PixelsOf(frame.sdl.get(), textures[i], records[i].width, records[i].height);
            PutAll<std::uint8_t>(out, pixels);
        }
    }
    PutAll<DrawList::Command>(out, commands);
    PutAll<SDL_Vertex>(out, list.Vertices());
    PutAll<int>(out, list.Indices());
    return static_cast<bool>(out);
}

bool StartFloor::DrawFrame(const std::filesystem::path& file) {
    // Hints must be set before SDL_Init picks its video driver; the dummy one needs no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    std::uint32_t magic = 0;
    int width = 0;
    int height = 0;
    std::uint64_t count = 0;
    if (!Get(in, magic) || magic != kMagic || !Get(in, width) || !Get(in, height) ||
        !Get(in, count)) {
        return false;
    }
    const SdlSurfaceHandle surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    const SdlRendererHandle sdl(surface ? SDL_CreateSoftwareRenderer(surface.get()) : nullptr);
    if (!sdl) {
        return false;
    }
    std::vector<SdlTextureHandle> textures;
    std::vector<std::uint8_t> pixels;
    for (std::uint64_t i = 0; i < count; ++i) {
        TextureRecord record;
        if (!Get(in, record)) {
            return false;
        }
        textures.emplace_back(SDL_CreateTexture(
            sdl.get(), SDL_PIXELFORMAT_RGBA32,
            record.target != 0 ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STATIC, record.width,
            record.height));
        SDL_SetTextureScaleMode(textures.back().get(),
                                static_cast<SDL_ScaleMode>(record.scaleMode));
        if (record.target == 0) {
            if (!GetAll(in, pixels)) {
                return false;
            }
            SDL_UpdateTexture(textures.back().get(), nullptr, pixels.data(), record.width * 4);
        }
    }
    std::vector<DrawList::Command> commands;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    if (!GetAll(in, commands) || !GetAll(in, vertices) || !GetAll(in, indices)) {
        return false;
    }
    for (DrawList::Command& c : commands) {
        const auto place = reinterpret_cast<std::uintptr_t>(c.texture);
        // Places run from 0 to the texture count: with two textures, 2 is the last one and 3 is
        // refused.
        if (place > textures.size()) {
            return false;
        }
        c.texture = place == 0 ? nullptr : textures[place - 1].get();
    }
    ReplayBare(sdl.get(), commands, vertices, indices);
    // StartupBench's ReadLog searches stderr for this text to time the first frame.
    std::fputs("First frame shown\n", stderr);
    textures.clear();
    return true;
}

namespace {

// The floor process is this program run again with the frame's file named: it draws the frame
// and ends before the benchmarks' own main would start.
const bool kRunAsFloor = [] {
    const char* file = std::getenv(StartFloor::kEnvironment);
    if (file == nullptr || *file == '\0') {
        return false;
    }
    const bool drawn = StartFloor::DrawFrame(file);
    SDL_Quit();
    std::fflush(stderr);
    // _Exit runs no static destructors or exit handlers and need not flush stdio, hence the fflush
    // before it. A status of 1 makes RunProgram throw.
    std::_Exit(drawn ? 0 : 1);
}();

}  // namespace

}  // namespace bench_support

#endif
