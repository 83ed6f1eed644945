#pragma once

#include <string>

#include "engine/Component.h"

// Opens a fixed web address through the application's engine::UrlOpener (never a shell).
class LinkAccess final : public engine::Component {
  public:
    LinkAccess() = default;
    LinkAccess(const LinkAccess&) = delete;
    LinkAccess& operator=(const LinkAccess&) = delete;

    // Scene settings
    std::string url = "https://www.example.com/";

    void Access();
};
