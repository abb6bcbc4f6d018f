#pragma once

namespace tt {

// The story page of the first start at "UI/Popup/GameStory_2".
void RegisterStoryPageScreen();

}  // namespace tt
