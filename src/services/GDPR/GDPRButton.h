#pragma once

#include "engine/Component.h"

namespace GDPR {

// A button handler (bound to a button's onClick in the scene) that opens the consent panel
// again, e.g. from a settings screen.
class GDPRButton final : public engine::Component {
  public:
    // Opens the registered GDPRConsentPanel. Throws std::runtime_error when there is none.
    void OpenGDPR();
};

}  // namespace GDPR
