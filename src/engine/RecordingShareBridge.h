#pragma once

#include <string>
#include <vector>

#include "engine/ShareBridge.h"

namespace engine {

// The stand-in without a platform: keeps every share, in order, and answers with the outcome
// set (Shared unless told otherwise).
class RecordingShareBridge final : public ShareBridge {
  public:
    struct Entry {
        std::string subject;
        std::string text;
    };

    Outcome Share(const std::string& subject, const std::string& text) override;

    const std::vector<Entry>& Shared() const { return m_shared; }
    void SetOutcome(Outcome outcome) { m_outcome = outcome; }

  private:
    std::vector<Entry> m_shared;
    Outcome m_outcome = Outcome::Shared;
};

}  // namespace engine
