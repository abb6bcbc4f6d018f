#pragma once

namespace tt {

// Registers the notice card at GlobalInfo::UINoticePopup: a card that tells the player something the
// game did on their behalf (a damaged save kept aside, say), with one "OK" button. It is pushed with
// two strings as its InitParams: the title, then the line.
void RegisterNoticePopup();

}  // namespace tt
