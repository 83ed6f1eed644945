#include "desktop/StopSignal.h"

namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void NoteSignal(int signal) {
    // Only a flag may be touched here: the loop does the rest outside the handler.
    g_received = signal;
}

void Install(int signal, struct sigaction& previous) {
    struct sigaction action {};
    action.sa_handler = &NoteSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls keep a blocking read or sleep from failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, &previous);
}

}  // namespace

StopSignal::StopSignal() {
    g_received = 0;
    Install(SIGINT, m_previousInterrupt);
    Install(SIGTERM, m_previousTerminate);
}

StopSignal::~StopSignal() {
    sigaction(SIGINT, &m_previousInterrupt, nullptr);
    sigaction(SIGTERM, &m_previousTerminate, nullptr);
}

int StopSignal::Received() {
    return g_received;
}
