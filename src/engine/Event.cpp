/*
 * Logs what Event::Raise catches, keeping Log out of the template header.
 */
#include "engine/Event.h"

#include "engine/Log.h"

namespace engine::detail {

void ReportCallbackException(const char* what) {
    Log::Error(std::string("Exception in event callback: ") + what);
}

}  // namespace engine::detail
