#pragma once

#include <stdexcept>
#include <string>

// Ends the program before its first frame: what() is the one-line message for the user and
// Status() the process exit status (1: the machine cannot run the game, 2: bad input).
class StartupError final : public std::runtime_error {
  public:
    static constexpr int kCannotStart = 1;
    static constexpr int kBadInput = 2;

    StartupError(int status, const std::string& message);
    int Status() const { return m_status; }

  private:
    int m_status;
};
