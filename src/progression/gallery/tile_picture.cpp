#include "progression/gallery/tile_picture.hpp"

#include "platform/game_object.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tt {
namespace {

// Puts `picture` on `image` at its board size and place, `scale` canvas units to a board unit.
void Lay(Image& image, const SpritePtr& picture, float scale) {
    image.gameObject().SetActive(picture != nullptr);
    image.sprite = picture;
    auto* rect = dynamic_cast<RectTransform*>(&image.transform());
    if (!picture || !rect) return;
    const Vec2 size = picture->WorldSize();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = size * scale;
    // The board puts a picture's pivot on the tile's centre.
    rect->anchoredPosition = Vec2{(0.5f - picture->pivot.x) * size.x, (0.5f - picture->pivot.y) * size.y} * scale;
}

}  // namespace

void TilePicture::Show(const TileLook& look) {
    auto* rect = body ? dynamic_cast<RectTransform*>(&body->transform()) : nullptr;
    if (!rect || !look.body) return;
    body->sprite = look.body;
    const float scale = rect->sizeDelta.x / look.body->WorldSize().x;
    rect->sizeDelta.y = look.body->WorldSize().y * scale;
    if (face) Lay(*face, look.face, scale);
    if (overlay) Lay(*overlay, look.overlay, scale);
}

}  // namespace tt
