/*
 * Turns the transform hierarchy into a flat, sorted list of graphics, used both for showing them
 * and for finding what a press hits. Layout runs first, parents before children, because a child
 * is placed against its parent's rectangle; Walk then goes down the same tree and adds graphics to
 * the group of their canvas. What a branch inherits travels in a WalkState passed by value, so
 * siblings don't affect each other. Raycast reads the same list backwards, which keeps press order
 * in step with draw order.
 */
#include "platform/ui/ui_system.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/game_object.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sorting_layer.hpp"
#include "platform/render_list.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/ui/selectable.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

constexpr std::size_t kNoGroup = static_cast<std::size_t>(-1);

using Clip = std::array<float, 4>;

// A width of zero is still a clip, one that hides its content; only a negative width means none.
bool HasClip(const Clip& clip) { return clip[2] >= 0; }

Clip Intersect(const Clip& a, const Clip& b) {
    if (!HasClip(a)) return b;
    if (!HasClip(b)) return a;
    const float x0 = std::max(a[0], b[0]), y0 = std::max(a[1], b[1]);
    const float x1 = std::min(a[0] + a[2], b[0] + b[2]), y1 = std::min(a[1] + a[3], b[1] + b[3]);
    // Clamped at zero, since a negative width would read as no clip at all: x spans 0-10 and 20-30
    // give 10 - 20 = -10, stored as 0.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool Overlaps(const Clip& box, const Clip& area) {
    return box[0] <= area[0] + area[2] && box[0] + box[2] >= area[0] && box[1] <= area[1] + area[3] &&
           box[1] + box[3] >= area[1];
}

bool InsideClip(Vec2 p, const Clip& clip) {
    return !HasClip(clip) || (p.x >= clip[0] && p.x < clip[0] + clip[2] && p.y >= clip[1] && p.y < clip[1] + clip[3]);
}

// Works for either winding, so mirrored (negatively scaled) elements are hit too.
bool InsideQuad(Vec2 p, const std::array<Vec2, 4>& q) {
    // The cross product's sign tells on which side of an edge the point lies. A point inside is on
    // the same side of all four; one on an edge gives zero, which counts for neither side and so
    // is a hit.
    bool anyNegative = false, anyPositive = false;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 a = q[i], b = q[(i + 1) % 4];
        const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        anyNegative |= cross < 0;
        anyPositive |= cross > 0;
    }
    return !(anyNegative && anyPositive);
}

// The largest rectangle of the sprite's shape centred inside `r`.
Rect FitAspect(const Rect& r, Vec2 spriteSize) {
    // Without a usable shape the rectangle is returned as it is, which also keeps the division
    // below away from zero.
    if (spriteSize.x <= 0 || spriteSize.y <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = spriteSize.x / spriteSize.y;
    Vec2 size{r.width, r.width / aspect};
    // Full width is tried first, then full height if that is too tall: a square sprite in 200 x
    // 100 would be 200 x 200, so it becomes 100 x 100.
    if (size.y > r.height) size = {r.height * aspect, r.height};
    const Vec2 c = r.center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

// Top-left, top-right, bottom-right, bottom-left of a local rectangle, in window pixels.
std::array<Vec2, 4> WindowCorners(const RectTransform& transform, const Rect& r) {
    const Vec2 local[4] = {{r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}, {r.xMin(), r.yMin()}};
    std::array<Vec2, 4> out{};
    for (std::size_t i = 0; i < 4; ++i)
        out[i] = Screen::ScreenToWindowPoint(transform.TransformPoint({local[i].x, local[i].y, 0}).xy());
    return out;
}

}  // namespace

// What a branch of the walk inherits from above. `pendingViewport` is a scroll rect's viewport
// that the walk has yet to reach; the clip is narrowed only there, as the viewport may be the
// scroll rect's own object or one further down.
struct UiSystem::WalkState {
    std::size_t group = kNoGroup;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    Clip clip{0, 0, -1, -1};
    const Transform* pendingViewport = nullptr;
    Selectable* selectable = nullptr;
    ScrollRect* scrollRect = nullptr;
};

void UiSystem::Layout() {
    for (Transform* root : world().roots())
        if (root->HasRectBelow()) LayoutTree(*root, Rect{});
}

void UiSystem::LayoutTree(Transform& transform, const Rect& parentRect) {
    ++m_visits;
    // A plain transform has no rectangle, so its children are laid out against an empty one.
    Rect own{};
    if (auto* rect = transform.AsRect()) own = rect->Layout(parentRect);
    for (Transform* child : transform.children())
        if (child->HasRectBelow()) LayoutTree(*child, own);
}

std::vector<UiSystem::Item> UiSystem::Collect() {
    Layout();
    std::vector<Group> groups;
    for (Transform* root : world().roots())
        if (root->HasRectBelow()) Walk(*root, WalkState{}, groups);
    // The sort has to be stable: groups with equal layer and order keep the order in which the
    // walk met them, which is hierarchy order.
    std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
        return a.layer != b.layer ? a.layer < b.layer : a.order < b.order;
    });
    std::vector<Item> items;
    for (Group& g : groups) items.insert(items.end(), g.items.begin(), g.items.end());
    return items;
}

