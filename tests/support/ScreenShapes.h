#pragma once

#include <array>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace testing_support {

struct ScreenShape {
    const char* name;
    int width;
    int height;
};

inline void PrintTo(const ScreenShape& shape, std::ostream* os) {
    *os << shape.width << " x " << shape.height;
}

// Phones and windows either way up, from the longest portrait to the widest landscape, and the
// squarish windows between, which take the portrait layout below 5:4.
inline constexpr std::array<ScreenShape, 8> kScreenShapes{{{"Portrait9x19_5", 720, 1560},
                                                           {"Portrait9x16", 720, 1280},
                                                           {"Portrait3x4", 900, 1200},
                                                           {"Square", 900, 900},
                                                           {"Landscape10x9", 1000, 900},
                                                           {"Landscape4x3", 1200, 900},
                                                           {"Landscape16x9", 1600, 900},
                                                           {"Landscape19_5x9", 1560, 720}}};

// Names the cases of a test run on kScreenShapes.
inline std::string ShapeName(const testing::TestParamInfo<ScreenShape>& info) {
    return info.param.name;
}

}  // namespace testing_support
