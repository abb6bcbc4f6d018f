#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/render_list.hpp"

namespace tt {

class Camera;
class SpriteRenderer;
class World;

// Builds the frame a world shows now, in window pixels (Screen size), back to front: the sprite
// renderers through the main camera (cleared to its background colour), then the canvases.
//
// Corners are the picture's quad as laid out before any flip (a sprite's flipX / flipY ask the
// backend to mirror the picture inside it); a text's corners are its rectangle, in which the
// backend aligns it. An Image without a sprite gets a plain white rectangle sprite ("UI/Plain"),
// so it shows as a quad of its colour. Commands that lie wholly off screen or outside their clip are left out,
// and so is everything under the last command that covers the whole window opaquely (the map's sky
// over the level screen left beneath it): the list starts there, and its clear colour no longer shows.
//
// A builder kept from frame to frame reuses its storage and the list's, so a frame like the one
// before allocates nothing here.
class RenderListBuilder {
public:
    void Build(World& world, RenderList& list);

private:
    void AddWorldSprites(World& world, const Camera& camera, RenderList& list);

    // A sprite renderer on screen, sorted by its draw order before its command is made.
    struct WorldEntry {
        int layer;
        int order;
        float depth;
        const SpriteRenderer* renderer;
        std::array<Vec2, 4> corners;
    };
    std::vector<WorldEntry> m_entries;
    // Every sprite renderer of the world in hierarchy order, shown or not, kept while the
    // hierarchy stands, so a frame walks the scene only after something came, went or moved
    // among the others.
    std::vector<SpriteRenderer*> m_renderers;
    const World* m_renderersOf = nullptr;
    std::uint64_t m_renderersAt = 0;
};

// The frame `world` shows now, built once (see RenderListBuilder).
RenderList BuildRenderList(World& world);

}  // namespace tt
