/*
 * Looks the panel up on each press, so the button keeps no reference that could go stale.
 */
#include "services/GDPR/GDPRButton.h"

#include <stdexcept>

#include "services/GDPR/GDPRConsentPanel.h"

namespace GDPR {

void GDPRButton::OpenGDPR() {
    GDPRConsentPanel* panel = GDPRConsentPanel::Instance();
    if (panel == nullptr) {
        throw std::runtime_error("No GDPRConsentPanel registered");
    }
    panel->OpenPopUp();
}

}  // namespace GDPR
