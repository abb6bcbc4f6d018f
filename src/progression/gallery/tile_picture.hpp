#pragma once

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class Image;

// What a tile on the board is drawn from, bottom first: its body, its face and, for a bubble tile,
// the bubble over both.
struct TileLook {
    SpritePtr body;
    SpritePtr face;
    SpritePtr overlay;
};

// A tile drawn in a screen as the board draws it. The images lie one over another on the body's
// rectangle; each picture keeps the size and the place on the body it has on the board, so a half
// tile's face sits in its half and a face stands above the body's darker lower edge.
class TilePicture : public Component {
public:
    Ref<Image> body;
    Ref<Image> face;
    Ref<Image> overlay;

    void Show(const TileLook& look);
};

}  // namespace tt
