#include "board/booster_counter.hpp"

#include <string>
#include <string_view>

#include "flow/game_data.hpp"
#include "common/stored_keys.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/text.hpp"

namespace tt {
namespace {

std::string_view UnlockKey(BOOSTER_TYPE type) {
    switch (type) {
        case BOOSTER_TYPE::UNDO_BOOSTER: return stored_keys::kUndoUnlock;
        case BOOSTER_TYPE::HINT_BOOSTER: return stored_keys::kHintUnlock;
        case BOOSTER_TYPE::SHUFFLE_BOOSTER: return stored_keys::kShuffleUnlock;
        case BOOSTER_TYPE::NONE: break;
    }
    return {};
}

void Show(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

bool BoosterCounter::viewIcon(int booster) { return PlayerPrefs::GetInt(stored_keys::ViewOn(booster)) == 1; }

void BoosterCounter::UpdateAmount() {
    const GameData* data = GameData::Instance();
    bool unlocked = false;
    int count = 0;
    switch (_boosterType) {
        case BOOSTER_TYPE::UNDO_BOOSTER:
            unlocked = (data && data->isUndoBoosterUnlock() && viewIcon(1)) ||
                       PlayerPrefs::GetInt(stored_keys::kUndoUnlock) == 1;
            count = data ? data->NumberOfUndoBooster() : 0;
            break;
        case BOOSTER_TYPE::HINT_BOOSTER:
            unlocked = (data && data->isHintBoosterUnlock() && viewIcon(3)) ||
                       PlayerPrefs::GetInt(stored_keys::kHintUnlock) == 1;
            count = data ? data->NumberOfSHintBooster() : 0;
            break;
        case BOOSTER_TYPE::SHUFFLE_BOOSTER:
            unlocked = data && data->isShuffleBoosterUnlock();
            count = data ? data->NumberOfShuffleBooster() : 0;
            break;
        case BOOSTER_TYPE::NONE: break;
    }
    Show(lockObject, !unlocked);
    Show(textObjectParent, unlocked);
    Show(plusObject, unlocked && count <= 0);
    if (unlocked && _txtAmount) _txtAmount->text = std::to_string(count);
    CheckLockUnlock();
}

void BoosterCounter::CheckLockUnlock() {
    const std::string_view key = UnlockKey(_boosterType);
    if (!key.empty() && PlayerPrefs::GetInt(key) == 1) isUnlock = true;
}

}  // namespace tt
