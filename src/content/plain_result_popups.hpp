#pragma once

#include <string_view>

namespace tt {

// The result screens as they stand for now: a card over the dimmed board that says "Level
// complete!" with a "Continue" button (on to the next open level), or "Out of space" with a "Try
// again" button, registered under the win and out-of-space screen paths. The result popups proper
// replace them by registering the same paths.
void RegisterPlainResultPopups();
inline constexpr std::string_view kWinTitle = "Level complete!";
inline constexpr std::string_view kOutOfSpaceTitle = "Out of space";

}  // namespace tt
