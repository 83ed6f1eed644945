#include "scene/LevelMapScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/AssetLibrary.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Template.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"
#include "scene/GameWiring.h"
#include "scene/HudLayout.h"
#include "scene/LevelPacks.h"
#include "scene/ScreenParts.h"
#include "scene/UiBuilder.h"
#include "screens/ButtonLevelSelect.h"
#include "screens/GlowAnimator.h"
#include "screens/LevelSelect.h"
#include "screens/LevelSelectBunny.h"
#include "screens/LevelSelectScroll.h"
#include "screens/LevelSelectScrollBackground.h"
#include "screens/PackTitle.h"
#include "screens/PulseGlow.h"
#include "screens/SideScrolling.h"
#include "screens/StarRow.h"
#include "services/TranslatedTextDynamic.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Scene;
using engine::Vector2;

constexpr int kPacks = static_cast<int>(LevelPacks::kCount);

// Heights on the 900-unit reference layout, from the bottom.
constexpr float kHorizon = 540.0F;
constexpr float kForegroundTop = 190.0F;
// The map's middle line: the buttons' base heights are measured from it.
constexpr float kMapMiddle = 420.0F;
constexpr float kMapHeight = 600.0F;

constexpr Vector2 kButtonSize{120.0F, 120.0F};
constexpr float kButtonSpacing = 190.0F;
constexpr float kButtonStartOffset = 20.0F;
// A gentle wave of stepping stones, repeating every eight levels.
const std::vector<float> kButtonHeights{-40.0F, 50.0F,   110.0F, 40.0F,
                                        -60.0F, -110.0F, -30.0F, 80.0F};

constexpr Vector2 kRabbitSize{110.0F, 110.0F};
// From a button's centre to the rabbit's feet: it sits on the button's upper half.
constexpr Vector2 kRabbitOffsets{6.0F, 40.0F};

Color Hex(std::uint32_t rgb, float alpha = 1.0F) {
    return Color::FromHex(rgb, alpha);
}

// The screen's size in the canvas's reference units: the short side spans the reference
// height, the long one follows the aspect.
Vector2 VisibleSize(const Node& screen) {
    const auto* canvas = screen.GetComponentInParent<engine::Canvas>();
    const Vector2 size = canvas != nullptr ? canvas->Size() : Vector2{};
    if (!(size.x > 0.0F && size.y > 0.0F)) {
        return HudLayout::kReference;
    }
    return size;
}

// How far the meadow's colours reach below the landscape's foot: on a portrait screen the
// landscape stands in the middle, and the ground below it is meadow too.
constexpr float kGroundBelow = 1200.0F;

engine::Image& Decoration(Node& parent, const std::string& name, const char* sprite, Vector2 anchor,
                          Vector2 position, Vector2 size, Color colour) {
    engine::Image& image =
        UiBuilder::Picture(parent.GetScene(), parent, name, sprite, anchor, position, size);
    image.color = colour;
    image.raycastTarget = false;
    return image;
}

// A flat band across the whole screen, from bottom to top (reference heights).
void Band(Node& screen, const std::string& name, float bottom, float top, Color colour) {
    engine::Image& band =
        Decoration(screen, name, "", {0.0F, 0.0F}, {0.0F, bottom}, {0.0F, top - bottom}, colour);
    engine::RectTransform& rect = band.GetRectTransform();
    rect.SetAnchors({0.0F, 0.0F}, {1.0F, 0.0F});
    rect.SetSizeDelta({0.0F, top - bottom});
    band.sprite = nullptr;
}

// ---- Sky and meadow

// A puff of three soft blobs that drifts left and comes back on the right.
void Cloud(Node& screen, float x, float y, float scale, float speed, float width) {
    Scene& scene = screen.GetScene();
    Node& cloud = UiBuilder::Rect(scene, screen, "Cloud", {0.0F, 0.0F}, {x, y},
                                  {260.0F * scale, 120.0F * scale})
                      .GetNode();
    const Color white = Color::White().WithAlpha(0.9F);
    Decoration(cloud, "Puff", "glow", {0.25F, 0.35F}, {}, {170.0F * scale, 150.0F * scale}, white);
    Decoration(cloud, "Puff", "glow", {0.55F, 0.6F}, {}, {210.0F * scale, 190.0F * scale}, white);
    Decoration(cloud, "Puff", "glow", {0.8F, 0.35F}, {}, {160.0F * scale, 140.0F * scale}, white);
    auto& drift = cloud.AddComponent<SideScrolling>();
    drift.speed = speed;
    drift.limits = {-300.0F * scale, width + 40.0F};
}

