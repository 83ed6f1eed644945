#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace engine_test {

// The running user's home folder as /etc/passwd lists it; empty when it lists none.
inline std::filesystem::path PasswdHome() {
    std::ifstream passwd("/etc/passwd");
    for (std::string line; std::getline(passwd, line);) {
        std::istringstream fields(line);
        std::string name, password, uid, gid, gecos, home;
        if (std::getline(fields, name, ':') && std::getline(fields, password, ':') &&
            std::getline(fields, uid, ':') && std::getline(fields, gid, ':') &&
            std::getline(fields, gecos, ':') && std::getline(fields, home, ':') &&
            uid == std::to_string(::getuid())) {
            return home;
        }
    }
    return {};
}

}  // namespace engine_test
