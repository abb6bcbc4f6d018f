/*
 * Button handlers for an information popup: play only writes a log line, and close deactivates the
 * object.
 */
#include "flow/ui/popup_data_controller.hpp"

#include "platform/game_object.hpp"
#include "platform/log.hpp"

namespace tt {

void PopupDataController::PlayBtnClick() { Log::Info("Try Another Logic for this features."); }

void PopupDataController::Close() { gameObject().SetActive(false); }

}  // namespace tt
