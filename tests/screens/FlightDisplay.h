#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/AnimationCurve.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Template.h"
#include "screens/CollectableToUI.h"

namespace screens_test {

// The counters' resting colour, so that a highlight shows.
constexpr engine::Color kCounterColor{0.2F, 0.4F, 0.6F, 1.0F};

// A main camera over the board's origin (90 pixels per world unit on the 1600 x 900 screen, so
// world (0, 0) is pixel (800, 450)), a screen-space canvas with one counter per kind of flying
// icon, and the CollectableToUI that flies to them: the three board kinds start from the board
// and swell their counter, gold carrots start from the screen and highlight theirs. The target
// curve falls from 1 to 0 over the target animation.
struct FlightDisplay {
    static constexpr int kKinds = 4;

    explicit FlightDisplay(engine::Scene& scene) {
        engine::Node& cameraNode = scene.CreateNode("Main Camera");
        cameraNode.SetTag(engine::Camera::kMainCameraTag);
        cameraNode.SetPosition({0.0F, 0.0F, -10.0F});
        cameraNode.AddComponent<engine::Camera>().orthographicSize = 5.0F;

        canvas = &scene.CreateNode("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        holder = &scene.CreateNode("Flying icons", canvas);
        holder->AddComponent<engine::RectTransform>().SetSizeDelta({1600.0F, 900.0F});
        for (int kind = 0; kind < kKinds; ++kind) {
            engine::Node& counter = scene.CreateNode("Counter", canvas);
            auto& rect = counter.AddComponent<engine::RectTransform>();
            rect.SetAnchoredPosition({-600.0F + 100.0F * static_cast<float>(kind), 350.0F});
            counter.AddComponent<engine::Image>().color = kCounterColor;
            targets[kind] = &rect;
            auto icon = std::make_shared<engine::Sprite>();
            icon->name = "icon " + std::to_string(kind);
            icons[kind] = icon;
        }

        engine::Node& node = scene.CreateNode("CollectableToUI", canvas);
        node.SetActive(false);
        hud = &node.AddComponent<CollectableToUI>();
        for (int kind = 0; kind < kKinds; ++kind) {
            CollectableToUI::Collectable collectable;
            collectable.target = targets[kind];
            collectable.icon = icons[kind];
            if (kind == 3) {
                collectable.animationType = CollectableToUI::TargetAnimationType::Highlight;
                collectable.startSpace = CollectableToUI::SpaceType::Screen;
            }
            hud->m_collectables.push_back(collectable);
        }
        hud->m_targetScaleCurve = engine::AnimationCurve::Linear(0.0F, 1.0F, 1.0F, 0.0F);
        hud->m_displayTemplate = engine::Template("Icon", [](engine::Node& root) {
            root.AddComponent<engine::RectTransform>().SetSizeDelta({64.0F, 64.0F});
            root.AddComponent<engine::Image>();
        });
        hud->m_displayersHolder = holder;
        node.SetActive(true);
    }

    engine::Node* canvas = nullptr;
    engine::Node* holder = nullptr;
    std::array<engine::RectTransform*, kKinds> targets{};
    std::array<std::shared_ptr<const engine::Sprite>, kKinds> icons{};
    CollectableToUI* hud = nullptr;
};

}  // namespace screens_test
