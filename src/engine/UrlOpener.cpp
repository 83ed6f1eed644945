#include "engine/UrlOpener.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/Log.h"

#ifndef __EMSCRIPTEN__
extern char** environ;  // NOLINT(readability-redundant-declaration): POSIX declares it nowhere
#endif

namespace engine {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

#ifdef __EMSCRIPTEN__
// A page starts no programs; the web front end sets the browser's own opener instead.
bool SpawnDetached(const std::vector<std::string>& /*argv*/) {
    return false;
}
#else
bool SpawnDetached(const std::vector<std::string>& argv) {
    // Children that have already finished are reaped here so none lingers for long.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const std::string& arg : argv) {
        args.push_back(
            const_cast<char*>(arg.c_str()));  // NOLINT(cppcoreguidelines-pro-type-const-cast)
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    return posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) == 0;
}
#endif

}  // namespace

UrlOpener::UrlOpener() : m_launcher(SpawnDetached) {}

bool UrlOpener::IsAllowed(std::string_view url) {
    const bool scheme = StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://") ||
                        StartsWithNoCase(url, "mailto:");
    if (!scheme || url.size() > 4096) {
        return false;
    }
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool UrlOpener::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("Address refused: only web and mail addresses are opened");
        return false;
    }
    m_lastOpened = std::string(url);
    if (!m_launcher({"xdg-open", m_lastOpened})) {
        Log::Warning("The system's address opener could not be started");
        return false;
    }
    return true;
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
            std::snprintf(buffer, sizeof buffer, "%%%02X", u);
            out += buffer;
        }
    }
    return out;
}

}  // namespace engine
