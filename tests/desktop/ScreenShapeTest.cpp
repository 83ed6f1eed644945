#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "desktop/TextFit.h"
#include "engine/Application.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Graphic.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/SystemLanguage.h"
#include "engine/Text.h"
#include "scene/GameScene.h"
#include "services/GDPR/Localization/GDPRLocalization.h"
#include "services/LanguageManager.h"
#include "support/ShippedGame.h"
#include "support/ShownScreens.h"

namespace {

using desktop_test::kFonts;
using desktop_test::TextMeasure;
using engine::Rect;
using testing_support::ShownScreen;

struct Shape {
    const char* name;
    int width;
    int height;
    // The least a button may measure across and up, in 900ths of the screen's short side: about
    // 4.5 mm on a phone (whose short side is some 65 mm) and as much on a tablet, whose short
    // side is about twice as long.
    float thumb;
};

constexpr float kPhoneThumb = 64.0F;
constexpr float kTabletThumb = 32.0F;

// The phones' shapes and the tablets' (3:4), each held both ways, and a small phone's screen,
// where font sizes round to few pixels.
constexpr std::array<Shape, 8> kShapes{{
    {"phone_390x844", 390, 844, kPhoneThumb},
    {"phone_844x390", 844, 390, kPhoneThumb},
    {"9x19_5", 720, 1560, kPhoneThumb},
    {"9x16", 720, 1280, kPhoneThumb},
    {"3x4", 900, 1200, kTabletThumb},
    {"4x3", 1200, 900, kTabletThumb},
    {"16x9", 1600, 900, kPhoneThumb},
    {"19_5x9", 1560, 720, kPhoneThumb},
}};

struct Language {
    const char* name;
    engine::SystemLanguage language;
};

void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.width << "x" << shape.height;
}

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

constexpr std::array<Language, 3> kLanguages{{{"English", engine::SystemLanguage::English},
                                              {"German", engine::SystemLanguage::German},
                                              {"Russian", engine::SystemLanguage::Russian}}};

// Float rounding of rects laid out through the canvas.
constexpr float kSlack = 0.5F;

std::string PathOf(const engine::Node& node) {
    return node.Parent() != nullptr ? PathOf(*node.Parent()) + "/" + node.Name() : node.Name();
}

bool Overlap(const Rect& a, const Rect& b, float slack = kSlack) {
    return a.x < b.XMax() - slack && b.x < a.XMax() - slack && a.y < b.YMax() - slack &&
           b.y < a.YMax() - slack;
}

// Two lines' glyph boxes may meet by this much: a descender's box reaches over the whole line,
// the capitals of the line below rise under only some of it.
constexpr float kLineSlack = 3.0F;

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.XMax() <= outer.XMax() + kSlack &&
           inner.y >= outer.y - kSlack && inner.YMax() <= outer.YMax() + kSlack;
}

// The level's own display is laid out elsewhere; the map's stones run off the screen's sides
// by design, into the part that scrolls in.
bool Exempt(const engine::Node& node) {
    return PathOf(node).find("Screens/Gameplay") != std::string::npos;
}

bool Scrolls(const engine::Node& node) {
    return PathOf(node).find("Level map/Landscape/Map/") != std::string::npos;
}

// What one piece of the screen shows: a button's face or a text's lines, in screen pixels.
struct Piece {
    const engine::Node* node;
    Rect rect;
    bool button;
};

// The screens, panels and popups on top of each other are each laid out on their own: what
// one shows is measured against what the same one shows.
const engine::Node* LayerOf(const engine::Node& node) {
    const engine::Node* layer = &node;
    while (layer->Parent() != nullptr &&
           layer->Parent()->GetComponent<engine::Canvas>() == nullptr) {
        layer = layer->Parent();
    }
    return layer;
}

