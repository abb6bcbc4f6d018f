#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/ui_event.hpp"

namespace tt {

class Image;

// A row of pictures shown one at a time on one image, stepped through by taps: forward with id 1,
// back with any other id, stopping at either end.
class TempTapToSkip : public Component {
public:
    Ref<Image> img;
    std::vector<SpritePtr> imgList;
    int currentBgNumber = 0;
    // After every showing, with the picture's number; what a picture carries besides its sprite
    // (its figures, its line of text) follows this.
    UiEvent<int> OnPictureShown;

    void Start() override;
    void ScreenClick(int id);
    // Back to the first picture.
    void ShowFirst();
    bool IsLast() const { return currentBgNumber + 1 >= static_cast<int>(imgList.size()); }

private:
    void ShowCurrent();
};

}  // namespace tt
