#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/Rect.h"

// Widget rects compared as layout tests compare them (screen pixels).
namespace testing_support {

// Whether the rects share some area; touching edges do not.
inline bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

// Whether inner lies within outer, give or take slack pixels of rounding.
inline bool Inside(const engine::Rect& inner, const engine::Rect& outer, float slack = 0.5F) {
    return inner.x >= outer.x - slack && inner.XMax() <= outer.XMax() + slack &&
           inner.y >= outer.y - slack && inner.YMax() <= outer.YMax() + slack;
}

// The node's path from the scene's root, for messages.
inline std::string PathOf(const engine::Node& node) {
    return node.Parent() != nullptr ? PathOf(*node.Parent()) + "/" + node.Name() : node.Name();
}

}  // namespace testing_support
