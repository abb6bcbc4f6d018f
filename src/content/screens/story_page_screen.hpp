#pragma once

namespace tt {

// The story page at "UI/Popup/GameStory_2", reread from the chapter tab.
void RegisterStoryPageScreen();

}  // namespace tt