class ScreenShape : public testing_support::ShippedGame,
                    public testing::WithParamInterface<std::tuple<ShownScreen, Shape, Language>> {
  protected:
    void Open(const ShownScreen& screen, const Shape& shape, const Language& language) {
        engine.GetApplication().SetScreenSize(shape.width, shape.height);
        if (screen.answered) {
            BuildGame();
        } else {
            GameScene::Build(engine.GetScene());
            Frames(2);
        }
        Localization::LanguageManager::Instance()->SetLanguage(language.language);
        GDPR::Localization::GDPRLocalization::Instance()->SetLanguage(language.language);
        Frames(1);
        screen.open(*this);
        Frames(30);
    }

    // Every drawn button and text of every canvas, by the layer it belongs to; texts that do
    // not fit their boxes are reported on the way.
    std::map<const engine::Node*, std::vector<Piece>> Pieces(TextMeasure& measure) {
        std::map<const engine::Node*, std::vector<Piece>> layers;
        for (engine::Canvas* canvas :
             engine::Canvas::ActiveCanvasesInDrawOrder(engine.GetScene())) {
            std::vector<const engine::Button*> buttons;
            for (engine::Graphic* graphic : canvas->GraphicsInDrawOrder()) {
                const engine::Node& node = graphic->GetNode();
                if (Exempt(node) || graphic->color.a <= 0.0F) {
                    continue;
                }
                const auto* button = node.GetComponent<engine::Button>();
                if (button != nullptr &&
                    std::find(buttons.begin(), buttons.end(), button) == buttons.end()) {
                    buttons.push_back(button);
                    layers[LayerOf(node)].push_back(
                        {&node, button->GetComponent<engine::RectTransform>()->WorldRect(), true});
                }
                if (const auto* text = dynamic_cast<const engine::Text*>(graphic);
                    text != nullptr && !text->text.empty()) {
                    layers[LayerOf(node)].push_back({&node, Ink(*text, measure), false});
                }
            }
        }
        return layers;
    }

    Rect Ink(const engine::Text& text, TextMeasure& measure) {
        const Rect box = text.GetRectTransform().WorldRect();
        const int size = std::max(1, static_cast<int>(std::lround(text.PixelFontSize())));
        TTF_Font* font = measure.Font(text.font, size);
        if (font == nullptr) {
            ADD_FAILURE() << text.font << ": " << TTF_GetError();
            return box;
        }
        const std::string fault = desktop_test::Misfit(font, text.text, text, box);
        EXPECT_TRUE(fault.empty())
            << PathOf(text.GetNode()) << " \"" << text.text << "\": " << fault;
        return desktop_test::InkRect(font, text.text, text, box);
    }
};

// A button's own label, or a text on the button's face, belongs to the button.
bool OnButton(const Piece& text, const Piece& button) {
    for (const engine::Node* up = text.node; up != nullptr; up = up->Parent()) {
        if (up == button.node) {
            return true;
        }
    }
    return false;
}

void ExpectApart(const std::vector<Piece>& pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < pieces.size(); ++j) {
            const Piece& a = pieces[i];
            const Piece& b = pieces[j];
            const Piece* button = a.button ? &a : (b.button ? &b : nullptr);
            const Piece* other = button == &a ? &b : &a;
            if (button != nullptr && !other->button && OnButton(*other, *button)) {
                continue;
            }
            if (!a.button && !b.button && (OnButton(a, b) || OnButton(b, a))) {
                continue;
            }
            const bool lines = !a.button && !b.button;
            EXPECT_FALSE(Overlap(a.rect, b.rect, lines ? kLineSlack : kSlack))
                << PathOf(*a.node) << " " << a.rect << " overlaps " << PathOf(*b.node) << " "
                << b.rect;
        }
    }
}

// Every button and text of what the screen shows inside the screen, clear of one another,
// each text inside its box, and every button large enough for a thumb.
void ExpectLaidOut(const std::map<const engine::Node*, std::vector<Piece>>& layers,
                   const Shape& shape) {
    const Rect whole{0.0F, 0.0F, static_cast<float>(shape.width), static_cast<float>(shape.height)};
    const float thumb = shape.thumb * static_cast<float>(std::min(shape.width, shape.height)) /
                        static_cast<float>(engine::Application::kReferenceHeight);
    int measured = 0;
    for (const auto& [layer, pieces] : layers) {
        for (const Piece& piece : pieces) {
            ++measured;
            const Rect bounds = Scrolls(*piece.node)
                                    ? Rect{piece.rect.x, whole.y, piece.rect.width, whole.height}
                                    : whole;
            EXPECT_TRUE(Inside(piece.rect, bounds))
                << PathOf(*piece.node) << " " << piece.rect << " leaves the screen";
            if (piece.button) {
                EXPECT_GE(std::min(piece.rect.width, piece.rect.height), thumb - kSlack)
                    << PathOf(*piece.node) << " " << piece.rect << " is too small for a thumb";
            }
        }
        ExpectApart(pieces);
    }
    EXPECT_GT(measured, 1);
}

