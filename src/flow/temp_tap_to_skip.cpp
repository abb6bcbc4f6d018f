/*
 * Moves an index through the pictures, stopping at either end, and after each tap shows the
 * current picture again and raises the event, even when the index could not move.
 */
#include "flow/temp_tap_to_skip.hpp"

#include "platform/ui/image.hpp"

namespace tt {

void TempTapToSkip::Start() { ShowFirst(); }

void TempTapToSkip::ShowFirst() {
    currentBgNumber = 0;
    ShowCurrent();
}

void TempTapToSkip::ScreenClick(int id) {
    if (id == 1) {
        if (!IsLast()) ++currentBgNumber;
    } else if (currentBgNumber > 0) {
        --currentBgNumber;
    }
    ShowCurrent();
}

void TempTapToSkip::ShowCurrent() {
    if (imgList.empty()) return;
    if (img) img->sprite = imgList[static_cast<std::size_t>(currentBgNumber)];
    OnPictureShown.Invoke(currentBgNumber);
}

}  // namespace tt
