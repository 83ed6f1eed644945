#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Button.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/Text.h"

namespace GDPR {

// Asks the player's privacy-consent choice on the first run, stores it and reports it to every
// advert request. One per application: the first one created registers itself and survives
// scene loads; any later one destroys its own node. Main loop only.
//
// The choice lives in the preference store as two plain integers (no value offset):
// "gdprconsent" is 1 when the flag is true, else 0; "gdprfirst" is 0 once the question has been
// answered, and a missing key counts as not answered.
class GDPRConsentPanel final : public engine::Component {
  public:
    static constexpr std::string_view prefStorageKey = "gdprconsent";
    static constexpr std::string_view prefFirstTimeKey = "gdprfirst";

    // Scene settings
    // The panel laid out for a screen wider than it is tall, and for any other screen.
    engine::Ref<engine::Node> popUpLandscape;
    engine::Ref<engine::Node> popUpPortrait;
    // Texts that show policyLink, written when the panel starts.
    std::vector<engine::Ref<engine::Text>> policyDisplay;
    // Nodes kept inactive until the question has been answered, in the order they change.
    std::vector<engine::Ref<engine::Node>> enableAfterConsent;
    // The answer buttons of both layouts and the choice each one gives. Once the question has
    // been answered, opening the panel shows the current choice on them: its answer gets the
    // primary face and the keyboard focus, the other the secondary face.
    struct Answer {
        engine::Ref<engine::Button> button;
        bool personalized = false;
    };
    std::vector<Answer> answers;
    // Shown only once the question has been answered (the line that explains the highlight).
    std::vector<engine::Ref<engine::Node>> currentChoiceDisplay;
    // The privacy policy's web address: shown in policyDisplay, opened by OpenPrivacyPolicy.
    std::string policyLink = "https://meadowdash.example.org/privacy";

    // Raised each time the choice is set (ChangeConsent), after it is stored.
    engine::Event<> OnConsentChange;

    // The registered panel; null when there is none.
    static GDPRConsentPanel* Instance();

    // The consent flag; false until the panel has started and read the stored choice.
    bool AsBool() const { return personalized; }
    // 1 when the flag is true, 0 when false: the form advert requests carry.
    int AsInt() const { return personalized ? 1 : 0; }
    // The panel node chosen by the screen's shape when the panel last opened (or started);
    // null before. While it shows, a turn of the screen swaps it for the other layout.
    engine::Node* PopUp() const { return popUp.Get(); }

    // Sets and stores the choice at once, marks the question answered, raises OnConsentChange
    // and activates enableAfterConsent. It does not hide the panel.
    void ChangeConsent(bool value);
    // Activates the chosen panel node, showing the current choice once there is one. On the
    // first start the keyboard focus shows at once, on the answer that Enter would press.
    void OpenPopUp();
    // Whether the question has been answered, on this start or an earlier one.
    bool Answered() const;
    // The back key while the panel is open: the first start's question waits for its answer,
    // a panel opened again closes with the choice unchanged. False when the panel is closed.
    bool OnBackKey();
    // Hands policyLink to the platform's URL opener; a refused address is logged.
    void OpenPrivacyPolicy();
    // Activates (true) or deactivates (false) every live node of enableAfterConsent, in order.
    void ChangeItemsState(bool state);
    // Adds node to enableAfterConsent once the scene is built: it is activated with the others,
    // or at once when the panel has started and the question has been answered already.
    void EnableAfterConsent(engine::Node& node);

  protected:
    void Awake() override;
    // Chooses the layout, shows the policy address and reads the stored choice: opens the
    // panel while the question is unanswered, otherwise applies the stored choice again.
    void Start() override;
    void OnDestroy() override;
    void Update() override;

  private:
    // The layout for the screen's shape now: landscape when wider than tall.
    engine::Node* LayoutForScreen() const;
    void ShowCurrentChoice();
    void FocusFirstAnswer();

    engine::Ref<engine::Node> popUp;
    bool personalized = false;
};

}  // namespace GDPR
