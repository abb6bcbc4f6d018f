#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math.hpp"

namespace tt {

// A picture. The game's art is made in code: a sprite is a recipe (a drawn shape, a colour emoji or
// generated pixels) that the window backend turns into pixels on first use; the headless backend
// never does. Size is in pixels; world size is size / pixelsPerUnit.
struct Sprite {
    enum class Art { Shape, Emoji, Pixels };
    enum class Shape { Rect, RoundedRect, Circle };

    std::string name;
    Art art = Art::Shape;
    Vec2 size{128, 128};
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;

    // Art::Shape: a filled shape with an optional outline and a darker lower edge for depth.
    Shape shape = Shape::RoundedRect;
    Color fill = Color::White();
    Color outline = Color::Clear();
    Color shade = Color::Clear();
    float cornerRadius = 0.2f;  // fraction of the shorter side
    float outlineWidth = 0;     // pixels

    // Art::Emoji: one emoji (a UTF-8 sequence) drawn to fill the sprite.
    std::string glyph;

    // Art::Pixels: size.x * size.y RGBA pixels, row by row from the top.
    std::vector<std::uint32_t> pixels;

    Vec2 WorldSize() const { return {size.x / pixelsPerUnit, size.y / pixelsPerUnit}; }
};

using SpritePtr = std::shared_ptr<const Sprite>;

SpritePtr MakeShapeSprite(std::string name, Sprite::Shape shape, Vec2 size, Color fill, Color outline = Color::Clear(),
                          float outlineWidth = 0, Color shade = Color::Clear(), float cornerRadius = 0.2f);
SpritePtr MakeEmojiSprite(std::string name, std::string glyph, Vec2 size = {128, 128});

}  // namespace tt
