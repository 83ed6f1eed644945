/*
 * Builds the game's rating, feedback and sharing pieces and gives menu code static entry points to
 * them. The templates assemble nodes when instantiated: one holds the social system with its
 * hidden rate panel, one the share system, and one, placed if there is a session, waits for a win
 * and asks the social system to offer the panel. Each part of the panel is laid out for a
 * landscape screen first, then given a second rect for a portrait one. Buttons and the star row
 * reach their targets through engine::Ref and check it before use where the code is shown here.
 * The entry points look up the current instance at each call, so they need Build to have run first
 * and otherwise do nothing.
 */
#include "scene/SocialSetup.h"

#include <string>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/SceneInstance.h"
#include "engine/Text.h"
#include "engine/Vector2.h"
#include "flow/MenuController.h"
#include "scene/GameWiring.h"
#include "scene/ScreenParts.h"
#include "scene/UiBuilder.h"
#include "screens/EndScreen.h"
#include "services/PopupFactory.h"
#include "services/RateButtonWrapper.h"
#include "services/ShareSystem.h"
#include "services/SocialSystem.h"
#include "services/StarScript.h"
#include "session/EndGameReason.h"
#include "session/GameplaySession.h"

namespace {

using engine::Node;
using engine::Vector2;
using QuillmoorSocial::ShareSystem;
using QuillmoorSocial::SocialSystem;

constexpr Vector2 kPanelSize{1040.0F, 700.0F};
// The panel's picture has a frame inside its edge; everything stays within it: texts keep this
// far from its sides.
constexpr float kTextInset = 80.0F;
// Three answers and two gaps take 3 * 280 + 2 * 20 = 880, which is the panel's 1040 less
// kTextInset on both sides. A wider answer or gap runs into the frame.
constexpr Vector2 kAnswerSize{280.0F, 104.0F};
constexpr float kAnswerGap = 20.0F;
constexpr float kAnswersY = 160.0F;
constexpr Vector2 kLaterSize{260.0F, 96.0F};
// Measured from the panel's foot: 52 + 96 = 148, which leaves 12 below the answers at 160.
constexpr float kLaterY = 52.0F;
// A portrait screen stacks the answers above "Later", in a narrower and taller panel.
constexpr Vector2 kPortraitPanel{860.0F, 990.0F};
// The title on two lines if need be, the message below it.
constexpr float kPortraitTitleHeight = 160.0F;
constexpr Vector2 kPortraitAnswer{440.0F, 104.0F};
constexpr float kPortraitAnswerGap = 16.0F;
// The wider panel's frame lies further in.
constexpr float kPortraitLaterY = 76.0F;
// The foot of the lowest answer in the column: 76 + 96 + 16 = 188.
constexpr float kPortraitAnswersY = kPortraitLaterY + kLaterSize.y + kPortraitAnswerGap;
constexpr int kStarCount = 5;
constexpr float kStarSize = 96.0F;
constexpr float kStarsY = 300.0F;

// Lights the stars while the pointer is over them or keyboard focus is on them, which is how
// the player learns that pressing the row rates the game.
class StarHover final : public engine::Component {
  public:
    // Both references are set by Stars right after the component is added. Without control, Update
    // leaves the highlight as it is.
    engine::Ref<engine::Button> control;
    engine::Ref<Quillmoor_Rate::StarScript> stars;

  protected:
    // Hiding the panel stops Update, so the highlight is cleared here; otherwise m_over would stay
    // true and the stars would still be lit when the panel opens again.
    void OnDisable() override { Set(false); }
    void Update() override {
        const engine::Button* button = control.Get();
        if (button == nullptr) {
            return;
        }
        const Vector2& pointer = GetEngine().GetInput().PointerPosition();
        // ButtonAt gives the button found at the pointer, so being inside the row's rect is not
        // enough if another button is found there instead.
        bool over = engine::EventSystem::ButtonAt(GetScene(), pointer) == button;
        if (const auto* events = engine::SceneInstance<engine::EventSystem>::Find()) {
            // Focus counts only while it is visible, so a row that merely holds focus after a
            // press does not stay lit.
            over = over || (events->FocusedButton() == button && events->FocusVisible());
        }
        Set(over);
    }

