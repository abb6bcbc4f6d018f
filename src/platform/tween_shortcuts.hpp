#pragma once

#include <algorithm>
#include <concepts>
#include <string>
#include <utility>

#include "platform/component.hpp"
#include "platform/math.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"

namespace tt {

// Tweens bound to a component, which they die with. Each plays from the component's value when
// it starts (after its delay) to the value given, and sets that exact value at the end.

enum class RotateMode {
    Fast,           // the short way round: no Euler angle turns by more than 180 degrees
    FastBeyond360,  // straight from the current angles to the given ones, whole turns included
};

// Transforms: world or local position, local scale, Euler rotation (degrees).
Tween& DOMove(Transform& target, Vec3 endValue, float duration);
Tween& DOMoveX(Transform& target, float endValue, float duration);
Tween& DOMoveY(Transform& target, float endValue, float duration);
Tween& DOLocalMove(Transform& target, Vec3 endValue, float duration);
Tween& DOLocalMoveX(Transform& target, float endValue, float duration);
Tween& DOLocalMoveY(Transform& target, float endValue, float duration);
Tween& DOScale(Transform& target, Vec3 endValue, float duration);
Tween& DOScale(Transform& target, float endValue, float duration);
Tween& DORotate(Transform& target, Vec3 endValue, float duration, RotateMode mode = RotateMode::Fast);
Tween& DOLocalRotate(Transform& target, Vec3 endValue, float duration, RotateMode mode = RotateMode::Fast);

// A spiral around the start point in the plane across `axis` (of the parent's space), moving the
// local position and ending back on it. It makes `frequency` turns per second; the radius grows at
// `speed` units per second for the first half of the tween and shrinks back in the second; `depth`
// does the same along the axis (0: stays in the plane). The ease bends this timing as usual.
Tween& DOSpiral(Transform& target, float duration, Vec3 axis = {0, 0, 1}, float speed = 1, float frequency = 10,
                float depth = 0);

// Shakes that end exactly on the start value. `vibrato` shakes per second (at least two moves),
// each `strength` away from the start and turned from the opposite of the last by up to
// `randomness` degrees (0: to and fro on a line, 180: any way); fadeOut makes them die down.
// Positions shake in the x-y plane (z is depth), local position; snapping rounds to whole units.
// Scales shake on all three axes. Each shake draws its own deterministic random moves; its
// default ease is Linear.
Tween& DOShakePosition(Transform& target, float duration, float strength = 1, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween& DOShakeScale(Transform& target, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);

// Kills the tweens bound to `target`; returns how many.
int DOKill(Component& target, bool complete = false);

// Components with public tweenable fields: renderers, images and texts (`Color color`), canvas
// groups (`float alpha`), images (`float fillAmount`), texts (`std::string text`), rect
// transforms (`Vec2 anchoredPosition`).
template <class G>
concept ColorTarget = std::derived_from<G, Component> && requires(G& g) {
    { g.color } -> std::same_as<Color&>;
};
template <class G>
concept AlphaTarget = std::derived_from<G, Component> && requires(G& g) {
    { g.alpha } -> std::same_as<float&>;
};
template <class G>
concept FillTarget = std::derived_from<G, Component> && requires(G& g) {
    { g.fillAmount } -> std::same_as<float&>;
};
template <class G>
concept TextTarget = std::derived_from<G, Component> && requires(G& g) {
    { g.text } -> std::same_as<std::string&>;
};
template <class G>
concept AnchoredTarget = std::derived_from<G, Component> && requires(G& g) {
    { g.anchoredPosition } -> std::same_as<Vec2&>;
};

// The alpha of the colour, or of the canvas group.
template <class G>
    requires ColorTarget<G> || AlphaTarget<G>
Tween& DOFade(G& target, float endValue, float duration) {
    G* g = &target;
    if constexpr (ColorTarget<G>)
        return TweensOf(target)
            .To([g] { return g->color.a; }, [g](const float& a) { g->color.a = a; }, endValue, duration)
            .SetTarget(target);
    else
        return TweensOf(target)
            .To([g] { return g->alpha; }, [g](const float& a) { g->alpha = a; }, endValue, duration)
            .SetTarget(target);
}

template <ColorTarget G>
Tween& DOColor(G& target, Color endValue, float duration) {
    G* g = &target;
    return TweensOf(target)
        .To([g] { return g->color; }, [g](const Color& c) { g->color = c; }, endValue, duration)
        .SetTarget(target);
}

// The end value is kept within 0..1.
template <FillTarget G>
Tween& DOFillAmount(G& target, float endValue, float duration) {
    G* g = &target;
    return TweensOf(target)
        .To([g] { return g->fillAmount; }, [g](const float& f) { g->fillAmount = f; },
            std::clamp(endValue, 0.0f, 1.0f), duration)
        .SetTarget(target);
}

template <AnchoredTarget G>
Tween& DOAnchorPos(G& target, Vec2 endValue, float duration) {
    G* g = &target;
    return TweensOf(target)
        .To([g] { return g->anchoredPosition; }, [g](const Vec2& p) { g->anchoredPosition = p; }, endValue,
            duration)
        .SetTarget(target);
}

// Types `endValue` over the current text, one UTF-8 character at a time (see DOTween::To).
template <TextTarget G>
Tween& DOText(G& target, std::string endValue, float duration) {
    G* g = &target;
    return TweensOf(target)
        .To([g] { return g->text; }, [g](const std::string& s) { g->text = s; }, std::move(endValue), duration)
        .SetTarget(target);
}

}  // namespace tt
