/*
 * Builds tweens that move, turn, scale and shake a Transform, and hands them to the TweenManager
 * of the world the target lives in. Moves and scales need only a getter and a setter, so they go
 * through To; rotation, spiral and shake carry state of their own and are Tween subclasses made
 * with Create. Those capture the start in Begin, once the delay is over, and Render computes the
 * value from that start, so steps don't accumulate error. The tweens hold a raw Transform pointer,
 * which is why the factories bind them with SetTarget: the tween dies with its transform.
 */
#include "platform/tween_shortcuts.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <vector>

#include "platform/random.hpp"

namespace tt {
namespace {

Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A zero vector comes back unchanged instead of being divided by zero.
Vec3 Normalized(Vec3 v) {
    const float length = v.Length();
    return length > 0 ? v * (1 / length) : v;
}

// Subtracts whole turns to leave the shortest equivalent one, within -180 to 180: 270 gives 270 -
// 360 = -90. An exact half turn changes sign, so 180 becomes -180.
float WrapAngle(float degrees) { return degrees - 360.0f * std::round(degrees / 360.0f); }

// Takes one number from the generator per call, so the order of calls decides what a given seed
// produces.
float Uniform(SeededRandom& random, float low, float high) {
    return low + (high - low) * static_cast<float>(random.NextDouble());
}

// Interpolates Euler angles component by component. The loop index is ignored, so incremental
// loops restart.
class RotateTween final : public Tween {
public:
    RotateTween(Transform& target, Vec3 endValue, float duration, RotateMode mode, bool local)
        : Tween(duration), m_transform(&target), m_param(endValue), m_mode(mode), m_local(local) {}

private:
    void Begin() override {
        m_start = m_local ? m_transform->localEulerAngles() : m_transform->eulerAngles();
        m_end = relative() ? m_start + m_param : m_param;
        m_change = m_end - m_start;
        // Fast takes the shorter way round on each axis: from 350 to 10 the change is -340,
        // wrapped to 20. Other modes keep the full difference, so 0 to 720 makes two turns.
        if (m_mode == RotateMode::Fast)
            m_change = {WrapAngle(m_change.x), WrapAngle(m_change.y), WrapAngle(m_change.z)};
    }
    void Render(float eased, int) override {
        // The end is written as given, not as start plus change: in the example above that sum
        // would be 370 instead of 10.
        const Vec3 angles = eased == 1.0f ? m_end : m_start + m_change * eased;
        if (m_local)
            m_transform->SetLocalEulerAngles(angles);
        else
            m_transform->SetEulerAngles(angles);
    }