void BuildSky(Node& screen, float width) {
    // Paler towards the horizon.
    for (int i = 0; i < 8; ++i) {
        const float step = static_cast<float>(i);
        Band(screen, "Haze", kHorizon - 10.0F, kHorizon + 240.0F - 30.0F * step,
             Hex(0xE1F5FE, 0.12F));
    }
    Cloud(screen, width * 0.12F, 700.0F, 1.0F, -0.12F, width);
    Cloud(screen, width * 0.55F, 760.0F, 0.8F, -0.08F, width);
    Cloud(screen, width * 0.85F, 640.0F, 0.6F, -0.05F, width);
}

// One element of a parallax strip: a picture standing on the strip's base line.
struct StripElement {
    const char* sprite;
    Vector2 size;
    Color colour;
    // Up from the base line, so that rows do not look ruled.
    float lift;
};

// A strip of elements repeated across the screen and a little beyond both edges, so that the
// strip's recycling never shows a gap.
LevelSelectScrollBackground& Strip(Node& screen, const std::string& name, float base, float spacing,
                                   const std::vector<StripElement>& pattern, float followRate,
                                   float width) {
    Scene& scene = screen.GetScene();
    Node& strip =
        UiBuilder::Rect(scene, screen, name, {0.0F, 0.0F}, {0.0F, base}, {width, 10.0F}).GetNode();
    auto& background = strip.AddComponent<LevelSelectScrollBackground>();
    background.m_followRate = followRate;
    float widest = 0.0F;
    for (const StripElement& element : pattern) {
        widest = std::max(widest, element.size.x);
    }
    const float first = -widest * 0.5F - spacing * 0.5F;
    const auto count = static_cast<int>(std::ceil((width + widest + spacing) / spacing)) + 1;
    for (int i = 0; i < count; ++i) {
        const StripElement& element = pattern[static_cast<std::size_t>(i) % pattern.size()];
        engine::Image& picture = Decoration(
            strip, name + " " + std::to_string(i), element.sprite, {0.0F, 0.0F},
            {first + spacing * static_cast<float>(i), element.lift}, element.size, element.colour);
        picture.GetRectTransform().SetPivot({0.5F, 0.0F});
        picture.preserveAspect = true;
        background.m_elements.emplace_back(&picture.GetNode());
    }
    return background;
}

std::vector<engine::Ref<LevelSelectScrollBackground>> BuildMeadow(Node& screen, float width) {
    // Far trees take the sky's haze; near ones keep their colours.
    const Color far = Hex(0xCFE8E0, 0.75F);
    const Color white = Color::White();
    std::vector<engine::Ref<LevelSelectScrollBackground>> strips;
    strips.emplace_back(&Strip(screen, "Far trees", kHorizon - 24.0F, 70.0F,
                               {{"tree", {100.0F, 100.0F}, far, 0.0F},
                                {"tree", {84.0F, 84.0F}, far, 6.0F},
                                {"tree", {110.0F, 110.0F}, far, -4.0F}},
                               0.25F, width));
    Band(screen, "Meadow", -kGroundBelow, kHorizon, Hex(0x8BC34A));
    strips.emplace_back(&Strip(screen, "Meadow trees", kHorizon - 40.0F, 380.0F,
                               {{"tree", {120.0F, 120.0F}, white, 0.0F},
                                {"rock", {70.0F, 70.0F}, white, 4.0F},
                                {"tree", {104.0F, 104.0F}, white, 8.0F}},
                               0.55F, width));
    Band(screen, "Foreground", -kGroundBelow, kForegroundTop, Hex(0x7CB342));
    Band(screen, "Foreground edge", kForegroundTop - 6.0F, kForegroundTop, Hex(0x689F38));
    strips.emplace_back(&Strip(screen, "Foreground trees", 10.0F, 300.0F,
                               {{"tree", {190.0F, 190.0F}, white, 0.0F},
                                {"carrot", {80.0F, 80.0F}, white, 20.0F},
                                {"rock", {130.0F, 130.0F}, white, 6.0F},
                                {"carrot", {70.0F, 70.0F}, white, 40.0F}},
                               1.3F, width));
    return strips;
}

// ---- Pack looks

