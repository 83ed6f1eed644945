/*
 * Builds a small level map in code and gives tests the means to set progress, open the screen,
 * advance time and look up what is on it. SetUp creates the objects in dependency order: packs,
 * canvas and anchor, the inactive screen with its layers, then the rabbit, the scroller and
 * finally the LevelSelect that refers to them. The raw pointers lead to objects in the engine's
 * scene and do not own them. Open populates the map before showing it, and Frames and Seconds then
 * run it in steps of a sixtieth of a second.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/LevelController.h"
#include "engine/AnimationCurve.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/RectTransform.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "screens/ButtonLevelSelect.h"
#include "screens/LevelSelect.h"
#include "screens/LevelSelectBunny.h"
#include "screens/LevelSelectScroll.h"
#include "services/GameStats.h"
#include "services/SaveManager.h"

namespace testing_support {

// The level map as the scene lays it out, on a 1600 × 900 screen: a 400-unit wide map window
// (the scroller's content) holding the buttons' holder and the rabbit's layer, a scroll anchor
// at screen x 100, three pack looks, and the LevelSelect on the screen's last node. Packs of 7,
// 4 and 3 levels; base heights -100, 0, 100. The screen is built inactive and shown by Show().
class LevelMapFixture : public testing::Test {
  protected:
    static constexpr float kStep = 1.0F / 60.0F;
    static constexpr float kAnchorX = 100.0F;
    // Being static inline, the value is defined in the header itself, which several test files can
    // include. It puts the resting rabbit 40 units above its button's position.
    static inline const engine::Vector2 kHopOffsets{0.0F, 40.0F};

    // The engine has to be declared before scene, because members are initialised in this order
    // and scene is taken from it.
    engine::Engine engine;
    engine::Scene& scene = engine.GetScene();
    engine::Node* screen = nullptr;
    engine::RectTransform* content = nullptr;
    engine::RectTransform* holder = nullptr;
    engine::RectTransform* rabbitLayer = nullptr;
    LevelController* levels = nullptr;
    LevelSelectScroll* scroller = nullptr;
    LevelSelectBunny* bunny = nullptr;
    LevelSelect* map = nullptr;
    std::vector<engine::Node*> looks;
    // Every (pack, level) OnLevelSelect carried, in order.
    std::vector<std::pair<int, int>> chosen;

    void SetUp() override {
        // A fixed seed makes the random numbers repeat from run to run.
        engine::Random::Seed(7);
        levels = &scene.CreateNode("Levels").AddComponent<LevelController>();
        for (int count : {7, 4, 3}) {
            // The reference is used up before the next pack is appended, as growing a list may
            // move its elements.
            LevelController::LevelPack& pack = levels->Packs().emplace_back();
            for (int i = 0; i < count; ++i) {
                pack.AddLevel();
            }
        }
        engine::Node& canvas = scene.CreateNode("Canvas");
        canvas.AddComponent<engine::Canvas>();
        canvas.AddComponent<engine::RectTransform>();
        engine::Node& anchor = scene.CreateNode("Anchor", &canvas);
        LeftAligned(anchor.AddComponent<engine::RectTransform>(), {kAnchorX, 0.0F}, {10.0F, 10.0F});

        screen = &scene.CreateNode("LevelSelect screen", &canvas);
        // Switched off before anything is put under it, so the components built below receive
        // their fields while inactive and wake when the screen is shown.
        screen->SetActive(false);
        for (const char* name : {"Easy look", "Medium look", "Hard look"}) {
            looks.push_back(&scene.CreateNode(name, screen));
        }
        content = &MakeLayer(*screen, "Map window", {400.0F, 600.0F});
        holder = &MakeLayer(content->GetNode(), "Buttons", {400.0F, 600.0F});
        rabbitLayer = &MakeLayer(content->GetNode(), "Rabbit layer", {400.0F, 600.0F});
        BuildBunny();
        BuildScroller(anchor);
        BuildMap();
    }

    static void LeftAligned(engine::RectTransform& rect, engine::Vector2 position,
                            engine::Vector2 size) {
        // Anchor and pivot both sit at the middle of the left edge, so an anchored x is the
        // distance from the parent's left edge to this rectangle's, and a change of width moves
        // the right edge only. The scroll anchor at (100, 0) thus begins 100 units in from the
        // canvas's left.
        rect.SetAnchors({0.0F, 0.5F}, {0.0F, 0.5F});
        rect.SetPivot({0.0F, 0.5F});
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
    }
    engine::RectTransform& MakeLayer(engine::Node& parent, const char* name, engine::Vector2 size) {
        auto& rect = scene.CreateNode(name, &parent).AddComponent<engine::RectTransform>();
        LeftAligned(rect, {0.0F, 0.0F}, size);
        return rect;
    }

    static engine::AnimationCurve Arc() {
        // Rises from 0 to 1 at the halfway point and falls back to 0, so an offset driven by it
        // ends where it began.
        return engine::AnimationCurve{{0.0F, 0.0F}, {0.5F, 1.0F}, {1.0F, 0.0F}};
    }

    void BuildBunny() {
        engine::Node& node = scene.CreateNode("Bunny", &rabbitLayer->GetNode());
        auto& rect = node.AddComponent<engine::RectTransform>();
        // Same anchors as the buttons in ButtonTemplate, and the two layers are placed alike, so
        // anchored positions of rabbit and buttons can be compared directly.
        rect.SetAnchors({0.0F, 0.5F}, {0.0F, 0.5F});
        bunny = &node.AddComponent<LevelSelectBunny>();
        bunny->m_hopOffsets = kHopOffsets;
        bunny->m_horizontalMovement = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
        bunny->m_verticalMovement = Arc();
    }

    void BuildScroller(engine::Node& anchor) {
        engine::Node& node = scene.CreateNode("Scroller", screen);
        scroller = &node.AddComponent<LevelSelectScroll>();
        scroller->m_content = content;
        scroller->m_anchor = &anchor;
        scroller->m_scrollCurve = engine::AnimationCurve::Linear(0.0F, 0.0F, 1.0F, 1.0F);
    }

    static engine::Template ButtonTemplate() {
        // The builder works on the root it is handed and captures nothing, so each button gets a
        // lock, label and curve of its own.
        return engine::Template("Level button", [](engine::Node& root) {
            engine::Scene& scene = root.GetScene();
            auto& rect = root.AddComponent<engine::RectTransform>();
            rect.SetAnchors({0.0F, 0.5F}, {0.0F, 0.5F});
            rect.SetSizeDelta({96.0F, 96.0F});
            root.AddComponent<engine::Image>();
            root.AddComponent<engine::Button>();
            engine::Node& lock = scene.CreateNode("Lock", &root);
            lock.AddComponent<engine::Image>().color = {0.5F, 0.5F, 0.5F, 0.8F};
            scene.CreateNode("Shackle", &lock).AddComponent<engine::Image>().color = {0.2F, 0.2F,
                                                                                      0.2F, 1.0F};
            auto& label = scene.CreateNode("Label", &root).AddComponent<engine::Text>();
            auto& button = root.AddComponent<ButtonLevelSelect>();
            button.m_lockedImage = &lock;
            button.m_levelText = &label;
            button.m_animationCurve = Arc();
        });
    }

    void BuildMap() {
        map = &scene.CreateNode("Map", screen).AddComponent<LevelSelect>();
        map->m_levelController = levels;
        map->m_scroll = scroller;
        map->m_buttonsHolder = holder;
        map->m_otherObjectsToResize = {content, rabbitLayer};
        map->m_buttonTemplate = ButtonTemplate();
        map->m_bunny = bunny;
        for (engine::Node* look : looks) {
            // Looks are pushed in the order of the packs: index 0, with seven levels, gets the
            // easy look. Each entry holds a single node here.
            map->m_difficultyPacks.push_back({{look}});
        }
        map->m_verticalPositions = {-100.0F, 0.0F, 100.0F};
        map->OnLevelSelect.Add([this](int pack, int level) { chosen.emplace_back(pack, level); });
    }

    // Saved progress of a pack: last unlocked U, last played P, last seen S.
    static void SetProgress(int pack, int unlocked, int played, int seen) {
        GameStats::SetLastLevelUnlocked(pack, unlocked);
        GameStats::SetLastLevelPlayed(pack, played);
        // The last seen level is kept per pack under LevelSelect's own key, so it is written
        // through SaveManager directly.
        SaveManager::SaveInt(LastSeenKey(pack), seen);
    }
    static int LastSeen(int pack) { return SaveManager::LoadInt(LastSeenKey(pack)); }
    static std::string LastSeenKey(int pack) {
        // Pack 2 is stored under the prefix followed by "2".
        return std::string(LevelSelect::LAST_SAVE_KEY) + std::to_string(pack);
    }

    // Populate, then show the screen, as the game's controller opens it.
    void Open() {
        map->Populate();
        screen->SetActive(true);
    }
    void Close() { screen->SetActive(false); }

    ButtonLevelSelect& ButtonOf(int level) const {
        // The level is used directly as an index, so 0 is the first button.
        return *map->Buttons().at(static_cast<std::size_t>(level)).Get();
    }
    static engine::RectTransform& RectOf(const ButtonLevelSelect& button) {
        return *button.GetNode().GetComponent<engine::RectTransform>();
    }
    static engine::Node& LockOf(const ButtonLevelSelect& button) {
        return *button.m_lockedImage.Get();
    }
    static engine::Button& PressableOf(const ButtonLevelSelect& button) {
        return *button.GetNode().GetComponent<engine::Button>();
    }
    engine::Vector2 BunnyPosition() const {
        return bunny->GetNode().GetComponent<engine::RectTransform>()->AnchoredPosition();
    }
    // Where Set puts the rabbit on the button of level.
    engine::Vector2 RestingOn(int level) const {
        return RectOf(ButtonOf(level)).AnchoredPosition() + kHopOffsets;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Tick(kStep);
        }
    }
    // Adding a half before the cast rounds to the nearest frame: 0.45 s is 27 frames, and a float
    // result just under 27 would otherwise be cut to 26.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kStep + 0.5F)); }
};

}  // namespace testing_support