    Transform* m_transform;
    // m_param is an end value or an offset; which one is settled in Begin, when relative() is
    // read.
    Vec3 m_param, m_start, m_end, m_change;
    RotateMode m_mode;
    bool m_local;
};

// Circles around an axis while moving along it, widening until halfway and then closing again on
// the start position.
class SpiralTween final : public Tween {
public:
    SpiralTween(Transform& target, float duration, Vec3 axis, float speed, float frequency, float depth)
        : Tween(duration), m_transform(&target), m_axis(axis), m_speed(speed), m_frequency(frequency), m_depth(depth) {
        assert(axis.Length() > 0 && "a spiral needs an axis");
        // With asserts compiled out, a zero axis falls back to z, so Begin has a direction to
        // build on.
        if (axis.Length() <= 0) m_axis = {0, 0, 1};
    }

private:
    void Begin() override {
        m_start = m_transform->localPosition();
        m_axis = Normalized(m_axis);
        // The helper must not be nearly parallel to the axis, or the cross product would shrink
        // towards zero and give no usable direction.
        const Vec3 helper = std::fabs(m_axis.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        m_across2 = Normalized(Cross(m_axis, helper));
        // Already of unit length, being the cross product of two perpendicular unit vectors. For
        // axis z this gives across1 = x and across2 = y.
        m_across1 = Cross(m_across2, m_axis);
    }
    void Render(float eased, int) override {
        if (eased == 0.0f || eased == 1.0f) {
            m_transform->SetLocalPosition(m_start);
            return;
        }
        // Overshooting eases go outside 0 to 1, which would make swell negative and turn the
        // spiral inside out.
        const float progress = std::clamp(eased, 0.0f, 1.0f);
        const float seconds = duration();
        // Seconds to the nearer end, so radius and depth grow and shrink together. With duration 2
        // and speed 3, progress 0.25 gives swell 0.5 and radius 1.5; halfway the radius peaks at
        // 3.
        const float swell = seconds * std::min(progress, 1 - progress);
        const float radius = m_speed * swell;
        // The angle doesn't reverse at halfway: frequency is turns per second, so 1 over a
        // duration of 2 makes two turns.
        const float angle = 2 * kPi * m_frequency * seconds * progress;
        m_transform->SetLocalPosition(m_start + m_across1 * (radius * std::cos(angle)) +
                                      m_across2 * (radius * std::sin(angle)) + m_axis * (m_depth * swell));
    }

    Transform* m_transform;
    Vec3 m_axis, m_start, m_across1, m_across2;
    float m_speed, m_frequency, m_depth;
};

// Begin draws a path of random offsets once; Render only walks along it, so a given progress gives
// the same offset on each loop.
class ShakeTween final : public Tween {
public:
    ShakeTween(Transform& target, bool position, float duration, float strength, int vibrato, float randomness,
               bool snapping, bool fadeOut)
        : Tween(duration, Ease::Linear),
          m_transform(&target),
          m_position(position),
          m_strength(strength),
          m_vibrato(vibrato),
          m_randomness(std::clamp(randomness, 0.0f, 180.0f)),
          m_snapping(snapping),
          m_fadeOut(fadeOut) {}

private:
    void Begin() override {
        m_start = m_position ? m_transform->localPosition() : m_transform->localScale();
        // Vibrato is moves per second: 10 over 0.5 seconds gives 5. At least two are needed for
        // one point between the resting ends.
        const int moves = std::max(2, static_cast<int>(std::lround(static_cast<float>(m_vibrato) * duration())));
        // Seeded from the tween's own identity: replayable, and independent of the process sequence.
        SeededRandom random(Slot() * 2654435761u ^ Generation());
        // One more point than moves. The loop below skips the first and last, which stay zero.
        m_points.assign(static_cast<std::size_t>(moves) + 1, Vec3{});
        Vec3 direction = FirstDirection(random);
        for (int i = 1; i < moves; ++i) {
            // Fading shrinks the offsets linearly: 5 moves at strength 1 give 0.8, 0.6, 0.4 and
            // 0.2.
            const float size = m_fadeOut ? m_strength * static_cast<float>(moves - i) / static_cast<float>(moves)
                                         : m_strength;
            m_points[static_cast<std::size_t>(i)] = direction * size;
            direction = TurnedAway(direction, random);
        }
    }
    void Render(float eased, int) override {
        // The exact start is restored here, before snapping could round it.
        if (eased == 0.0f || eased == 1.0f) {
            Apply(m_start);
            return;
        }
        const int moves = static_cast<int>(m_points.size()) - 1;
        const float scaled = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(moves);
        // Five moves at eased 0.5 give scaled 2.5: halfway from point 2 to point 3. At the clamped
        // end scaled is 5, and the limit of 4 keeps at + 1 inside the list.
        const int index = std::min(static_cast<int>(scaled), moves - 1);
        const auto at = static_cast<std::size_t>(index);
        Vec3 value = m_start + Lerp(m_points[at], m_points[at + 1], scaled - static_cast<float>(index));
        // Rounds the resulting coordinates, not the offset, and leaves z alone.
        if (m_snapping) value = {std::round(value.x), std::round(value.y), value.z};
        Apply(value);
    }

    void Apply(Vec3 value) {
        if (m_position)
            m_transform->SetLocalPosition(value);
        else
            m_transform->SetLocalScale(value);
    }
    Vec3 FirstDirection(SeededRandom& random) const {
        if (m_position) {
            const float angle = Uniform(random, 0, 2 * kPi);
            return {std::cos(angle), std::sin(angle), 0};
        }
        // Uniform height plus uniform angle spreads directions evenly over the sphere.
        const float z = Uniform(random, -1, 1), angle = Uniform(random, 0, 2 * kPi);
        // Rounding could push the difference just below zero, where the square root is not a
        // number.
        const float ring = std::sqrt(std::max(0.0f, 1 - z * z));
        return {ring * std::cos(angle), ring * std::sin(angle), z};
    }
    // The opposite of the last direction, turned by up to `randomness` degrees about an axis across
    // it (about z for positions, which stay in the plane).
    Vec3 TurnedAway(Vec3 previous, SeededRandom& random) const {
        // Zero randomness shakes straight back and forth; 180 allows any turn.
        const float turn = Uniform(random, -m_randomness, m_randomness);
        Vec3 axis{0, 0, 1};
        if (!m_position) {
            axis = Cross(previous, {Uniform(random, -1, 1), Uniform(random, -1, 1), Uniform(random, -1, 1)});
            // A random vector almost parallel to the last direction gives no usable axis, so a
            // coordinate axis well away from it is used.
            if (axis.Length() < 1e-3f)
                axis = Cross(previous, std::fabs(previous.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0});
            axis = Normalized(axis);
        }
        // Normalizing again keeps rounding errors from building up along the chain of directions.
        return Normalized(Quat::AngleAxis(turn, axis).Rotate(-previous));
    }

