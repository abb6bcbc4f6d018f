#pragma once

namespace tt {

// The opening story of the very first start, at "UI/Popup/OpeningStory".
void RegisterOpeningStoryScreen();

}  // namespace tt
