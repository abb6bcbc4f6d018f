#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_surface.h>

#include "platform/math.hpp"

namespace tt {

// The rectangle SDL's software renderer turns an upright, unflipped quad (corners top-left,
// top-right, bottom-right, bottom-left) into: the top-left corner and the extent to the
// bottom-right, as floats. None when the quad is turned, mirrored or has no extent.
std::optional<SDL_FRect> UprightRect(const std::array<Vec2, 4>& corners);

// The whole pixels SDL's software renderer paints for `rect`: it cuts each number to an integer.
SDL_Rect PixelsOf(const SDL_FRect& rect);

// The software renderer draws an upright picture whose size is not the drawn size by stretching
// the whole picture into a temporary one, every draw, and blending that 1:1. ScaledCopies keeps
// those stretched pictures, made the same way (SDL_SoftStretchLinear of the whole picture), so a
// picture drawn at one size frame after frame is stretched once and only blended after: the same
// pixels, and a 1:1 copy, which a clip cuts exactly. Copies not drawn for a while are dropped, the
// least recently drawn first once they hold more than a budget of bytes. A size is only kept once
// it is asked for on two frames running: a picture whose size a tween changes every frame is
// stretched by SDL as before, at no cost in memory.
class ScaledCopies {
public:
    ScaledCopies(SDL_Renderer* renderer, std::size_t budgetBytes) : m_renderer(renderer), m_budget(budgetBytes) {}
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // `texture` (a streaming one, whose pixels are read back) stretched to width x height, made
    // when asked on the frame before too; null when not (yet), or (logged) when SDL cannot make it.
    SDL_Texture* Get(SDL_Texture* texture, int width, int height, std::uint64_t frame);
    // Drops every copy of `texture`, before the texture goes.
    void Forget(SDL_Texture* texture);
    // Drops the copies not drawn since `oldestKept`, and the oldest beyond the budget.
    void Sweep(std::uint64_t oldestKept);
    std::size_t bytes() const { return m_bytes; }

private:
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastFrame = 0;
        std::size_t bytes = 0;
    };
    using Key = std::pair<SDL_Texture*, std::pair<int, int>>;
    void Drop(std::map<Key, Copy>::iterator it);

    SDL_Renderer* m_renderer;
    std::size_t m_budget;
    std::size_t m_bytes = 0;
    std::map<Key, Copy> m_copies;
    // The frame each size without a copy was last asked for.
    std::map<Key, std::uint64_t> m_asked;
};

}  // namespace tt
