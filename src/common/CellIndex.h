#pragma once

#include "engine/Vector2Int.h"

// A board cell: x = column, y = row, (0, 0) at the corner with the smallest world x and y.
using CellIndex = engine::Vector2Int;
