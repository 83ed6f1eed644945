/*
 * Passes the command line, the output streams and, in builds with art, two drawing callbacks to
 * LevelTool::Run, whose result becomes the exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/LevelTool.h"

#ifdef MEADOWDASH_LEVELS_HAVE_ART
#include "desktop/AppIcon.h"
#include "desktop/ArtLibrary.h"
#endif

int main(int argc, char** argv) {
    LevelTool::Options options;
    options.executable = argc > 0 ? argv[0] : "";
#ifdef MEADOWDASH_LEVELS_HAVE_ART
    options.registerArt = [] {
        ArtLibrary::RegisterAll();
        return true;
    };
    options.drawIcon = [](int size) { return AppIcon::Draw(size); };
#endif
    // Skips the program name; with argc 0 the range is simply empty.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return LevelTool::Run(args, options, std::cout, std::cerr);
}
