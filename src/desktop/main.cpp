#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Version.h"

namespace {

constexpr float kFixedStep = 1.0F / 60.0F;

void PrintUsage() {
    std::printf(
        "Usage: meadowdash [options]\n"
        "\n"
        "Options:\n"
        "  --headless        run without a window\n"
        "  --frames N        run N frames at a fixed step of 1/60 s, then exit\n"
        "  --help            show this help and exit\n"
        "  --version         show the version and exit\n");
}

}  // namespace

int main(int argc, char** argv) {
    long frames = -1;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            return 0;
        }
        if (arg == "--version") {
            std::printf("%s %s\n", engine::kProductName, engine::kVersion);
            return 0;
        }
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            frames = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || frames < 0) {
                std::fprintf(stderr, "meadowdash: --frames needs a whole number of frames, got '%s'\n",
                             argv[i]);
                return 2;
            }
        } else {
            std::fprintf(stderr, "meadowdash: unknown option '%s' (try --help)\n", argv[i]);
            return 2;
        }
    }
    if (!headless) {
        std::fprintf(stderr, "meadowdash: the window is not available yet; use --headless\n");
        return 1;
    }
    engine::Engine engine;
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        engine.Tick(kFixedStep);
    }
    return 0;
}