// The light of each pack over the whole landscape, behind the map: afternoon, then dusk. A
// harder pack shows the looks of the easier ones too, so they add up.
void BuildPackLight(Node& screen, std::array<LevelSelect::DifficultyPack, kPacks>& packs) {
    const std::array<Color, kPacks> light{Color::Clear(), Hex(0xFFB74D, 0.16F),
                                          Hex(0x4A148C, 0.22F)};
    for (int pack = 1; pack < kPacks; ++pack) {
        const auto index = static_cast<std::size_t>(pack);
        auto& overlay = Decoration(screen, "Light " + std::to_string(pack), "", {0.5F, 0.5F}, {},
                                   {}, light[index]);
        overlay.sprite = nullptr;
        // Over the sky and the ground beyond the landscape too.
        UiBuilder::Stretch(overlay.GetRectTransform(), -kGroundBelow);
        overlay.GetNode().SetActive(false);
        packs[index].references.emplace_back(&overlay.GetNode());
    }
}

// One wolf per pack beside the back button: the harder the pack, the more wolves.
void BuildPackWolves(Node& screen, std::array<LevelSelect::DifficultyPack, kPacks>& packs) {
    for (std::size_t pack = 0; pack < LevelPacks::kWolfSprites.size(); ++pack) {
        auto& wolf = Decoration(screen, std::string("Pack wolf ") + std::to_string(pack),
                                LevelPacks::kWolfSprites[pack], {0.0F, 1.0F},
                                {140.0F + 92.0F * static_cast<float>(pack), -28.0F}, {88.0F, 88.0F},
                                Color::White());
        wolf.GetNode().SetActive(false);
        packs[pack].references.emplace_back(&wolf.GetNode());
    }
}

// The pack's name, one title per pack of which the shown pack's alone is on, and the prompt.
PackTitle& BuildTitles(Node& screen) {
    Scene& scene = screen.GetScene();
    Node& titles = UiBuilder::FillRect(scene, screen, "Titles");
    std::vector<engine::Ref<Node>> shown;
    for (const char* key : LevelPacks::kNameKeys) {
        engine::Text& title = ScreenParts::Title(titles, key, key);
        title.GetNode().SetName(std::string("Title ") + key);
        title.GetNode().SetActive(false);
        shown.emplace_back(&title.GetNode());
    }
    engine::Text& prompt =
        UiBuilder::Label(scene, titles, "Prompt", "Choose a level", {0.5F, 1.0F}, {0.0F, -128.0F},
                         {900.0F, 48.0F}, ScreenParts::kBodySize);
    prompt.alignment = engine::TextAnchor::MiddleCenter;
    prompt.raycastTarget = false;
    // Below the title, which a portrait screen sets below the corner buttons.
    engine::RectTransform& rect = prompt.GetRectTransform();
    UiBuilder::ForShapes(
        rect, UiBuilder::Moved(
                  rect, {0.0F, -ScreenParts::kPortraitContentTop},
                  {ScreenParts::kPortraitWidth - 2.0F * ScreenParts::kPortraitMargin, 48.0F}));
    UiBuilder::Translate(prompt, "label_choose_level");
    auto& packTitle = scene.CreateNode("Pack title", &titles).AddComponent<PackTitle>();
    packTitle.m_titles = std::move(shown);
    return packTitle;
}

// The gold-carrot counter in the top-right corner, clear of the back button and the wolves.
void BuildCounter(Node& screen) {
    ScreenParts::GoldCarrotCounter(screen, ScreenParts::Corner::TopRight);
}

// ---- The level buttons

engine::AnimationCurve Pop() {
    return engine::AnimationCurve{{0.0F, 0.0F}, {0.2F, 1.0F}, {0.55F, -0.15F}, {1.0F, 0.0F}};
}

void BuildGlow(Node& root, ButtonLevelSelect& level) {
    auto& glow =
        Decoration(root, "Glow", "glow", {0.5F, 0.5F}, {}, {280.0F, 280.0F}, Hex(0xFFE082));
    auto& animator = glow.GetNode().AddComponent<GlowAnimator>();
    // The map runs while the game is frozen.
    animator.m_useTime = true;
    animator.m_scaleFrequency = 0.9F;
    animator.m_scaleAmplitude = 0.18F;
    animator.m_scaleCurve = engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
    glow.GetNode().SetActive(false);
    auto& pulse = root.AddComponent<PulseGlow>();
    pulse.m_button = &level;
    pulse.m_glow = &glow.GetNode();
}

// A grey stone over the face with a padlock on it: the lock fades as a whole when the level
// opens, and hides the number until then.
Node& BuildLock(Node& root) {
    Scene& scene = root.GetScene();
    Node& lock = UiBuilder::Rect(scene, root, "Lock", {0.5F, 0.5F}, {}, kButtonSize).GetNode();
    Decoration(lock, "Stone", "joystick_knob", {0.5F, 0.5F}, {0.0F, -2.0F}, {142.0F, 142.0F},
               Hex(0xBDBDBD));
    Decoration(lock, "Padlock", "lock", {0.5F, 0.5F}, {0.0F, -2.0F}, {84.0F, 84.0F},
               Color::White());
    return lock;
}

