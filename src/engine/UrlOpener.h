#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"

namespace engine {

// Opens web ("http:", "https:") and "mailto:" addresses in the system's handler. The handler is
// started with an argument vector, never through a shell, and anything that is not one of those
// schemes, or that holds white space or control characters, is refused.
//
// A handler that is still running is asked how it went at each Poll, until it has ended; so
// every child the opener starts is reaped, and one that ends in failure is announced on
// OnFailed like an address that was refused or whose handler could not be started.
class UrlOpener final {
  public:
    enum class LaunchState { Running, Opened, Failed };

    // One start of the system's handler.
    class Launch final {
      public:
        // An outcome known at once: true when the address was handed over. Implicit, so that a
        // launcher that knows at once (an SDL_OpenURL) returns its bool.
        Launch(bool opened)  // NOLINT(google-explicit-constructor)
            : m_state(opened ? LaunchState::Opened : LaunchState::Failed) {}
        // A handler still under way; poll is asked until it says anything but Running.
        explicit Launch(std::function<LaunchState()> poll)
            : m_state(LaunchState::Running), m_poll(std::move(poll)) {}

        // The state as last asked, without asking again.
        LaunchState State() const { return m_state; }
        LaunchState Poll();

      private:
        LaunchState m_state;
        std::function<LaunchState()> m_poll;
    };

    // Starts argv[0] with the arguments.
    using Launcher = std::function<Launch(const std::vector<std::string>& argv)>;

    // A handler that fails this long (seconds of Poll's clock) after its start, or later, has
    // long shown the address (a browser run in the foreground that exits badly when closed):
    // it is reaped without a word.
    static constexpr double kFailureWindow = 10.0;

    UrlOpener();

    // False, with OnFailed raised, when the address is refused or its handler could not be
    // started; true when it was handed over or its handler was started (which the next Poll
    // asks how it went).
    bool Open(std::string_view url);
    static bool IsAllowed(std::string_view url);
    // Percent-encodes everything but unreserved characters (RFC 3986), e.g. for mail subjects.
    static std::string Escape(std::string_view text);

    // Asks the handlers still running how they went; now is a clock in seconds (the engine's
    // time since start) that only has to grow. Called once a frame by the engine.
    void Poll(double now);
    // Handlers started and not yet ended.
    std::size_t Running() const { return m_running.size(); }
    // Raised with the address for every address that could not be opened.
    Event<const std::string&> OnFailed;

    // The system's own launcher: starts argv[0] (looked up on PATH) as a child whose exit
    // status says whether it opened the address.
    static Launch Spawn(const std::vector<std::string>& argv);
    // Replaces how the opener is started (tests, other platforms).
    void SetLauncher(Launcher launcher) { m_launcher = std::move(launcher); }
    const std::string& LastOpened() const { return m_lastOpened; }

  private:
    struct Pending {
        Launch launch;
        std::string url;
        double startedAt;
    };

    void Fail(const std::string& url, const char* warning);

    Launcher m_launcher;
    std::string m_lastOpened;
    std::vector<Pending> m_running;
    double m_now = 0.0;
};

}  // namespace engine
