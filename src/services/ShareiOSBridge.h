#pragma once

#include <string>

// Sharing a text with a picture, which only another platform offers; here it does nothing.
class ShareiOSBridge final {
  public:
    ShareiOSBridge() = delete;

    static void ShareTextWithImage(const std::string& imagePath, const std::string& message);
};
