#pragma once

// Ctrl+C in a terminal and `kill` (SIGINT, SIGTERM) end the game the way closing it does: the
// frame loop stops at the end of the frame, the game's quit handlers run and the settings are
// saved. The handler itself only notes the signal.
namespace tt::termination_signal {

// Installs the handlers for SIGINT and SIGTERM; call once, before the frame loop starts.
void Install();
// A signal has arrived since Install.
bool Received();

}  // namespace tt::termination_signal