constexpr Vector2 kMapStar{40.0F, 40.0F};
constexpr float kMapStarSpacing = 38.0F;

// Three small stars under the face, the middle one a little lower, like a smile.
StarRow& BuildStars(Node& root) {
    Scene& scene = root.GetScene();
    Node& row = UiBuilder::Rect(scene, root, "Stars", {0.5F, 0.5F}, {0.0F, -92.0F},
                                {3.0F * kMapStarSpacing, kMapStar.y})
                    .GetNode();
    auto& stars = row.AddComponent<StarRow>();
    for (int i = 0; i < 3; ++i) {
        const auto offset = static_cast<float>(i - 1);
        engine::Image& star =
            Decoration(row, "Star " + std::to_string(i + 1), StarRow::kEmptySprite, {0.5F, 0.5F},
                       {offset * kMapStarSpacing, i == 1 ? -6.0F : 0.0F}, kMapStar, Color::White());
        star.preserveAspect = true;
        stars.m_stars.emplace_back(&star);
    }
    return stars;
}

// The best time left, under the stars.
Localization::TranslatedTextDynamic& BuildBestTime(Node& root) {
    engine::Text& time =
        UiBuilder::Caption(root.GetScene(), root, "Best time", "88.8 s", {0.5F, 0.5F},
                           {0.0F, -134.0F}, {170.0F, 36.0F}, 28, true);
    time.color = Hex(0x3E2723);
    auto& translated = time.GetNode().AddComponent<Localization::TranslatedTextDynamic>();
    translated.key = "label_seconds";
    translated.toReplace = {"<string0>", "<string1>"};
    translated.valuesToReplaceWith = {"88", "8"};
    return translated;
}

// Placed by the map in the holder's space: anchored at the holder's left middle, by its centre.
engine::Template LevelButtonTemplate() {
    return engine::Template("Level button", [](Node& root) {
        Scene& scene = root.GetScene();
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetAnchors({0.0F, 0.5F}, {0.0F, 0.5F});
        rect.SetPivot({0.5F, 0.5F});
        rect.SetSizeDelta(kButtonSize);
        auto& level = root.AddComponent<ButtonLevelSelect>();
        BuildGlow(root, level);
        Decoration(root, "Shadow", "joystick_knob", {0.5F, 0.5F}, {0.0F, -58.0F}, {118.0F, 36.0F},
                   Hex(0x1B3A0F, 0.35F));
        auto& face = UiBuilder::Picture(scene, root, "Face", "button_round_primary", {0.5F, 0.5F},
                                        {}, kButtonSize);
        auto& button = root.AddComponent<engine::Button>();
        button.targetGraphic = &face;
        // The lock's stone shows that a level is closed; a faded stone would only muddy it.
        button.disabledColor = Color::White();
        engine::Text& number = UiBuilder::Label(scene, root, "Number", "1", {0.5F, 0.5F},
                                                {0.0F, 2.0F}, kButtonSize, 52, true);
        number.alignment = engine::TextAnchor::MiddleCenter;
        number.color = Color::White();
        number.raycastTarget = false;
        level.m_lockedImage = &BuildLock(root);
        level.m_levelText = &number;
        level.m_starRow = &BuildStars(root);
        level.m_bestTime = &BuildBestTime(root);
        level.m_animationScale = 0.45F;
        level.m_animationCurve = Pop();
    });
}

// ---- The map

struct MapParts {
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::RectTransform> holder;
    engine::Ref<engine::RectTransform> rabbitLayer;
};

engine::RectTransform& Layer(Node& parent, const std::string& name, float width) {
    engine::RectTransform& rect =
        UiBuilder::Rect(parent.GetScene(), parent, name, {0.0F, 0.5F}, {}, {width, kMapHeight});
    return rect;
}

// The content spans the screen when built: the scroller keeps its right edge from passing the
// screen's once the map has widened it to fit the buttons.
MapParts BuildMapLayers(Node& screen, float width) {
    engine::RectTransform& content = Layer(screen, "Map", width);
    content.SetAnchors({0.0F, 0.0F}, {0.0F, 0.0F});
    content.SetPivot({0.0F, 0.5F});
    content.SetAnchoredPosition({0.0F, kMapMiddle});
    Node& node = content.GetNode();
    return {&content, &Layer(node, "Level buttons", width), &Layer(node, "Rabbit layer", width)};
}

