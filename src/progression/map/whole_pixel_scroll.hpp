#pragma once

#include <vector>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace tt {

class RectTransform;

// Keeps the still pictures of a scrolled content (the zones, the clouds, the gates) on whole
// window pixels: each frame, after the scroll has moved the content, they are set off by the
// part of a pixel the content stands from a whole one. Moving by whole pixels, they look the
// same from frame to frame, only further up or down, so the window can shift what it drew
// instead of drawing it again.
class WholePixelScroll : public Component {
public:
    Ref<RectTransform> Content;

    // Takes `piece` (a child of the content) on, from where it stands now.
    void Add(RectTransform& piece);
    void LateUpdate() override;

private:
    struct Piece {
        Ref<RectTransform> rect;
        Vec2 at;
    };
    std::vector<Piece> m_pieces;
    float m_offset = 0;
};

}  // namespace tt
