#pragma once

#include <string_view>

namespace tt {

// The standard easing curves. Every curve maps 0 to 0 and 1 to 1; Back and Elastic leave [0, 1]
// on the way. The Flash family is a triangle wave of three strokes (0 -> 1 -> 0 -> 1): a blink
// that ends on the target; In/Out/InOut shape each stroke with the matching quad curve.
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
    Flash, InFlash, OutFlash, InOutFlash,
};

inline constexpr Ease kLastEase = Ease::InOutFlash;

// t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

// Lower-case hyphenated names as the game's data writes them: "linear", "out-back",
// "in-out-bounce", "flash", "in-out-flash"...
std::string_view EaseName(Ease ease);
// An unknown name is reported and reads as linear.
Ease EaseFromName(std::string_view name);

}  // namespace tt
