/*
 * Checks an address, hands it to xdg-open through a replaceable launcher and follows the child
 * process until it ends. Open queues a launch whose outcome is not known at once in m_running;
 * Poll asks each queued launch without blocking and drops those that have ended. Failures found by
 * either go through Fail, which logs a warning and then raises OnFailed. Poll also stores its
 * clock in m_now, from which Open takes the start time of a launch.
 */
#include "engine/UrlOpener.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

#include "engine/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX declares it nowhere
#endif

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The three-iterator std::equal below reads as many characters of text as prefix has, so a
    // shorter text must be turned away first.
    if (text.size() < prefix.size()) {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // tolower is undefined for negative values other than EOF, which a plain char above 0x7F
        // can be.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

UrlOpener::LaunchState UrlOpener::Launch::Poll() {
    // An ended state is final. Asking again would call waitpid for a child already reaped, and
    // that error would turn a Failed into Opened.
    if (m_state == LaunchState::Running && m_poll) {
        m_state = m_poll();
    }
    return m_state;
}

#ifdef __EMSCRIPTEN__
// A page starts no programs; the web front end sets the browser's own opener instead.
UrlOpener::Launch UrlOpener::Spawn(const std::vector<std::string>& /*argv*/) {
    return false;
}
#else
UrlOpener::Launch UrlOpener::Spawn(const std::vector<std::string>& argv) {
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        // The pointers borrow argv's strings, which outlive the spawn call; the cast is there
        // because posix_spawnp takes non-const pointers.
        args.push_back(
            const_cast<char*>(arg.c_str()));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    }
    // Ends the vector as exec requires, and makes args[0] null for an empty argv, which the check
    // below turns into a failed launch.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (args[0] == nullptr ||
        posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0) {
        return false;
    }
    // Only this child is waited for: a wait for any child would take others' from them.
    return Launch([pid]() {
        int status = 0;
        // With WNOHANG the call returns 0 while the child still runs, so a slow handler does not
        // hold up the frame.
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == 0 || (ended < 0 && errno == EINTR)) {
            return LaunchState::Running;
        }
        if (ended < 0) {
            // Reaped elsewhere (SIGCHLD ignored): nothing says it failed.
            return LaunchState::Opened;
        }
        // A handler that could not be executed exits with 127 (a shell's "not found").
        const bool opened = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // A child killed by a signal did not exit normally and counts as failed.
        return opened ? LaunchState::Opened : LaunchState::Failed;
    });
}
#endif

UrlOpener::UrlOpener() : m_launcher(Spawn) {}

bool UrlOpener::IsAllowed(std::string_view url) {
    const bool scheme = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") ||
                        StartsWithNoCase(url, "mailto:");
    if (!scheme || url.size() > 4096) {
        return false;
    }
    // Compared as unsigned, bytes above 0x7F pass; as negative chars they would fall under the
    // 0x20 limit.
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Fail(std::string(url), "Address refused: only web and mail addresses are opened");
        return false;
    }
    m_lastOpened = std::string(url);
    // An empty launcher counts as a failed start.
    Launch launch = m_launcher ? m_launcher({"xdg-open", m_lastOpened}) : Launch(false);
    switch (launch.State()) {
        case LaunchState::Opened:
            return true;
        case LaunchState::Failed:
            Fail(m_lastOpened, "The system's address opener could not be started");
            return false;
        case LaunchState::Running:
            break;
    }
    m_running.push_back({std::move(launch), m_lastOpened, m_now});
    return true;
}

void UrlOpener::Poll(double now) {
    m_now = now;
    // Failures are announced after the sweep, so that a listener that opens another address
    // does not change the list under it.
    std::vector<std::string> failed;
    auto ended = std::remove_if(m_running.begin(), m_running.end(), [&](Pending& pending) {
        const LaunchState state = pending.launch.Poll();
        // A launch started at 12.0 that fails at 15.0 is announced; at 22.0 the age is 10.0, no
        // longer below the window, and it is dropped silently.
        if (state == LaunchState::Failed && now - pending.startedAt < kFailureWindow) {
            failed.push_back(pending.url);
        }
        return state != LaunchState::Running;
    });
    m_running.erase(ended, m_running.end());
    for (const std::string& url : failed) {
        Fail(url, "The system's address opener could not open the address");
    }
}

void UrlOpener::Fail(const std::string& url, const char* warning) {
    Log::Warning(warning);
    OnFailed.Raise(url);
}

std::string UrlOpener::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(c);
        } else {
            char buffer[4];
            // A space becomes "%20"; the buffer holds three characters and the terminating null.
            std::snprintf(buffer, sizeof buffer, "%%%02X", u);
            out += buffer;
        }
    }
    return out;
}

}  // namespace engine
