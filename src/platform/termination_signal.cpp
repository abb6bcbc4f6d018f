/*
 * Records SIGINT or SIGTERM in a process-wide flag for polling; once set, it stays set.
 */
#include "platform/termination_signal.hpp"

#include <csignal>

namespace tt::termination_signal {
namespace {

volatile std::sig_atomic_t g_received = 0;

void Note(int) { g_received = 1; }

}  // namespace

void Install() {
    // Zeroed flags leave SA_RESTART off, so a blocking system call may return EINTR.
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool Received() { return g_received != 0; }

}  // namespace tt::termination_signal
