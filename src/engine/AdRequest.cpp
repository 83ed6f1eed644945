/*
 * Keeps a request's text extras in an ordered map, with AddExtra returning the request for
 * chaining.
 */
#include "engine/AdRequest.h"

#include <utility>

namespace engine {

AdRequest& AdRequest::AddExtra(std::string name, std::string value) {
    m_extras.insert_or_assign(std::move(name), std::move(value));
    return *this;
}

std::optional<std::string> AdRequest::Extra(std::string_view name) const {
    // The transparent std::less<> comparator finds a string_view without building a string.
    const auto found = m_extras.find(name);
    if (found == m_extras.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace engine
