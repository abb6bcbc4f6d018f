/*
 * Gates a level start on one life: missing GameData or an empty count refuses it, and otherwise
 * the count drops by one before the caller goes on.
 */
#include "progression/lives.hpp"

#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/log.hpp"

namespace tt::lives {

bool SpendLifeToPlay() {
    auto* data = GameData::Instance();
    if (!data) {
        Log::Error("lives: no GameData in the scene; the level start is refused");
        return false;
    }
    if (data->Life() <= 0) {
        CanvasManager::Push(GlobalInfo::UILivePopup);
        return false;
    }
    data->SetLife(data->Life() - 1);
    return true;
}

}  // namespace tt::lives