bool FontsInstalled() {
    return std::filesystem::exists(kFonts / "DejaVuSans.ttf");
}

TEST_P(ScreenShape, EveryButtonAndTextIsWholeAndClearOfTheOthers) {
    if (!FontsInstalled()) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    TextMeasure measure;
    ASSERT_TRUE(measure.Ready()) << TTF_GetError();
    const auto& [screen, shape, language] = GetParam();
    Open(screen, shape, language);
    ExpectLaidOut(Pieces(measure), shape);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, ScreenShape,
    testing::Combine(testing::ValuesIn(testing_support::ShownScreens()), testing::ValuesIn(kShapes),
                     testing::ValuesIn(kLanguages)),
    [](const testing::TestParamInfo<std::tuple<ShownScreen, Shape, Language>>& info) {
        return testing_support::CaseNameOf(std::get<0>(info.param)) + "_" +
               std::get<1>(info.param).name + "_" + std::get<2>(info.param).name;
    });

}  // namespace

namespace {

// A phone turned while a screen shows, both ways: what it shows is laid out again for the new
// shape, with nothing built anew.
class TurnedScreen : public ScreenShape {};

TEST_P(TurnedScreen, IsLaidOutAgainForTheNewShape) {
    if (!FontsInstalled()) {
        GTEST_SKIP() << "DejaVu fonts are not installed";
    }
    TextMeasure measure;
    ASSERT_TRUE(measure.Ready()) << TTF_GetError();
    const auto& [screen, held, language] = GetParam();
    Open(screen, held, language);
    const Shape turned{"turned", held.height, held.width, held.thumb};
    engine.GetApplication().SetScreenSize(turned.width, turned.height);
    Frames(2);
    ExpectLaidOut(Pieces(measure), turned);
}

constexpr std::array<Shape, 2> kHeld{
    {{"portrait", 720, 1280, kPhoneThumb}, {"landscape", 1280, 720, kPhoneThumb}}};

INSTANTIATE_TEST_SUITE_P(
    Shipped, TurnedScreen,
    testing::Combine(testing::ValuesIn(testing_support::ShownScreens()), testing::ValuesIn(kHeld),
                     testing::Values(kLanguages[0])),
    [](const testing::TestParamInfo<std::tuple<ShownScreen, Shape, Language>>& info) {
        return testing_support::CaseNameOf(std::get<0>(info.param)) + "_from_" +
               std::get<1>(info.param).name;
    });

}  // namespace

namespace {

class MainMenuShape : public testing_support::ShippedGame,
                      public testing::WithParamInterface<Shape> {};

Rect WorldRectOf(engine::Scene& scene, const std::string& path) {
    const engine::Node* node = scene.Find(path);
    EXPECT_NE(node, nullptr) << path;
    return node != nullptr ? node->GetComponent<engine::RectTransform>()->WorldRect() : Rect{};
}

// The main menu's list, its Daily row included (the one more row it was laid out to take), at
// every shape: on the screen, below the title and clear of the rabbit and the wolf.
TEST_P(MainMenuShape, TheListWithItsDailyRowStaysClear) {
    const Shape& shape = GetParam();
    engine.GetApplication().SetScreenSize(shape.width, shape.height);
    BuildGame();
    engine::Scene& scene = engine.GetScene();
    ASSERT_NE(scene.Find("Game/Screens/Main/Menu/Daily"), nullptr);
    const Rect list = WorldRectOf(scene, "Game/Screens/Main/Menu");
    EXPECT_TRUE(Inside(
        list, {0.0F, 0.0F, static_cast<float>(shape.width), static_cast<float>(shape.height)}))
        << list;
    for (const char* art : {"Game/Screens/Main/Stage/Rabbit", "Game/Screens/Main/Stage/Wolf",
                            "Game/Screens/Main/Title"}) {
        EXPECT_FALSE(Overlap(list, WorldRectOf(scene, art))) << art << " under " << list;
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, MainMenuShape, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<Shape>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