void UiSystem::Walk(Transform& transform, WalkState state, std::vector<Group>& groups) {
    ++m_visits;
    GameObject& object = transform.gameObject();
    // The object's own flag is enough here, because the walk doesn't descend below an inactive
    // parent.
    if (!object.activeSelf()) return;

    // UI pieces live on UI objects; a world object (a tile, the board) is only passed through to
    // its children, with no component asked for.
    auto* rect = transform.AsRect();
    if (rect) {
        if (const Canvas* canvas = object.GetComponent<Canvas>()) {
            // A disabled canvas takes its whole subtree out of the list, nested canvases included.
            if (!canvas->enabled()) return;
            // A nested canvas without overrideSorting draws within the enclosing group, at its
            // place in the hierarchy.
            if (state.group == kNoGroup || canvas->overrideSorting) {
                groups.push_back(
                    {SortingLayer::GetLayerValueFromName(canvas->sortingLayerName), canvas->sortingOrder, {}});
                // Kept as an index, since a later push_back may move the groups.
                state.group = groups.size() - 1;
            }
        }
        if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
            // Alphas multiply down the tree (0.5 under 0.5 gives 0.25), while the two flags can
            // only be switched off on the way down.
            state.alpha *= group->alpha;
            state.interactable = state.interactable && group->interactable;
            state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        }
        if (auto* selectable = object.GetComponent<Selectable>(); selectable && selectable->enabled())
            state.selectable = selectable;
        auto* scroll = object.GetComponent<ScrollRect>();
        if (scroll && scroll->enabled()) {
            state.scrollRect = scroll;
            // The viewport's own graphics are still listed with the outer clip; the new one starts
            // with its children.
            state.pendingViewport = scroll->viewRect();
        }
    }
    if (rect && state.group != kNoGroup) {
        const Clip visibleArea =
            Intersect({0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}, state.clip);
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->enabled()) continue;
            Rect r = rect->rect();
            const auto* image = dynamic_cast<const Image*>(graphic);
            // The fitted rectangle also bounds presses, so the empty margins beside the sprite
            // don't take them.
            if (image && image->preserveAspect && image->sprite) r = FitAspect(r, image->sprite->size);
            Item item;
            item.graphic = graphic;
            item.corners = WindowCorners(*rect, r);
            item.clip = state.clip;
            // Dropped graphics take no presses either, as Raycast sees only this list.
            if (!Overlaps(CornerBounds(item.corners), visibleArea)) continue;

            const bool locked = state.selectable && !state.selectable->IsInteractable();
            item.color = graphic->color;
            if (locked && state.selectable->tintedGraphic() == graphic) {
                item.color.r *= Selectable::kDisabledTint.r;
                item.color.g *= Selectable::kDisabledTint.g;
                item.color.b *= Selectable::kDisabledTint.b;
            }
            item.color.a *= state.alpha;
            // The absolute value keeps the font scale positive on elements mirrored vertically.
            item.pixelScale = std::fabs(rect->lossyScale().y);
            const auto* text = dynamic_cast<const Text*>(graphic);
            item.visible = item.color.a > 0 && !(text && text->text.empty());
            // Doesn't depend on `visible`, so a transparent graphic can serve as a press area. A
            // locked selectable's graphics let presses through to what lies behind.
            item.takesInput = graphic->raycastTarget && state.interactable && state.blocksRaycasts && !locked;
            item.selectable = state.selectable;
            item.scrollRect = state.scrollRect;
            groups[state.group].items.push_back(item);
        }
    }
    // Done after this object's graphics and before its children. Intersecting with the inherited
    // clip keeps a nested list inside the outer one.
    if (rect && &transform == state.pendingViewport) {
        state.clip = Intersect(state.clip, CornerBounds(WindowCorners(*rect, rect->rect())));
        state.pendingViewport = nullptr;
    }
    for (Transform* child : transform.children())
        if (child->HasRectBelow()) Walk(*child, state, groups);
}

UiSystem::Hit UiSystem::Raycast(Vec2 windowPixel) {
    // Collect lays out again, so the hit test uses positions as they are now, not those of the
    // last frame.
    const std::vector<Item> items = Collect();
    // Back to front is the draw order, so the first match from the end is the topmost.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->takesInput && InsideClip(windowPixel, it->clip) && InsideQuad(windowPixel, it->corners))
            return {it->graphic, it->selectable, it->scrollRect};
    return {};
}

}  // namespace tt