  private:
    // Passes on changes only: Update calls this every frame, but the script hears one start and
    // one end per hover.
    void Set(bool over) {
        if (over == m_over) {
            return;
        }
        m_over = over;
        if (Quillmoor_Rate::StarScript* script = stars.Get()) {
            over ? script->OnMouseOverStart() : script->OnMouseOverEnd();
        }
    }

    bool m_over = false;
};

// Offers the rate panel a moment after a win, while the won banner is still what the player
// sees and no popup asks for attention.
class RateOffer final : public engine::Component {
  public:
    // Must be set before OnEnable runs, since that is where the win event is subscribed to; with
    // an empty reference no offer is ever made.
    engine::Ref<GameplaySession> session;
    float delay = SocialSetup::OFFER_DELAY;

  protected:
    void OnEnable() override {
        if (GameplaySession* game = session.Get()) {
            game->OnGameWon.Add(this, &RateOffer::OnWon);
        }
    }
    void OnDisable() override {
        // A session that is already gone took its event with it, so there is nothing to remove.
        if (GameplaySession* game = session.Get()) {
            game->OnGameWon.Remove(this, &RateOffer::OnWon);
        }
    }

  private:
    void OnWon() {
        if (!m_offered) {
            // A second win during the wait restarts the delay, so two waits never run side by side
            // and the panel is requested once.
            StopRoutine("Offer");
            StartRoutine("Offer", Offer(delay));
        }
    }

    engine::Routine Offer(float wait) {
        co_await engine::WaitSeconds{wait};
        SocialSystem* social = SocialSystem::Instance();
        // Checked after the wait, not at the win: in the meantime the player may have left the end
        // menu or a popup may have opened. Giving up here leaves m_offered false, so the next win
        // tries again.
        if (social == nullptr || !WonBannerShown() || PopupUp()) {
            co_return;
        }
        social->RatePopUp();
        // RatePopUp may decide not to show anything. Only a rating that is really in progress uses
        // up the offer; otherwise later wins ask again.
        m_offered = social->RateInProgress();
    }

    static bool WonBannerShown() {
        const auto* menus = engine::SceneInstance<MenuController>::Find();
        const auto* end = engine::SceneInstance<EndScreen>::Find();
        // Either screen missing counts as no banner, which holds the offer back.
        if (menus == nullptr || end == nullptr ||
            menus->CurrentMenu() != MenuController::MenuID::End) {
            return false;
        }
        const auto won = static_cast<std::size_t>(EndGameReason::Won);
        // The banners are indexed by the end reason's number. The size check covers a list too
        // short to have an entry for a win.
        const Node* banner = won < end->m_banners.size() ? end->m_banners[won].Get() : nullptr;
        return banner != nullptr && banner->ActiveInHierarchy();
    }

    static bool PopupUp() {
        const auto* popups = engine::SceneInstance<PopupFactory>::Find();
        // Without a popup factory in the scene no popup can be up, so the offer goes ahead.
        return popups != nullptr && popups->popupActive();
    }

