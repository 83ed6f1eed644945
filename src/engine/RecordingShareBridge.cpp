/*
 * Appends each share to the record, whatever outcome it is set to answer with.
 */
#include "engine/RecordingShareBridge.h"

namespace engine {

ShareBridge::Outcome RecordingShareBridge::Share(const std::string& subject,
                                                 const std::string& text) {
    m_shared.push_back({subject, text});
    return m_outcome;
}

}  // namespace engine
