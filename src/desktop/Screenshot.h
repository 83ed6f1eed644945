#pragma once

#include <string>

class SdlRenderer;

// The frame last drawn, written as a PNG before it is presented.
class Screenshot final {
  public:
    Screenshot() = delete;

    // False, with a one-line message on standard error, when the file could not be written.
    static bool Write(const SdlRenderer& renderer, const std::string& file, int width, int height);
};
