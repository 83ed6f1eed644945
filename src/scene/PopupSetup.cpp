/*
 * Describes popups as templates, functions that fill an empty node when the scene instantiates
 * them. Build places the "Popups" node at once, with its canvas, veil and factory, while the two
 * message templates are only stored in the factory, and each runs when a popup is made from it. A
 * message template lays its widgets out from the panel's top edge downwards, then gives the popup
 * component pointers to them. Positions and sizes are worked out from the constants below, so a
 * change to one moves the space left for the message.
 */
#include "scene/PopupSetup.h"

#include <string>

#include "common/TextLookup.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TextAnchor.h"
#include "engine/Vector2.h"
#include "scene/ScreenParts.h"
#include "scene/UiBuilder.h"
#include "services/PopupFactory.h"
#include "services/PopupMessagePositiveNegativeAction.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vector2;

constexpr float kPanelWidth = 880.0F;
constexpr float kPanelHeight = 520.0F;
// Only 140 taller than the plain panel although the icon and its gap take 160, so the message
// gives up the other 20.
constexpr float kPanelHeightWithIcon = 660.0F;
constexpr float kOutline = 6.0F;
constexpr float kMargin = 36.0F;
constexpr float kTextWidth = 800.0F;
constexpr float kTitleHeight = 80.0F;
constexpr float kIconSize = 144.0F;
// At 300 wide and 170 off centre, each button begins 20 from the centre line, which leaves a gap
// of 40 between the two.
constexpr Vector2 kButtonSize{300.0F, 104.0F};
// Each button's centre sits this far from the panel's centre line.
constexpr float kButtonOffset = 170.0F;
constexpr int kButtonFont = 40;

// Anchors the button to the middle of the panel's bottom edge, so x is measured from the centre
// line and a negative x puts it on the left.
engine::Button& MakeButton(engine::Scene& scene, Node& panel, const char* name, bool primary,
                           float x, const char* label) {
    return UiBuilder::TextButton(scene, panel, name, label, primary, {0.5F, 0.0F}, {x, kMargin},
                                 kButtonSize, kButtonFont);
}

}  // namespace

engine::Template PopupSetup::MessageTemplate(const char* name, bool withIcon) {
    // The flag is captured by value because this function runs after MessageTemplate has returned.
    return engine::Template(name, [withIcon](Node& root) {
        engine::Scene& scene = root.GetScene();
        const float height = withIcon ? kPanelHeightWithIcon : kPanelHeight;
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta({kPanelWidth, height});
        // The outline is the panel's own colour showing round a slightly smaller fill; the panel
        // also swallows presses that miss its buttons.
        root.AddComponent<engine::Image>().color = Color::FromHex(0x6D4C41);
        auto& fill = scene.CreateNode("Fill", &root).AddComponent<engine::Image>();
        fill.color = Color::FromHex(0xFFF8E1);
        UiBuilder::Stretch(fill.GetRectTransform(), kOutline);

        auto& title = UiBuilder::Label(scene, root, "Title", "", {0.5F, 1.0F}, {0.0F, -kMargin},
                                       {kTextWidth, kTitleHeight}, ScreenParts::kTitleSize, true);
        title.alignment = engine::TextAnchor::MiddleCenter;
        title.raycastTarget = false;
        // Running distance from the panel's top edge to the next widget: 36 + 80 + 12 = 128 here,
        // and 288 once the icon is in.
        float top = kMargin + kTitleHeight + 12.0F;
        engine::Image* icon = nullptr;
        if (withIcon) {
            icon = &UiBuilder::Picture(scene, root, "Icon", "", {0.5F, 1.0F}, {0.0F, -top},
                                       {kIconSize, kIconSize});
            // A picture that isn't square keeps its proportions inside the square icon area.
            icon->preserveAspect = true;
            icon->raycastTarget = false;
            top += kIconSize + 16.0F;
        }
        // The message gets what lies between the widgets above and the button row, which takes 36
        // + 104 + 32 = 172. That is 520 - 128 - 172 = 220 without an icon and 660 - 288 - 172 =
        // 200 with one.
        const float messageHeight = height - top - (kMargin + kButtonSize.y + 32.0F);
        auto& message = UiBuilder::Label(scene, root, "Message", "", {0.5F, 1.0F}, {0.0F, -top},
                                         {kTextWidth, messageHeight}, ScreenParts::kBodySize);
        message.alignment = engine::TextAnchor::MiddleCenter;
        message.raycastTarget = false;

        // Read when the popup is made, so a language chosen since then is the one shown.
        const std::string ok = TextLookup::Get("button_ok");
        const std::string cancel = TextLookup::Get("button_cancel");
        engine::Button& positive =
            MakeButton(scene, root, "Positive", true, kButtonOffset, ok.c_str());
        engine::Button& negative =
            MakeButton(scene, root, "Negative", false, -kButtonOffset, cancel.c_str());

        auto& popup = root.AddComponent<PopupMessagePositiveNegativeAction>();
        popup.disableOtherInput = true;
        popup.titleHolder = &title;
        popup.messageHolder = &message;
        // Stays null in the template without an icon.
        popup.iconHolder = icon;
        popup.positiveActionButton = &positive;
        popup.negativeActionButton = &negative;
    });
}

engine::Template PopupSetup::PopupsTemplate() {
    return engine::Template("Popups", [](Node& node) {
        node.AddComponent<engine::Canvas>().sortingOrder = kCanvasSortingOrder;
        node.AddComponent<engine::RectTransform>();

        auto& veil = node.GetScene().CreateNode("Background", &node).AddComponent<engine::Image>();
        veil.color = Color::FromHex(0x3E2723, 0.55F);
        UiBuilder::Stretch(veil.GetRectTransform(), 0.0F);

        // The factory lowers its panel when it wakes, so the panel is in place before then.
        auto& factory = node.AddComponent<PopupFactory>();
        factory.backgroundPanel = &veil.GetNode();
        factory.popupTemplates = {
            MessageTemplate("Popup Message", false),
            MessageTemplate("Popup Message Icon", true),
        };
    });
}

PopupFactory& PopupSetup::Build(engine::Scene& scene, engine::Node* canvasParent) {
    // The dereference relies on PopupsTemplate adding a PopupFactory to the root node itself, not
    // to a child.
    return *scene.Instantiate(PopupsTemplate(), canvasParent).GetComponent<PopupFactory>();
}
