#pragma once

#include <cstdint>

// Why a level attempt ended; also the index of the end screen's banners.
enum class EndGameReason : std::int32_t {
    Won = 0,
    Wolf = 1,
    Time = 2,
};
