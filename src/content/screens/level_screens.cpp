/*
 * Gathers the four groups of level popups behind one registration call, and hangs the pointer
 * feedback and the quit request on a single helper object created in the given world.
 */
#include "content/screens/level_screens.hpp"

#include "content/pointer_feedback.hpp"
#include "flow/ui/global_game_quit_popup.hpp"
#include "platform/game_object.hpp"
#include "platform/world.hpp"

namespace tt {

void RegisterLevelScreens() {
    RegisterResultScreens();
    RegisterStartScreens();
    RegisterInGameScreens();
    RegisterGameSettingScreens();
}

}  // namespace tt

namespace tt {

void BuildScreenHelpers(World& world) {
    GameObject& helpers = world.CreateObject("ScreenHelpers");
    helpers.AddComponent<PointerFeedback>();
    helpers.AddComponent<GameQuitRequest>();
}

}  // namespace tt