    Transform* m_transform;
    bool m_position;
    float m_strength;
    int m_vibrato;
    float m_randomness;
    bool m_snapping, m_fadeOut;
    Vec3 m_start;
    std::vector<Vec3> m_points;  // offsets from the start, zero at both ends
};

}  // namespace

Tween& DOMove(Transform& target, Vec3 endValue, float duration) {
    Transform* t = &target;
    return TweensOf(target)
        .To([t] { return t->position(); }, [t](const Vec3& p) { t->SetPosition(p); }, endValue, duration)
        .SetTarget(target);
}

Tween& DOMoveX(Transform& target, float endValue, float duration) {
    Transform* t = &target;
    return TweensOf(target)
        .To([t] { return t->position().x; },
            [t](const float& x) {
                // Reads the position afresh on each step and replaces x only, so a DOMoveY or
                // other code can change the remaining axes meanwhile.
                Vec3 p = t->position();
                p.x = x;
                t->SetPosition(p);
            },
            endValue, duration)
        .SetTarget(target);
}

Tween& DOMoveY(Transform& target, float endValue, float duration) {
    Transform* t = &target;
    return TweensOf(target)
        .To([t] { return t->position().y; },
            [t](const float& y) {
                Vec3 p = t->position();
                p.y = y;
                t->SetPosition(p);
            },
            endValue, duration)
        .SetTarget(target);
}

Tween& DOLocalMove(Transform& target, Vec3 endValue, float duration) {
    Transform* t = &target;
    return TweensOf(target)
        .To([t] { return t->localPosition(); }, [t](const Vec3& p) { t->SetLocalPosition(p); }, endValue, duration)
        .SetTarget(target);
}

Tween& DOLocalMoveX(Transform& target, float endValue, float duration) {
    Transform* t = &target;
    return TweensOf(target)
        .To([t] { return t->localPosition().x; },
            [t](const float& x) {
                Vec3 p = t->localPosition();
                p.x = x;
                t->SetLocalPosition(p);
            },
            endValue, duration)
        .SetTarget(target);
}

Tween& DOLocalMoveY(Transform& target, float endValue, float duration) {
    Transform* t = &target;
    return TweensOf(target)
        .To([t] { return t->localPosition().y; },
            [t](const float& y) {
                Vec3 p = t->localPosition();
                p.y = y;
                t->SetLocalPosition(p);
            },
            endValue, duration)
        .SetTarget(target);
}

Tween& DOScale(Transform& target, Vec3 endValue, float duration) {
    Transform* t = &target;
    return TweensOf(target)
        .To([t] { return t->localScale(); }, [t](const Vec3& s) { t->SetLocalScale(s); }, endValue, duration)
        .SetTarget(target);
}

// Uniform scale; the overload it calls also binds the target.
Tween& DOScale(Transform& target, float endValue, float duration) {
    return DOScale(target, Vec3{endValue, endValue, endValue}, duration);
}

Tween& DORotate(Transform& target, Vec3 endValue, float duration, RotateMode mode) {
    return TweensOf(target).Create<RotateTween>(target, endValue, duration, mode, false).SetTarget(target);
}

Tween& DOLocalRotate(Transform& target, Vec3 endValue, float duration, RotateMode mode) {
    return TweensOf(target).Create<RotateTween>(target, endValue, duration, mode, true).SetTarget(target);
}

// Takes no end value, since the spiral finishes where it started.
Tween& DOSpiral(Transform& target, float duration, Vec3 axis, float speed, float frequency, float depth) {
    return TweensOf(target).Create<SpiralTween>(target, duration, axis, speed, frequency, depth).SetTarget(target);
}

Tween& DOShakePosition(Transform& target, float duration, float strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
    return TweensOf(target)
        .Create<ShakeTween>(target, true, duration, strength, vibrato, randomness, snapping, fadeOut)
        .SetTarget(target);
}

// Unlike the position shake, which stays in the xy plane, this one varies all three axes, and it
// never snaps.
Tween& DOShakeScale(Transform& target, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return TweensOf(target)
        .Create<ShakeTween>(target, false, duration, strength, vibrato, randomness, false, fadeOut)
        .SetTarget(target);
}

int DOKill(Component& target, bool complete) { return TweensOf(target).Kill(target, complete); }

}  // namespace tt
