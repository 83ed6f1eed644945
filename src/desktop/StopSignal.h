#pragma once

#include <csignal>

// While alive, SIGINT and SIGTERM no longer kill the program: they are noted, and the frame loop
// ends the run at its next frame as if the player had quit, so saved data is committed on the
// way out. The handlers in place before are restored on destruction. One at a time.
class StopSignal final {
  public:
    StopSignal();
    ~StopSignal();
    StopSignal(const StopSignal&) = delete;
    StopSignal& operator=(const StopSignal&) = delete;

    // The signal received since the handlers were installed, or 0.
    static int Received();
    // The exit status for a run that a signal stopped: 128 + the signal's number, as shells
    // report a program the signal ended.
    static int ExitStatus(int signal) { return 128 + signal; }

  private:
    struct sigaction m_previousInterrupt {};
    struct sigaction m_previousTerminate {};
};
