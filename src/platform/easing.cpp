/*
 * Turns a tween's progress from 0 to 1 into an eased value, and converts easings to and from their
 * names. Evaluate settles both ends first and then picks one formula, sharing helpers for the
 * power, bounce and flash families. The flash easings call Evaluate again with a plain easing for
 * each stroke, so that recursion is one level deep. The name table serves both directions of the
 * conversion.
 */
#include "platform/easing.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/log.hpp"
#include "platform/math.hpp"

namespace tt {
namespace {

constexpr float kBackOvershoot = 1.70158f;
constexpr float kBackInOutOvershoot = kBackOvershoot * 1.525f;
// Radians per unit of 10 * t in the elastic formulas, so one swing takes 3 units, or 0.3 of the
// time. The in-out form below uses 20 * t and 4.5 units, or 0.225 of the time.
constexpr float kElasticStep = 2 * kPi / 3;
constexpr float kElasticInOutStep = 2 * kPi / 4.5f;
constexpr int kFlashStrokes = 3;  // odd, so the last stroke rises to 1

float InPower(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPower(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
float InOutPower(float t, int n) {
    const float p = static_cast<float>(n);
    return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(-2 * t + 2, p) / 2;
}

float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Each stroke runs over an equal share of the time, rising on even strokes and falling on odd ones.
float FlashWave(float t, Ease stroke) {
    const float scaled = t * kFlashStrokes;
    // Just below t = 1 the product can round up to 3, so the index is held to the last stroke.
    // With a linear stroke, t = 0.4 scales to 1.2: stroke 1 at 0.2, which falls, giving 0.8.
    const int index = std::min(static_cast<int>(scaled), kFlashStrokes - 1);
    const float shaped = Evaluate(stroke, scaled - static_cast<float>(index));
    return index % 2 == 0 ? shaped : 1 - shaped;
}

// EaseName indexes this table by the enum's value, so the rows must stand in enum order. A missing
// row would still compile, leaving an empty name at the end.
constexpr std::array<std::pair<Ease, std::string_view>, static_cast<int>(kLastEase) + 1> kNames{{
    {Ease::Linear, "linear"},
    {Ease::InSine, "in-sine"}, {Ease::OutSine, "out-sine"}, {Ease::InOutSine, "in-out-sine"},
    {Ease::InQuad, "in-quad"}, {Ease::OutQuad, "out-quad"}, {Ease::InOutQuad, "in-out-quad"},
    {Ease::InCubic, "in-cubic"}, {Ease::OutCubic, "out-cubic"}, {Ease::InOutCubic, "in-out-cubic"},
    {Ease::InQuart, "in-quart"}, {Ease::OutQuart, "out-quart"}, {Ease::InOutQuart, "in-out-quart"},
    {Ease::InQuint, "in-quint"}, {Ease::OutQuint, "out-quint"}, {Ease::InOutQuint, "in-out-quint"},
    {Ease::InExpo, "in-expo"}, {Ease::OutExpo, "out-expo"}, {Ease::InOutExpo, "in-out-expo"},
    {Ease::InCirc, "in-circ"}, {Ease::OutCirc, "out-circ"}, {Ease::InOutCirc, "in-out-circ"},
    {Ease::InBack, "in-back"}, {Ease::OutBack, "out-back"}, {Ease::InOutBack, "in-out-back"},
    {Ease::InBounce, "in-bounce"}, {Ease::OutBounce, "out-bounce"}, {Ease::InOutBounce, "in-out-bounce"},
    {Ease::InElastic, "in-elastic"}, {Ease::OutElastic, "out-elastic"}, {Ease::InOutElastic, "in-out-elastic"},
    {Ease::Flash, "flash"}, {Ease::InFlash, "in-flash"}, {Ease::OutFlash, "out-flash"},
    {Ease::InOutFlash, "in-out-flash"},
}};

}  // namespace

// Progress outside 0 to 1 is held to the nearer end. In between, the back and elastic easings can
// return values below 0 or above 1, so callers must not assume a bounded result.
float Evaluate(Ease ease, float t) {
    // The formulas below land within rounding of the ends; tweens rely on hitting them exactly.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad: return InPower(t, 2);
        case Ease::OutQuad: return OutPower(t, 2);
        case Ease::InOutQuad: return InOutPower(t, 2);
        case Ease::InCubic: return InPower(t, 3);
        case Ease::OutCubic: return OutPower(t, 3);
        case Ease::InOutCubic: return InOutPower(t, 3);
        case Ease::InQuart: return InPower(t, 4);
        case Ease::OutQuart: return OutPower(t, 4);
        case Ease::InOutQuart: return InOutPower(t, 4);
        case Ease::InQuint: return InPower(t, 5);
        case Ease::OutQuint: return OutPower(t, 5);
        case Ease::InOutQuint: return InOutPower(t, 5);
        // At t = 0 this would give about 0.001, so the early return above is what makes the start
        // exact.
        case Ease::InExpo: return std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - (-2 * t + 2) * (-2 * t + 2)) + 1) / 2;
        case Ease::InBack: return (kBackOvershoot + 1) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1;
            return 1 + (kBackOvershoot + 1) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackInOutOvershoot;
            // Both halves give 0.5 at the middle whatever c is, as its terms cancel there, so
            // changing the overshoot does not break the join.
            if (t < 0.5f) return (4 * t * t * ((c + 1) * 2 * t - c)) / 2;
            const float u = 2 * t - 2;
            return (u * u * ((c + 1) * u + c) + 2) / 2;
        }
        // The in form is the out form turned round in both time and value. The in-out form
        // squeezes one of each into half the time: t = 0.25 gives (1 - OutBounce(0.5)) / 2, about
        // 0.117.
        case Ease::InBounce: return 1 - OutBounce(1 - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
        // The phase offset puts the sine at -1 when t = 1, so the curve arrives at 1. The offsets
        // in the next two formulas do the same at t = 0 and at the middle.
        case Ease::InElastic: return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * kElasticStep);
        case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((10 * t - 0.75f) * kElasticStep) + 1;
        case Ease::InOutElastic: {
            const float s = std::sin((20 * t - 11.125f) * kElasticInOutStep);
            return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * s) / 2 : std::pow(2.0f, -20 * t + 10) * s / 2 + 1;
        }
        case Ease::Flash: return FlashWave(t, Ease::Linear);
        case Ease::InFlash: return FlashWave(t, Ease::InQuad);
        case Ease::OutFlash: return FlashWave(t, Ease::OutQuad);
        case Ease::InOutFlash: return FlashWave(t, Ease::InOutQuad);
    }
    // Reached only by a value without a case above, which then behaves as linear.
    return t;
}

// The index is not checked, so the value must lie within the table.
std::string_view EaseName(Ease ease) { return kNames[static_cast<std::size_t>(ease)].second; }

// The match is exact, including case. An unknown name is logged and still yields a usable easing.
Ease EaseFromName(std::string_view name) {
    for (const auto& [ease, easeName] : kNames)
        if (easeName == name) return ease;
    Log::Warning("Unknown easing '", name, "'; using linear");
    return Ease::Linear;
}

}  // namespace tt
