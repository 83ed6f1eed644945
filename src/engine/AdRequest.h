#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// One advert load request: named text extras that travel with it to the advert service.
class AdRequest final {
  public:
    using Extras = std::map<std::string, std::string, std::less<>>;

    // Adds the extra, replacing an earlier value under the same name.
    AdRequest& AddExtra(std::string name, std::string value);
    // The extra's value; nullopt when the request does not carry it.
    std::optional<std::string> Extra(std::string_view name) const;
    const Extras& AllExtras() const { return m_extras; }

  private:
    Extras m_extras;
};

}  // namespace engine
