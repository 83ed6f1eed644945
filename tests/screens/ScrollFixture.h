#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/MeadowdashUtils.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "screens/LevelSelectScroll.h"

namespace testing_support {

// A full-screen canvas holding the map content and a scroller configured before it wakes, as
// the scene builds it, with pointer helpers that each run one frame.
class ScrollFixture : public testing::Test {
  protected:
    static constexpr float kStep = 1.0F / 60.0F;
    static constexpr float kContentWidth = 1600.0F;

    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::Input& input = engine.GetInput();
    engine::Node* canvas = nullptr;
    engine::RectTransform* content = nullptr;
    engine::Node* scrollerNode = nullptr;
    LevelSelectScroll* scroller = nullptr;
    // Every amount OnScroll reported, in order.
    std::vector<float> reports;

    // Builds the scroller with its content at anchored x 0 and kContentWidth wide. Settings
    // that the scene would set go in through configure, before Awake.
    template <class Configure>
    void BuildScroller(Configure configure) {
        canvas = &scene.CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        content = &MakeRect(*canvas, "Content", {0.0F, 0.0F}, {kContentWidth, 300.0F});
        scrollerNode = &scene.CreateNode("Scroller", canvas);
        scrollerNode->SetActive(false);
        scroller = &scrollerNode->AddComponent<LevelSelectScroll>();
        scroller->m_content = content;
        scroller->OnScroll.Add([this](float amount) { reports.push_back(amount); });
        configure(*scroller);
        scrollerNode->SetActive(true);
    }
    void BuildScroller() {
        BuildScroller([](LevelSelectScroll&) {});
    }

    engine::RectTransform& MakeRect(engine::Node& parent, const std::string& name,
                                    engine::Vector2 position, engine::Vector2 size) {
        engine::Node& node = scene.CreateNode(name, &parent);
        auto& rect = node.AddComponent<engine::RectTransform>();
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }

    // Widens the content after initialisation, which gives it room to move left.
    void WidenContent(float width) { content->SetSizeDelta({width, content->SizeDelta().y}); }
    float ContentX() const { return content->AnchoredPosition().x; }

    void Frame() { engine.Tick(kStep); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }
    void Press(float x) {
        input.QueuePointerDown({x, 450.0F});
        Frame();
    }
    void MoveTo(float x) {
        input.QueuePointerMove({x, 450.0F});
        Frame();
    }
    void Release(float x) {
        input.QueuePointerUp({x, 450.0F});
        Frame();
    }
    // Presses at from, then moves by step per frame for frames frames; returns the pointer x.
    float Drag(float from, float step, int frames) {
        Press(from);
        float x = from;
        for (int i = 0; i < frames; ++i) {
            x += step;
            MoveTo(x);
        }
        return x;
    }

    // The content's movement for a mean speed, in anchored units per frame, with the default
    // scroll factor.
    static float Movement(float meanSpeed) {
        return meanSpeed * kStep * MeadowdashUtils::ScreenScaleMultiplier();
    }
};

}  // namespace testing_support
