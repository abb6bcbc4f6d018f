#pragma once

#include "platform/render_list.hpp"

namespace tt {

class World;

// The frame `world` shows now, in window pixels (Screen size), back to front: the sprite
// renderers through the main camera (cleared to its background colour), then the canvases.
//
// Corners are the picture's quad as laid out before any flip (a sprite's flipX / flipY ask the
// backend to mirror the picture inside it); a text's corners are its rectangle, in which the
// backend aligns it. An Image without a sprite gets a plain white rectangle sprite ("UI/Plain"),
// so it shows as a quad of its colour. Commands that lie wholly off screen or outside their clip are left out.
RenderList BuildRenderList(World& world);

}  // namespace tt