    // Once true it stays true for this component's life, which limits the offer to one per placed
    // instance.
    bool m_offered = false;
};

// The answer in a row of three, or row from the top of a portrait screen's column.
engine::Button& Answer(Node& panel, const char* name, const char* key, bool primary, float x,
                       int row) {
    engine::Button& button = UiBuilder::TextButton(panel.GetScene(), panel, name, key, primary,
                                                   {0.5F, 0.0F}, {x, kAnswersY}, kAnswerSize, 34);
    ScreenParts::TranslateLabel(button, key);
    // Row 0 is the top one: with a step of 104 + 16 = 120, rows 0, 1 and 2 stand at 428, 308 and
    // 188. The x offset is for landscape; in the column every answer is centred.
    const float y =
        kPortraitAnswersY + static_cast<float>(2 - row) * (kPortraitAnswer.y + kPortraitAnswerGap);
    engine::RectTransform& rect = *button.GetComponent<engine::RectTransform>();
    UiBuilder::ForShapes(rect, UiBuilder::Moved(rect, {0.0F, y}, kPortraitAnswer));
    return button;
}

// Makes one button of the whole row, 5 * 96 = 480 wide, with the stars as plain pictures inside
// it. On a portrait screen it stands at 188 + 3 * 120 = 548, one gap above the top answer.
Quillmoor_Rate::StarScript& Stars(Node& panel) {
    engine::Scene& scene = panel.GetScene();
    const float width = kStarCount * kStarSize;
    engine::Image& stars = UiBuilder::Picture(scene, panel, "Stars", "", {0.5F, 0.0F},
                                              {0.0F, kStarsY}, {width, kStarSize});
    // Above the column of answers on a portrait screen.
    const float portraitY = kPortraitAnswersY + 3.0F * (kPortraitAnswer.y + kPortraitAnswerGap);
    UiBuilder::ForShapes(
        stars.GetRectTransform(),
        UiBuilder::Moved(stars.GetRectTransform(), {0.0F, portraitY}, {width, kStarSize}));
    Node& row = stars.GetNode();
    // The row's own image is only its press area.
    row.GetComponent<engine::Image>()->color = engine::Color(1.0F, 1.0F, 1.0F, 0.0F);
    auto& script = row.AddComponent<Quillmoor_Rate::StarScript>();
    script.pressedColor = engine::Color::White();
    script.normalColor = engine::Color(1.0F, 1.0F, 1.0F, 0.35F);
    for (int i = 0; i < kStarCount; ++i) {
        engine::Image& star = UiBuilder::Picture(
            scene, row, "Star " + std::to_string(i + 1), "icon_star", {0.0F, 0.5F},
            {static_cast<float>(i) * kStarSize, 0.0F}, {kStarSize, kStarSize});
        // The stars must not take the pointer, so that a press on one lands on the row, which
        // carries the button.
        star.raycastTarget = false;
        // Uses the script's colour, so normalColor has to be set before this loop.
        star.color = script.normalColor;
        script.stars.emplace_back(&star);
    }
    auto& control = row.AddComponent<engine::Button>();
    row.AddComponent<Quillmoor_Rate::RateButtonWrapper>();
    auto& hover = row.AddComponent<StarHover>();
    hover.control = &control;
    hover.stars = &script;
    return script;
}

engine::Text& PanelLine(Node& panel, const char* name, const char* key, float top, float height,
                        int size, bool bold) {
    engine::Text& text = UiBuilder::Caption(panel.GetScene(), panel, name, key, {0.5F, 1.0F},
                                            {0.0F, -top}, {0.0F, height}, size, bold);
    // As wide as the panel, which narrows on a portrait screen, less its frame.
    text.GetRectTransform().SetAnchors({0.0F, 1.0F}, {1.0F, 1.0F});
    // With the anchors at both sides the width is relative to the panel: -160 gives 880 in the
    // landscape panel and 700 in the 860 wide portrait one.
    text.GetRectTransform().SetSizeDelta({-2.0F * kTextInset, height});
    UiBuilder::Translate(text, key);
    return text;
}

void Texts(Node& panel) {
    engine::RectTransform& title =
        PanelLine(panel, "Title", "label_rate_title", 60.0F, 84.0F, ScreenParts::kTitleSize, true)
            .GetRectTransform();
    // Only the height changes, from 84 to 160. Position and width are read back from the rect, so
    // this must come after PanelLine has set the inset.
    UiBuilder::ForShapes(title, UiBuilder::Moved(title, title.AnchoredPosition(),
                                                 {title.SizeDelta().x, kPortraitTitleHeight}));
    engine::RectTransform& message = PanelLine(panel, "Message", "label_rate_message", 160.0F,
                                               90.0F, ScreenParts::kBodySize, false)
                                         .GetRectTransform();
    // The taller title ends at 60 + 160 = 220 from the top, so the message moves from 160 down to
    // 236, 16 below it.
    UiBuilder::ForShapes(message, UiBuilder::Moved(message, {0.0F, -(76.0F + kPortraitTitleHeight)},
                                                   message.SizeDelta()));
}

// The answers in one row, the happiest first so that keyboard focus starts on it.
void Answers(Node& panel, const engine::Ref<SocialSystem>& social) {
    const float step = kAnswerSize.x + kAnswerGap;
    engine::Button& positive = Answer(panel, "Positive", "button_rate", true, -step, 0);
    positive.selectOnOpen = true;
    // This answer carries the same wrapper as the star row in place of a BindClick, so a change to
    // how rating starts belongs in the wrapper.
    positive.GetNode().AddComponent<Quillmoor_Rate::RateButtonWrapper>();
    BindClick(Answer(panel, "Neutral", "button_rate_neutral", false, 0.0F, 1), social,
              &SocialSystem::NeutralFeedback);
    BindClick(Answer(panel, "Negative", "button_rate_negative", false, step, 2), social,
              &SocialSystem::NegativeFeedback);
    engine::Button& later =
        UiBuilder::TextButton(panel.GetScene(), panel, "Later", "button_later", false, {0.5F, 0.0F},
                              {0.0F, kLaterY}, kLaterSize, 30);
    ScreenParts::TranslateLabel(later, "button_later");
    engine::RectTransform& rect = *later.GetComponent<engine::RectTransform>();
    UiBuilder::ForShapes(rect, UiBuilder::Moved(rect, {0.0F, kPortraitLaterY}, kLaterSize));
    BindClick(later, social, &SocialSystem::CloseRatePanel);
}

Node& RatePanel(Node& root, const engine::Ref<SocialSystem>& social) {
    Node& canvas = UiBuilder::FillRect(root.GetScene(), root, "Rate panel");
    ScreenParts::Backdrop(canvas, engine::Color::FromHex(0x3E2723, 0.55F));
    Node& panel = ScreenParts::Panel(canvas, kPanelSize);
    engine::RectTransform& rect = *panel.GetComponent<engine::RectTransform>();
    UiBuilder::ForShapes(rect, UiBuilder::Moved(rect, {}, kPortraitPanel));
    Texts(panel);
    Stars(panel);
    Answers(panel, social);
    // Built hidden; the social system holds this node and shows it when the panel is opened.
    canvas.SetActive(false);
    return canvas;
}

}  // namespace

