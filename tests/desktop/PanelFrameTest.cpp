/*
 * Measures what is drawn under each panel against that panel's frame and reports each piece that
 * reaches past it. Panels are recognised by the name of their sprite, so the art has to be
 * registered before the game is built. The scene's own panels are walked first, then a popup of
 * each type is created, measured and hidden in turn.
 */
#include "scene/PanelFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "desktop/ArtLibrary.h"
#include "engine/AssetLibrary.h"
#include "engine/Graphic.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/RectTransform.h"
#include "engine/Sprite.h"
#include "services/Popup.h"
#include "services/PopupFactory.h"
#include "support/ShippedGame.h"

namespace {

// Walks up from the node and puts each parent in front, so a node C under B under A gives "A/B/C".
std::string PathOf(const engine::Node& node) {
    std::string path = node.Name();
    for (const engine::Node* up = node.Parent(); up != nullptr; up = up->Parent()) {
        path = up->Name() + "/" + path;
    }
    return path;
}

// The node must have a RectTransform, as the result is used unchecked; Outside skips nodes without
// one before it calls this.
engine::Rect RectOf(const engine::Node& node) {
    return node.GetComponent<engine::RectTransform>()->WorldRect();
}

// What a panel shows reaching past its inner frame, as "path rect" lines.
std::vector<std::string> Outside(const engine::Image& panel) {
    const PanelFrame frame(RectOf(panel.GetNode()));
    std::vector<std::string> faults;
    for (const engine::Graphic* graphic :
         panel.GetNode().GetComponentsInChildren<engine::Graphic>(true)) {
        const engine::Node& node = graphic->GetNode();
        // The panel's own picture is left out, since it covers the frame and its edge and would be
        // reported as a fault.
        if (&node == &panel.GetNode() || node.GetComponent<engine::RectTransform>() == nullptr) {
            continue;
        }
        // A rect without width or height shows nothing, so its position does not matter.
        if (const engine::Rect rect = RectOf(node);
            rect.width > 0.0F && rect.height > 0.0F && !frame.Contains(rect)) {
            std::ostringstream fault;
            fault << PathOf(node) << " " << rect << " outside " << frame.Inner();
            faults.push_back(fault.str());
        }
    }
    return faults;
}

bool IsPanel(const engine::Image& image) {
    return image.sprite && image.sprite->name == "panel";
}

// The game with the front end's pictures, so that panels are known by their art.
class PanelFrameTest : public testing_support::ShippedGame {
  protected:
    void SetUp() override {
        ShippedGame::SetUp();
        ArtLibrary::RegisterAll();
    }
    void TearDown() override {
        // The library is shared by the whole process, so the pictures would otherwise stay for the
        // tests that follow.
        engine::AssetLibrary::Clear();
        ShippedGame::TearDown();
    }

    // Every panel of the scene, on shown and hidden screens alike, with what reaches past it.
    void ExpectEverythingInsideItsFrame(int& panels) {
        for (const engine::Image* image :
             engine.GetScene().FindObjectsOfType<engine::Image>(true)) {
            if (!IsPanel(*image)) {
                continue;
            }
            // Counted so that the caller can tell a scene without faults from one where no panel
            // was recognised.
            ++panels;
            for (const std::string& fault : Outside(*image)) {
                ADD_FAILURE() << fault;
            }
        }
    }
};

TEST(PanelFrame, ARectFitsInsideTheFrameButNotAcrossItsRoundedCorners) {
    const PanelFrame frame({0.0F, 0.0F, 512.0F, 256.0F});
    const engine::Rect& in = frame.Inner();
    EXPECT_FLOAT_EQ(in.x, 16.0F);
    EXPECT_FLOAT_EQ(frame.CornerRadius(), 16.0F);
    EXPECT_TRUE(frame.Contains({100.0F, 100.0F, 50.0F, 50.0F}));
    // Starting 20 above the inner corner clears the corner radius of 16, so touching the edge is
    // allowed there.
    EXPECT_TRUE(frame.Contains({in.x, in.y + 20.0F, 40.0F, 40.0F})) << "along a straight edge";
    EXPECT_FALSE(frame.Contains(in)) << "its corners cross the rounded ones";
    EXPECT_FALSE(frame.Contains({in.x - 1.0F, 100.0F, 40.0F, 40.0F}));
    // Starts 10 below the inner top and is 20 high, so it reaches 10 past it.
    EXPECT_FALSE(frame.Contains({100.0F, in.YMax() - 10.0F, 40.0F, 20.0F}));
}

// Every panel's title, texts, pictures and buttons, on every screen and in every popup.
TEST_F(PanelFrameTest, EveryPanelKeepsWhatItShowsInsideItsFrame) {
    BuildGame();
    int panels = 0;
    ExpectEverythingInsideItsFrame(panels);
    EXPECT_GE(panels, 6) << "consent, settings, pause, end screens, rate";

    PopupFactory* factory = PopupFactory::instance();
    ASSERT_NE(factory, nullptr);
    for (std::size_t type = 0; type < factory->popupTemplates.size(); ++type) {
        SCOPED_TRACE(factory->popupTemplates[type].Name());
        // The index doubles as the popup type, so the templates must stand in the order of the
        // enum's values.
        auto info = std::make_shared<PopupFactory::PopupInfo>(
            static_cast<PopupFactory::PopupType>(type), "Title", "Message", nullptr);
        info->icon = engine::AssetLibrary::GetSprite("carrot_gold");
        Popup* popup = factory->CreatePopup(info);
        ASSERT_NE(popup, nullptr);
        Frames(1);
        const auto* image = popup->GetNode().GetComponent<engine::Image>();
        ASSERT_TRUE(image != nullptr && IsPanel(*image));
        for (const std::string& fault : Outside(*image)) {
            ADD_FAILURE() << fault;
        }
        // Hidden, with a frame run, before the next type is created.
        popup->Hide();
        Frames(1);
    }
}

}  // namespace
