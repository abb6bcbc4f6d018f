/*
 * Fills the start popup of a story level. UpdateUI blanks the earlier content, finds the level's
 * position in GameManager's list of story numbers and reads the pictures, goal and tile kind at
 * that same position in parallel lists. Each of those lookups is bounds-checked, so a list that is
 * too short leaves its part blank instead of failing.
 */
#include "flow/ui/start_popupfor_special.hpp"

#include <algorithm>
#include <cstddef>

#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "platform/log.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace tt {
namespace {

// Gives a pointer into the list itself, or null past the end; it stays valid only while the list
// is not resized.
template <class T>
const T* At(const std::vector<T>& list, std::size_t i) {
    return i < list.size() ? &list[i] : nullptr;
}

// An image with no picture would draw as a blank white square: it is drawn only once it has one.
void ShowPicture(const Ref<Image>& image, const SpritePtr* picture) {
    // A null picture pointer means there is no entry and leaves the image alone, while an entry
    // holding an empty sprite clears the image and disables it.
    if (!image || !picture) return;
    image->sprite = *picture;
    image->SetEnabled(*picture != nullptr);
}

}  // namespace

void StartPopupforSpecial::UpdateUI() {
    const auto* gm = GameManager::instance.Get();
    const auto* data = GameData::Instance();
    // Leaving before the blanking below keeps the previous content when either manager is absent.
    if (!gm || !data) return;
    // The popup is reused: nothing of the story shown last time stays for this one.
    for (const Ref<Image>& image : tilesUsedImg)
        if (image) image->SetEnabled(false);
    for (const Ref<Image>& image : {lvl_BeforeImg, lvl_AfterImg})
        if (image) image->SetEnabled(false);
    if (levelObjectiveText) levelObjectiveText->text.clear();
    const int number = data->CurLevelIndex() + 1;
    // With story numbers {5, 12, 20} and level 12 the position is 1, so entry 1 of each list below
    // must belong to level 12.
    const auto found = std::ranges::find(gm->specialLevelNumbers, number);
    // By now the pictures are off and the goal is empty, so an unlisted level shows no story
    // content.
    if (found == gm->specialLevelNumbers.end()) {
        Log::Error("story level start: level ", number, " is not one of the story levels; nothing to show");
        return;
    }
    const auto i = static_cast<std::size_t>(found - gm->specialLevelNumbers.begin());
    ShowPicture(lvl_BeforeImg, At(gm->beforeImg, i));
    ShowPicture(lvl_AfterImg, At(gm->afterImg, i));
    if (const std::string* goal = At(gm->specialLevelObjectives, i); goal && levelObjectiveText)
        levelObjectiveText->text = *goal;
    const TileType* kind = At(gm->specialLevelUsingTile, i);
    if (!kind) return;
    SpritePtr picture;
    switch (*kind) {
        case TileType::special_magic: picture = gm->magic2TileSprite; break;
        case TileType::formation: picture = gm->formatiionTileSprite; break;
        case TileType::normal: picture = gm->attackTileSprite; break;
        // Other tile kinds have no picture here, so the tile images stay disabled.
        default: return;
    }
    for (const Ref<Image>& image : tilesUsedImg) ShowPicture(image, &picture);
}

void StartPopupforSpecial::LogStart() {
    const auto* data = GameData::Instance();
    Log::Info("story level start: level ", data ? data->CurLevelView() : 0);
}

std::string_view StartPopupforSpecial::Path() const { return GlobalInfo::UIStartPopupForSpecial; }

}  // namespace tt
