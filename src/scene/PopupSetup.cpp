#include "scene/PopupSetup.h"

#include <string>

#include "common/TextLookup.h"
#include "engine/AssetLibrary.h"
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
#include "services/PopupMessagePositiveAction.h"
#include "services/PopupMessagePositiveNegativeAction.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vector2;

constexpr float kPanelWidth = 880.0F;
constexpr float kPanelHeight = 590.0F;
constexpr float kPanelHeightWithIcon = 730.0F;
// Room for a title of two lines: the records' titles are longer in some languages than one
// line holds.
constexpr float kTitleHeight = 150.0F;
constexpr float kGap = 12.0F;
constexpr float kIconSize = 144.0F;
// At 300 wide and 170 off centre, each button begins 20 from the centre line, which leaves a gap
// of 40 between the two.
constexpr Vector2 kButtonSize{300.0F, 104.0F};
// Each button's centre sits this far from the panel's centre line when there are two.
constexpr float kButtonOffset = 170.0F;
constexpr int kButtonFont = 40;

engine::Button& MakeButton(Node& panel, const char* name, bool primary, float x, float bottom,
                           const std::string& label) {
    return UiBuilder::TextButton(panel.GetScene(), panel, name, label, primary, {0.5F, 0.0F},
                                 {x, bottom}, kButtonSize, kButtonFont);
}

// Title, icon and message from the top of the panel's free space down to the buttons.
void BuildTexts(Node& root, PopupMessagePositiveAction& popup, Vector2 size, bool withIcon) {
    engine::Scene& scene = root.GetScene();
    const engine::Rect area = ScreenParts::PanelArea(size);
    engine::Text& title = ScreenParts::PanelTitle(root, "", "");
    title.GetRectTransform().SetSizeDelta({area.width, kTitleHeight});
    popup.titleHolder = &title;
    float top = size.y - area.YMax() + kTitleHeight + kGap;
    if (withIcon) {
        auto& icon = UiBuilder::Picture(scene, root, "Icon", "", {0.5F, 1.0F}, {0.0F, -top},
                                        {kIconSize, kIconSize});
        icon.preserveAspect = true;
        icon.raycastTarget = false;
        popup.iconHolder = &icon;
        top += kIconSize + kGap;
    }
    const float messageHeight = size.y - top - (area.y + kButtonSize.y + 2.0F * kGap);
    popup.messageHolder =
        &UiBuilder::Caption(scene, root, "Message", "", {0.5F, 1.0F}, {0.0F, -top},
                            {area.width, messageHeight}, ScreenParts::kBodySize);
}

}  // namespace

engine::Template PopupSetup::MessageTemplate(const char* name, Kind kind) {
    return engine::Template(name, [kind](Node& root) {
        const Vector2 size{kPanelWidth, kind.withIcon ? kPanelHeightWithIcon : kPanelHeight};
        auto& rect = root.AddComponent<engine::RectTransform>();
        rect.SetSizeDelta(size);
        // The same card as every other panel; it also swallows presses that miss its buttons.
        auto& card = root.AddComponent<engine::Image>();
        card.sprite = engine::AssetLibrary::GetSprite("panel");
        card.color = card.sprite ? Color::White() : Color::FromHex(0xFFF8E1);
        const float bottom = ScreenParts::PanelArea(size).y;

        // Read when the popup is made, so a language chosen since then is the one shown.
        const std::string ok = TextLookup::Get("button_ok");
        const std::string cancel = TextLookup::Get("button_cancel");
        PopupMessagePositiveAction* popup = nullptr;
        if (kind.twoButtons) {
            engine::Button& positive =
                MakeButton(root, "Positive", true, kButtonOffset, bottom, ok);
            engine::Button& negative =
                MakeButton(root, "Negative", false, -kButtonOffset, bottom, cancel);
            if (kind.destructive) {
                UiBuilder::MakeDestructive(positive);
            }
            auto& twoButtons = root.AddComponent<PopupMessagePositiveNegativeAction>();
            twoButtons.positiveActionButton = &positive;
            twoButtons.negativeActionButton = &negative;
            popup = &twoButtons;
        } else {
            // A notice that only informs: one button to put it away.
            engine::Button& positive = MakeButton(root, "Positive", true, 0.0F, bottom, ok);
            popup = &root.AddComponent<PopupMessagePositiveAction>();
            popup->positiveActionButton = &positive;
        }
        popup->disableOtherInput = true;
        BuildTexts(root, *popup, size, kind.withIcon);
    });
}

engine::Template PopupSetup::PopupsTemplate() {
    return engine::Template("Popups", [](Node& node) {
        auto& canvas = node.AddComponent<engine::Canvas>();
        canvas.sortingOrder = kCanvasSortingOrder;
        // Sized as the screens below, whichever way the screen is turned.
        canvas.matchShortSide = true;
        node.AddComponent<engine::RectTransform>();

        auto& veil = node.GetScene().CreateNode("Background", &node).AddComponent<engine::Image>();
        veil.color = Color::FromHex(0x3E2723, 0.55F);
        UiBuilder::Stretch(veil.GetRectTransform(), 0.0F);

        // The factory lowers its panel when it wakes, so the panel is in place before then.
        auto& factory = node.AddComponent<PopupFactory>();
        factory.backgroundPanel = &veil.GetNode();
        // In PopupFactory::PopupType's order.
        factory.popupTemplates = {
            MessageTemplate("Popup Message", {.twoButtons = true}),
            MessageTemplate("Popup Message Icon", {.twoButtons = true, .withIcon = true}),
            MessageTemplate("Popup Notice", {}),
            MessageTemplate("Popup Notice Icon", {.withIcon = true}),
            MessageTemplate("Popup Destructive", {.twoButtons = true, .destructive = true}),
        };
    });
}

PopupFactory& PopupSetup::Build(engine::Scene& scene, engine::Node* canvasParent) {
    // The dereference relies on PopupsTemplate adding a PopupFactory to the root node itself, not
    // to a child.
    return *scene.Instantiate(PopupsTemplate(), canvasParent).GetComponent<PopupFactory>();
}
