#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Application.h"

// The desktop program's options. Parsing never exits: it reports what it found.
class CommandLine final {
  public:
    // A headless run without --frames or an input script to replay plays this many.
    static constexpr long kDefaultHeadlessFrames = 120;
    // The window's (or, headless, the frame's) size in pixels: the reference layout unless
    // --window-size says otherwise; never below the window's minimum.
    static constexpr int kDefaultWindowWidth = engine::Application::kReferenceWidth;
    static constexpr int kDefaultWindowHeight = engine::Application::kReferenceHeight;
    static constexpr int kMinimumWindowWidth = 640;
    static constexpr int kMinimumWindowHeight = 360;
    // Keeps a headless frame within a few hundred megabytes.
    static constexpr int kMaximumWindowSide = 8192;

    bool headless = false;
    // Frames to run before exiting, as given; none lets the run decide (see GameLoop).
    std::optional<long> frames;
    std::string screenshotFile;
    std::string inputScriptFile;
    // The random source's seed; none lets the input script's seed line, else a fresh draw,
    // decide.
    std::optional<std::uint32_t> seed;
    // Where the run's own input script goes when the run ends; empty records nothing.
    std::string recordFile;
    std::string resourcesDir;
    std::string dataDir;
    std::optional<int> levelPack;
    std::optional<int> levelIndex;
    bool fullscreen = false;
    int windowWidth = kDefaultWindowWidth;
    int windowHeight = kDefaultWindowHeight;
    // Prints the log's information lines too, not only warnings and errors.
    bool verbose = false;
    bool showHelp = false;
    bool showVersion = false;
    // Set when the arguments could not be understood; a one-line message for the user.
    std::string error;

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};
