/*
 * Turns a world's current state into a flat list of draw commands, where later commands paint over
 * earlier ones. Sprite renderers are measured, moved through the camera into window pixels,
 * dropped if off screen and sorted; canvas items are appended after them in the order the UI
 * system yields them. A last pass looks for a command that hides all before it and cuts the list
 * there. The builder keeps its renderer list between calls and refreshes it only when the world or
 * the hierarchy version differs.
 */
#include "platform/render/render_list_builder.hpp"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sorting_layer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_system.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

// What a sprite-less Image shows: its colour over its whole rectangle.
const SpritePtr& PlainSprite() {
    // Made on the first call and shared by all such images, so later frames create no new sprite.
    static const SpritePtr plain = MakeShapeSprite("UI/Plain", Sprite::Shape::Rect, {4, 4}, Color::White());
    return plain;
}

// Which side of the line a to b the point p lies on (> 0: left, in window pixels).
float Side(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

bool OpaqueColor(Color c) { return c.a >= 1; }

// A quad holds a rectangle when it holds the rectangle's corners (both are convex); either winding.
bool QuadHolds(const std::array<Vec2, 4>& q, float width, float height) {
    for (const Vec2 p : {Vec2{0, 0}, Vec2{width, 0}, Vec2{width, height}, Vec2{0, height}}) {
        // A point exactly on an edge gives 0 and sets neither flag, so a quad the exact size of
        // the window still holds its corners. Only a point with edges on both sides of it is
        // outside.
        bool left = false, right = false;
        for (std::size_t i = 0; i < 4; ++i) {
            const float side = Side(q[i], q[(i + 1) % 4], p);
            left |= side > 0;
            right |= side < 0;
        }
        if (left && right) return false;
    }
    return true;
}

// Drops what the last window-covering command hides.
void CullHidden(RenderList& list) {
    // Searching from the back finds the topmost covering command first. With A, B, C where only B
    // covers, A is erased and B and C stay.
    for (std::size_t i = list.commands.size(); i-- > 0;) {
        if (!CoversWindowOpaquely(list.commands[i], list.width, list.height)) continue;
        list.commands.erase(list.commands.begin(), list.commands.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

bool OnScreen(const std::array<Vec2, 4>& corners, float width, float height) {
    const auto [x, y, w, h] = CornerBounds(corners);
    // The comparisons are inclusive, so a quad that merely touches the window's edge is kept.
    return x + w >= 0 && x <= width && y + h >= 0 && y <= height;
}

void AddCanvases(World& world, RenderList& list) {
    for (const UiSystem::Item& item : world.GetSystem<UiSystem>().Collect()) {
        if (!item.visible) continue;
        DrawCommand command;
        command.corners = item.corners;
        command.color = item.color;
        command.clip = item.clip;
        if (const auto* image = dynamic_cast<const Image*>(item.graphic)) {
            command.kind = DrawCommand::Kind::Sprite;
            command.sprite = image->sprite ? image->sprite : PlainSprite();
            command.fillMethod = image->fillMethod;
            command.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
            command.fillFromEnd = image->fillOrigin == 1;
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            command.kind = DrawCommand::Kind::Text;
            command.text = text->text;
            // The text's own size is multiplied by the item's scale, so 20 at a scale of 1.5
            // becomes 30.
            command.fontSize = text->fontSize * item.pixelScale;
            command.bold = text->bold;
            command.align = text->alignment;
        } else {
            // A graphic that is neither an Image nor a Text adds no command.
            continue;
        }
        list.commands.push_back(std::move(command));
    }
}

}  // namespace

// Answers false whenever coverage is in doubt, since a wrong true would make CullHidden drop
// visible commands, while a wrong false only costs extra drawing.
bool CoversWindowOpaquely(const DrawCommand& command, int width, int height) {
    if (command.kind != DrawCommand::Kind::Sprite || !command.sprite || !OpaqueColor(command.color)) return false;
    if (command.fillMethod != DrawCommand::FillMethod::None && command.fillAmount < 1) return false;
    const Sprite& sprite = *command.sprite;
    const bool square = sprite.shape == Sprite::Shape::Rect ||
                        (sprite.shape == Sprite::Shape::RoundedRect && sprite.cornerRadius <= 0);
    if (sprite.art != Sprite::Art::Shape || !square || !OpaqueColor(sprite.fill)) return false;
    // An outline or a shade band mixes into the fill; only an opaque one keeps it opaque.
    if (sprite.outline.a > 0 && sprite.outlineWidth > 0 && !OpaqueColor(sprite.outline)) return false;
    if (sprite.shade.a > 0 && !OpaqueColor(sprite.shade)) return false;
    const auto& clip = command.clip;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // A negative clip width means no clip. Otherwise the clip, read as x, y, width, height, must
    // span the window: in an 800 by 600 window, {0, 0, 800, 599} fails because 599 < 600.
    if (clip[2] >= 0 && (clip[0] > 0 || clip[1] > 0 || clip[0] + clip[2] < w || clip[1] + clip[3] < h)) return false;
    return QuadHolds(command.corners, w, h);
}

void RenderListBuilder::Build(World& world, RenderList& list) {
    list.width = Screen::width();
    list.height = Screen::height();
    list.clearColor = Color::Black();
    list.commands.clear();
    // Without a camera the world's sprites are skipped, but the canvases are still drawn, over
    // black.
    if (const Camera* camera = Camera::main(world)) {
        list.clearColor = camera->backgroundColor;
        AddWorldSprites(world, *camera, list);
    }
    AddCanvases(world, list);
    // Has to run last, because a canvas item can hide world sprites as well as other canvas items.
    CullHidden(list);
}

void RenderListBuilder::AddWorldSprites(World& world, const Camera& camera, RenderList& list) {
    m_entries.clear();
    if (m_renderersOf != &world || m_renderersAt != World::HierarchyVersion()) {
        // Passing true also fetches renderers that are not active, so the kept list stays valid
        // when one is switched on or off; the loop below tests that state afresh on each build.
        m_renderers = world.FindObjectsOfType<SpriteRenderer>(true);
        m_renderersOf = &world;
        m_renderersAt = World::HierarchyVersion();
    }
    for (SpriteRenderer* renderer : m_renderers) {
        if (!renderer->isActiveAndEnabled() || !renderer->sprite || renderer->color.a <= 0) continue;
        const Sprite& sprite = *renderer->sprite;
        const Vec2 size = sprite.WorldSize();
        // Edges are relative to the object's position: a width of 4 with pivot x 0.25 gives left
        // -1 and right 3. Flipped in x, they become -3 and 1, so left stays below right and the
        // mirroring itself is left to the flags copied into the command.
        float left = -sprite.pivot.x * size.x, right = (1 - sprite.pivot.x) * size.x;
        float bottom = -sprite.pivot.y * size.y, top = (1 - sprite.pivot.y) * size.y;
        // A flip mirrors the sprite about its object's position, pivot included.
        if (renderer->flipX) {
            const float oldLeft = left;
            left = -right;
            right = -oldLeft;
        }
        if (renderer->flipY) {
            const float oldBottom = bottom;
            bottom = -top;
            top = -oldBottom;
        }

        const Transform& transform = renderer->transform();
        WorldEntry entry{SortingLayer::GetLayerValueFromName(renderer->sortingLayerName), renderer->sortingOrder,
                         transform.position().z, renderer, {}};
        // Top left, top right, bottom right, bottom left: a fixed order that holds before the
        // transform's rotation or scale is applied.
        const Vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        for (std::size_t i = 0; i < 4; ++i) {
            const Vec3 screen = camera.WorldToScreenPoint(transform.TransformPoint({local[i].x, local[i].y, 0}));
            entry.corners[i] = Screen::ScreenToWindowPoint(screen.xy());
        }
        if (OnScreen(entry.corners, static_cast<float>(list.width), static_cast<float>(list.height)))
            m_entries.push_back(entry);
    }
    // Layer decides first, then order, then depth, with larger z drawn earlier and so behind.
    // Being stable, the sort leaves full ties in hierarchy order, which keeps overlapping sprites
    // from swapping between frames.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const WorldEntry& a, const WorldEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    for (const WorldEntry& e : m_entries) {
        DrawCommand& command = list.commands.emplace_back();
        command.corners = e.corners;
        command.color = e.renderer->color;
        command.sprite = e.renderer->sprite;
        command.flipX = e.renderer->flipX;
        command.flipY = e.renderer->flipY;
    }
}

// Uses a temporary builder, so nothing is kept for a next call.
RenderList BuildRenderList(World& world) {
    RenderList list;
    RenderListBuilder().Build(world, list);
    return list;
}

}  // namespace tt
