#pragma once

#include <string>
#include <string_view>

namespace engine {
class Node;
}  // namespace engine

// Small helpers shared by the screens.
class MeadowdashUtils final {
  public:
    MeadowdashUtils() = delete;

    // Destroys every child of parent, last child first, through Scene::Destroy: at once when
    // no frame is running, at the end of the frame otherwise.
    static void ClearChildren(engine::Node& parent);
    // True when a UI ray cast at the current pointer position hits at least one widget.
    static bool IsPointerOverUIObject();
    // The length of (1600 / screen width, 900 / screen height): about 1.18 at 1920 × 1080.
    static float ScreenScaleMultiplier();
    // text with every occurrence of placeholder replaced by value, in one left-to-right pass (a
    // value that holds the placeholder is not replaced again). An empty placeholder changes
    // nothing.
    static std::string ReplaceAll(std::string_view text, std::string_view placeholder,
                                  std::string_view value);
    // a + b, held at the ends of the int range instead of overflowing, so a counter or saved
    // total never turns negative by growing.
    static int SaturatingAdd(int a, int b);
};
