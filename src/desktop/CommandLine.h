#pragma once

#include <optional>
#include <string>
#include <vector>

// The desktop program's options. Parsing never exits: it reports what it found.
class CommandLine final {
  public:
    // A headless run without --frames or an input script to replay plays this many.
    static constexpr long kDefaultHeadlessFrames = 120;

    bool headless = false;
    // Frames to run before exiting, as given; none lets the run decide (GameLoop::FrameLimit).
    std::optional<long> frames;
    std::string screenshotFile;
    std::string inputScriptFile;
    std::string resourcesDir;
    std::string dataDir;
    std::optional<int> levelPack;
    std::optional<int> levelIndex;
    bool fullscreen = false;
    // Prints the log's information lines too, not only warnings and errors.
    bool verbose = false;
    bool showHelp = false;
    bool showVersion = false;
    // Set when the arguments could not be understood; a one-line message for the user.
    std::string error;

    static CommandLine Parse(const std::vector<std::string>& args);
    static std::string Usage();
};
