/*
 * Shared ground for UI tests: the fixture owns an engine, builds canvases, rects and images in its
 * scene, and advances it one frame at a time. A test usually sets the screen size, makes a canvas
 * and passes its node as the parent of further rects. A free helper compares rects with a
 * tolerance.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Vector2.h"

namespace testing_support {

// An engine with a screen size and helpers that build UI nodes in one line.
class UiFixture : public testing::Test {
  protected:
    static constexpr float kStep = 1.0F / 60.0F;

    engine::Engine engine;
    // These references point into the engine, so it has to be declared before them.
    engine::Scene& scene = engine.GetScene();
    engine::Input& input = engine.GetInput();

    void SetScreen(int width, int height) { engine.GetApplication().SetScreenSize(width, height); }
    void Frame() { engine.Tick(kStep); }

    engine::Node& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        engine::Node& node = scene.CreateNode(name);
        node.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
        node.AddComponent<engine::RectTransform>();
        return node;
    }

    // A rect with centred anchors: pivot at anchoredPosition from the parent's centre.
    engine::RectTransform& MakeRect(engine::Node& parent, const std::string& name,
                                    engine::Vector2 position, engine::Vector2 size,
                                    engine::Vector2 pivot = {0.5F, 0.5F}) {
        engine::Node& node = scene.CreateNode(name, &parent);
        auto& rect = node.AddComponent<engine::RectTransform>();
        // The position places the pivot, not the centre. With pivot (0, 0) and size (100, 50) at
        // (0, 0), the rect starts at the parent's centre and extends 100 and 50 from it.
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        rect.SetPivot(pivot);
        return rect;
    }

    engine::Image& MakeImage(engine::Node& parent, const std::string& name,
                             engine::Vector2 position, engine::Vector2 size) {
        // Uses the default pivot, so the position is the image's centre.
        engine::RectTransform& rect = MakeRect(parent, name, position, size);
        return rect.GetNode().AddComponent<engine::Image>();
    }
};

// Defined in a header, so it must be inline to be included by several test files. Fields are
// compared one by one, so a failure names the field, and the message adds the whole rect.
inline void ExpectRectNear(const engine::Rect& actual, const engine::Rect& expected,
                           float tolerance = 1e-3F) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << actual;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << actual;
    EXPECT_NEAR(actual.width, expected.width, tolerance) << actual;
    EXPECT_NEAR(actual.height, expected.height, tolerance) << actual;
}

}  // namespace testing_support