LevelSelectBunny& BuildRabbit(engine::RectTransform& layer) {
    engine::RectTransform& rect = UiBuilder::Rect(layer.GetNode().GetScene(), layer.GetNode(),
                                                  "Rabbit", {0.0F, 0.5F}, {}, kRabbitSize);
    rect.SetPivot({0.5F, 0.0F});
    Node& node = rect.GetNode();
    auto& picture = node.AddComponent<engine::Image>();
    picture.sprite = engine::AssetLibrary::GetSprite("rabbit");
    picture.raycastTarget = false;
    auto& bunny = node.AddComponent<LevelSelectBunny>();
    bunny.m_hopOffsets = kRabbitOffsets;
    bunny.m_jumpHeight = 110.0F;
    bunny.m_horizontalMovement = engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
    bunny.m_verticalMovement = engine::AnimationCurve{{0.0F, 0.0F}, {0.5F, 1.0F}, {1.0F, 0.0F}};
    return bunny;
}

LevelSelectScroll& BuildScroller(
    Node& screen, engine::RectTransform& content,
    const std::vector<engine::Ref<LevelSelectScrollBackground>>& strips) {
    Scene& scene = screen.GetScene();
    // The level to play next is brought to the middle of the screen.
    Node& anchor =
        UiBuilder::Rect(scene, screen, "Scroll anchor", {0.5F, 0.5F}, {}, {10.0F, 10.0F}).GetNode();
    auto& scroller = scene.CreateNode("Scroller", &screen).AddComponent<LevelSelectScroll>();
    scroller.m_content = &content;
    scroller.m_anchor = &anchor;
    scroller.m_scrollCurve = engine::AnimationCurve::EaseInOut(0.0F, 0.0F, 1.0F, 1.0F);
    // Speeds are pointer pixels per frame times the frame time: this brings a slow drag back to
    // about the finger's pace (fast ones run ahead of it, by design).
    scroller.m_scrollFactor = 30.0F;
    scroller.m_deceleration = 2.0F;
    for (const engine::Ref<LevelSelectScrollBackground>& strip : strips) {
        scroller.OnScroll.Add([strip](float amount) {
            if (LevelSelectScrollBackground* background = strip.Get()) {
                background->Move(amount);
            }
        });
    }
    return scroller;
}

// The landscape the map stands in, the reference height high across the screen: the whole
// of a landscape screen, the middle of a portrait one.
Node& BuildStage(Node& screen) {
    engine::RectTransform& stage = UiBuilder::Rect(
        screen.GetScene(), screen, "Landscape", {0.5F, 0.5F}, {}, {0.0F, HudLayout::kReference.y});
    stage.SetAnchors({0.0F, 0.5F}, {1.0F, 0.5F});
    return stage.GetNode();
}

}  // namespace

void LevelMapScreen::Build(Node& screen, GameWiring& wiring) {
    const Vector2 visible = VisibleSize(screen);
    // The scenery reaches across the longer side, so that a screen turned after the map was
    // built still shows it whole; the map itself starts across the screen as it is.
    const float scenery = std::max(visible.x, visible.y);
    std::array<LevelSelect::DifficultyPack, kPacks> packs;

    ScreenParts::Backdrop(screen, Hex(0x9AD8F5));
    Node& stage = BuildStage(screen);
    BuildSky(stage, scenery);
    const auto strips = BuildMeadow(stage, scenery);
    BuildPackLight(stage, packs);
    const MapParts map = BuildMapLayers(stage, visible.x);
    LevelSelectBunny& bunny = BuildRabbit(*map.rabbitLayer);
    LevelSelectScroll& scroller = BuildScroller(screen, *map.content, strips);

    PackTitle& title = BuildTitles(screen);
    BuildPackWolves(screen, packs);
    ScreenParts::BackButton(screen, wiring);
    BuildCounter(screen);

    // Last, so that the scroller, the rabbit and the buttons are awake when it shows progress.
    auto& levels =
        screen.GetScene().CreateNode("Level select", &screen).AddComponent<LevelSelect>();
    levels.m_levelController = wiring.levels;
    levels.m_scroll = &scroller;
    levels.m_buttonsHolder = map.holder;
    levels.m_otherObjectsToResize = {map.content, map.rabbitLayer};
    levels.m_buttonTemplate = LevelButtonTemplate();
    levels.m_bunny = &bunny;
    levels.m_difficultyPacks.assign(packs.begin(), packs.end());
    levels.m_horizontalStartOffset = kButtonStartOffset;
    levels.m_horizontalDistance = kButtonSpacing;
    levels.m_verticalPositions = kButtonHeights;
    title.m_levelSelect = &levels;
    wiring.levelSelect = &levels;
}
