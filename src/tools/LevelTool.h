#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Texture2D.h"

// The commands of meadowdash-levels, runnable in-process:
//   validate [--verbose] [FILE...]   checks the files, or every shipped level when none is given
//   print FILE                       the level as a text map with a legend and its description
//   render [--cell PX] FILE OUT.png  the level drawn with the game's art
//   generate MAP OUT.xml             a level file from a hand-drawn map (LevelMapReader), checked
//   seeded SEED OUT.xml              the level MapGenerator draws from SEED, checked; its map
//   daily DAY OUT.xml                the daily level of a day (DailyLevel), checked
//   normalise FILE...                rewrites level files in the shipped layout (LevelWriter)
//   icon SIZE OUT.png                the application icon at SIZE × SIZE pixels (the install
//                                    step draws the desktop icons with it)
// --resources DIR names the resource folder for validate; otherwise engine::Resources::FindRoot
// looks for it.
class LevelTool final {
  public:
    static constexpr int kExitOk = 0;
    // Problems were found, or a file could not be read or written.
    static constexpr int kExitFailed = 1;
    static constexpr int kExitUsage = 2;

    struct Options {
        // argv[0]; the resource folder is looked for beside it.
        std::filesystem::path executable;
        // Registers the board sprites with engine::AssetLibrary; false, or none, when this build
        // has no art, which makes render fail.
        std::function<bool()> registerArt;
        // Paints the application icon at a size; none when this build has no art, which makes
        // icon fail. May throw std::invalid_argument for a size it does not draw.
        std::function<engine::Texture2D(int size)> drawIcon;
    };

    LevelTool() = delete;

    // args excludes the program name. Results go to out, errors and usage to err.
    static int Run(const std::vector<std::string>& args, const Options& options, std::ostream& out,
                   std::ostream& err);
};