engine::Template SocialSetup::SocialTemplate() {
    return engine::Template("Social", [](Node& root) {
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.sortingOrder = kCanvasSortingOrder;
        // Sized as the screens below, whichever way the screen is turned.
        canvas.matchShortSide = true;
        root.AddComponent<engine::RectTransform>();
        // Added before the panel is built, because the panel's buttons need a reference to it.
        auto& social = root.AddComponent<SocialSystem>();
        social.MailSubject = "Meadowdash";
        social.rateCanvasAndroid = &RatePanel(root, &social);
    });
}

engine::Template SocialSetup::ShareTemplate() {
    return engine::Template("Share", [](Node& root) { root.AddComponent<ShareSystem>(); });
}

engine::Template SocialSetup::RateOfferTemplate(const engine::Ref<GameplaySession>& session) {
    // The reference is captured by copy: Build passes a temporary that is gone once this
    // function's caller has finished the statement.
    return engine::Template(
        "Rate offer", [session](Node& root) { root.AddComponent<RateOffer>().session = session; });
}

// A null session is allowed, for scenes without gameplay: they get the social and share pieces but
// no offer after a win.
SocialSetup::Pieces SocialSetup::Build(engine::Scene& scene, GameplaySession* session) {
    // A copy placed in a later scene destroys itself inside Instantiate, so the node placed
    // is not read back: the registered instance is the one in use.
    scene.Instantiate(SocialTemplate());
    Node& share = scene.Instantiate(ShareTemplate());
    if (session != nullptr) {
        scene.Instantiate(RateOfferTemplate(session));
    }
    return {SocialSystem::Instance(), share.GetComponent<ShareSystem>()};
}

void SocialSetup::OpenRatePanel() {
    if (SocialSystem* social = SocialSystem::Instance()) {
        social->OpenRatePanel();
    }
}

void SocialSetup::SendFeedback() {
    if (SocialSystem* social = SocialSystem::Instance()) {
        social->SendEmail(social->Email, FEEDBACK_SUBJECT);
    }
}

void SocialSetup::ShareGame() {
    if (ShareSystem* share = ShareSystem::Instance()) {
        share->ShareGame();
    }
}
