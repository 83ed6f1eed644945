#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Opens web ("http:", "https:") and "mailto:" addresses in the system's handler. The handler is
// started with an argument vector, never through a shell, and anything that is not one of those
// schemes, or that holds white space or control characters, is refused.
class UrlOpener final {
  public:
    // Starts argv[0] with the arguments; true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    UrlOpener();

    // True when the address was handed to the system's opener.
    bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);
    // Percent-encodes everything but unreserved characters (RFC 3986), e.g. for mail subjects.
    static std::string Escape(std::string_view text);

    // Replaces how the opener is started (tests, other platforms).
    void SetLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    const std::string& LastOpened() const { return m_lastOpened; }

  private:
    Launcher m_launcher;
    std::string m_lastOpened;
};

}  // namespace engine
