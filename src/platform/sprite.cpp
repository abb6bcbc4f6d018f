/*
 * Builds sprite recipes and returns them as shared pointers to const, so that a sprite can be
 * shared but not altered through them. Neither function draws anything; fields that are not passed
 * in keep the defaults set in Sprite.
 */
#include "platform/sprite.hpp"

namespace tt {

SpritePtr MakeShapeSprite(std::string name, Sprite::Shape shape, Vec2 size, Color fill, Color outline,
                          float outlineWidth, Color shade, float cornerRadius) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->art = Sprite::Art::Shape;
    sprite->shape = shape;
    sprite->size = size;
    sprite->fill = fill;
    sprite->outline = outline;
    sprite->outlineWidth = outlineWidth;
    sprite->shade = shade;
    sprite->cornerRadius = cornerRadius;
    return sprite;
}

SpritePtr MakeEmojiSprite(std::string name, std::string glyph, Vec2 size) {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = std::move(name);
    sprite->art = Sprite::Art::Emoji;
    sprite->glyph = std::move(glyph);
    sprite->size = size;
    return sprite;
}

}  // namespace tt
