#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

// Names each case of a parameterised test after its `name` field, so that runs and failures
// read "Texts/TextCasingTest.Upper/Ascii" instead of the index and the parameter's raw bytes.
struct ByName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return std::string(info.param.name);
    }
};

// Names each case after its screen size, "1600x900"; the index follows when sizes repeat.
struct BySize {
    bool withIndex = false;

    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        std::string name =
            std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
        return withIndex ? name + "_" + std::to_string(info.index) : name;
    }
};

}  // namespace testing_support
