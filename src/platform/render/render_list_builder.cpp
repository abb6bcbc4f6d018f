/*
 * Turns a world into a flat list of draw commands. Build resets the list, adds the world sprites
 * if there is a main camera, then the canvases, so canvases land on top; without a camera the
 * background is black and only canvases show. World sprites are first gathered in m_entries,
 * culled and sorted, and only then become commands, while canvas items keep the order in which
 * UiSystem collects them.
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
    static const SpritePtr plain = MakeShapeSprite("UI/Plain", Sprite::Shape::Rect, {4, 4}, Color::White());
    return plain;
}

// Tests the bounding box, so a rotated quad may pass although only its box reaches the screen.
// Touching the border counts as on screen.
bool OnScreen(const std::array<Vec2, 4>& corners, float width, float height) {
    const auto [x, y, w, h] = CornerBounds(corners);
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
            // The plain sprite is white so that the command's colour alone decides what shows.
            command.sprite = image->sprite ? image->sprite : PlainSprite();
            command.fillMethod = image->fillMethod;
            command.fillAmount = std::clamp(image->fillAmount, 0.0f, 1.0f);
            command.fillFromEnd = image->fillOrigin == 1;
        } else if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
            command.kind = DrawCommand::Kind::Text;
            command.text = text->text;
            // Commands carry font sizes in pixels, so the item's scale is applied here.
            command.fontSize = text->fontSize * item.pixelScale;
            command.bold = text->bold;
            command.align = text->alignment;
        } else {
            // A graphic that is neither Image nor Text adds no command.
            continue;
        }
        list.commands.push_back(std::move(command));
    }
}

}  // namespace

void RenderListBuilder::Build(World& world, RenderList& list) {
    list.width = Screen::width();
    list.height = Screen::height();
    list.clearColor = Color::Black();
    list.commands.clear();
    if (const Camera* camera = Camera::main(world)) {
        list.clearColor = camera->backgroundColor;
        AddWorldSprites(world, *camera, list);
    }
    AddCanvases(world, list);
}

void RenderListBuilder::AddWorldSprites(World& world, const Camera& camera, RenderList& list) {
    // Clearing keeps the vector's capacity for the next frame.
    m_entries.clear();
    for (SpriteRenderer* renderer : world.FindObjectsOfType<SpriteRenderer>()) {
        if (!renderer->enabled() || !renderer->sprite || renderer->color.a <= 0) continue;
        const Sprite& sprite = *renderer->sprite;
        const Vec2 size = sprite.WorldSize();
        float left = -sprite.pivot.x * size.x, right = (1 - sprite.pivot.x) * size.x;
        float bottom = -sprite.pivot.y * size.y, top = (1 - sprite.pivot.y) * size.y;
        // A flip mirrors the sprite about its object's position, pivot included.
        if (renderer->flipX) {
            // Negating both edges also swaps them, so left stays the smaller one. With pivot.x
            // 0.25 and width 4, the edges -1 and 3 become -3 and 1. The old left must be saved
            // before it is overwritten.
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
        // This order must match DrawCommand::corners: top-left, top-right, bottom-right,
        // bottom-left.
        const Vec2 local[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
        for (std::size_t i = 0; i < 4; ++i) {
            const Vec3 screen = camera.WorldToScreenPoint(transform.TransformPoint({local[i].x, local[i].y, 0}));
            // The camera yields y-up screen points, while the list and the OnScreen test use
            // y-down window pixels.
            entry.corners[i] = Screen::ScreenToWindowPoint(screen.xy());
        }
        if (OnScreen(entry.corners, static_cast<float>(list.width), static_cast<float>(list.height)))
            m_entries.push_back(entry);
    }
    // The sort is stable so that entries equal in layer, order and depth keep the order in which
    // the world listed them. Greater z comes first and is painted over by smaller z.
    std::stable_sort(m_entries.begin(), m_entries.end(), [](const WorldEntry& a, const WorldEntry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.depth > b.depth;
    });
    for (const WorldEntry& e : m_entries) {
        // Kind, clip and fill keep their defaults: an unclipped sprite shown whole.
        DrawCommand& command = list.commands.emplace_back();
        command.corners = e.corners;
        command.color = e.renderer->color;
        command.sprite = e.renderer->sprite;
        command.flipX = e.renderer->flipX;
        command.flipY = e.renderer->flipY;
    }
}

RenderList BuildRenderList(World& world) {
    RenderList list;
    // The builder is temporary, so no storage carries over between calls.
    RenderListBuilder().Build(world, list);
    return list;
}

}  // namespace tt
