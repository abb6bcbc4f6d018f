/*
 * Keeps stretched copies of textures at the sizes they are drawn at, so the stretching is done
 * once and not at each draw. Get makes a copy once the same texture and size are asked for in two
 * consecutive frames, within a byte budget; a null result tells the caller to draw the original.
 * m_bytes is the sum over m_copies, so entries leave that map through Drop.
 */
#include "platform/sdl/scaled_copies.hpp"

#include <SDL2/SDL.h>

#include "platform/log.hpp"

namespace tt {

std::optional<SDL_FRect> UprightRect(const std::array<Vec2, 4>& c) {
    // Exactly upright, as SDL compares: a corner a float apart makes it draw two triangles.
    if (c[0].y != c[1].y || c[3].y != c[2].y || c[0].x != c[3].x || c[1].x != c[2].x) return std::nullopt;
    // Mirrored and empty quads are turned down, so a returned rectangle has positive width and
    // height.
    if (!(c[0].x < c[1].x) || !(c[0].y < c[3].y)) return std::nullopt;
    return SDL_FRect{c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

// Fractions are cut off towards zero: 10.7 becomes 10 and -0.5 becomes 0.
SDL_Rect PixelsOf(const SDL_FRect& rect) {
    return {static_cast<int>(rect.x), static_cast<int>(rect.y), static_cast<int>(rect.w), static_cast<int>(rect.h)};
}

ScaledCopies::~ScaledCopies() {
    // SDL_DestroyRenderer frees its textures as well, so this object must go before the renderer
    // does.
    for (auto& [key, copy] : m_copies) SDL_DestroyTexture(copy.texture);
}

SDL_Texture* ScaledCopies::Get(SDL_Texture* texture, int width, int height, std::uint64_t frame) {
    const Key key{texture, {width, height}};
    if (auto it = m_copies.find(key); it != m_copies.end()) {
        it->second.lastFrame = frame;
        return it->second.texture;
    }
    auto [asked, first] = m_asked.try_emplace(key, frame);
    // Asked for in frames 7 and 8, the copy is made in 8. Frames 7 and 9, or twice within 7, give
    // null and the wait starts again, so a picture whose size changes each frame makes no copies.
    if (first || asked->second + 1 != frame) {
        asked->second = frame;
        return nullptr;
    }
    m_asked.erase(asked);
    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // Over the budget, the copies not drawn this frame go, the least recently drawn first. Room is
    // made before the copy, and a copy that the budget still cannot hold is not made: SDL
    // stretches that picture at each draw, as it would without us.
    while (m_bytes + bytes > m_budget) {
        // Copies already used this frame are not candidates, since draws of this frame may still
        // refer to them.
        auto oldest = m_copies.end();
        for (auto it = m_copies.begin(); it != m_copies.end(); ++it)
            if (it->second.lastFrame < frame && (oldest == m_copies.end() || it->second.lastFrame < oldest->second.lastFrame))
                oldest = it;
        if (oldest == m_copies.end()) return nullptr;
        Drop(oldest);
    }
    Uint32 format = 0;
    int sourceWidth = 0, sourceHeight = 0, pitch = 0;
    void* pixels = nullptr;
    SDL_Texture* copy = nullptr;
    // SDL locks streaming textures only; for another kind this fails and ends at the log below.
    if (SDL_QueryTexture(texture, &format, nullptr, &sourceWidth, &sourceHeight) == 0 &&
        SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0) {
        // This surface borrows the locked pixels, so it is freed before the texture is unlocked.
        SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(pixels, sourceWidth, sourceHeight,
                                                                 SDL_BITSPERPIXEL(format), pitch, format);
        SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, width, height, SDL_BITSPERPIXEL(format), format);
        if (source && stretched && SDL_SoftStretchLinear(source, nullptr, stretched, nullptr) == 0) {
            copy = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STATIC, width, height);
            if (copy && SDL_UpdateTexture(copy, nullptr, stretched->pixels, stretched->pitch) != 0) {
                SDL_DestroyTexture(copy);
                copy = nullptr;
            }
        }
        if (source) SDL_FreeSurface(source);
        if (stretched) SDL_FreeSurface(stretched);
        SDL_UnlockTexture(texture);
    }
    if (!copy) {
        Log::Error("Cannot make a ", width, "x", height, " stretched copy of a picture: ", SDL_GetError());
        return nullptr;
    }
    // A new texture does not take over the source's blend mode; alpha blending stands in if it
    // cannot be read.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_SetTextureBlendMode(copy, blend);
    m_copies[key] = {copy, frame, bytes};
    m_bytes += bytes;
    return copy;
}

// Must be called before the texture is destroyed or its pixels change: copies are found by
// pointer, and a later texture could get the same address.
void ScaledCopies::Forget(SDL_Texture* texture) {
    // {0, 0} sorts before any real size, so this starts at the texture's first entry. The iterator
    // moves on before Drop erases the entry it pointed to.
    for (auto it = m_copies.lower_bound({texture, {0, 0}}); it != m_copies.end() && it->first.first == texture;)
        Drop(it++);
    for (auto it = m_asked.lower_bound({texture, {0, 0}}); it != m_asked.end() && it->first.first == texture;)
        it = m_asked.erase(it);
}

// Removes what was last asked for before frame oldestKept; an entry from that very frame stays.
void ScaledCopies::Sweep(std::uint64_t oldestKept) {
    std::erase_if(m_asked, [&](const auto& entry) { return entry.second < oldestKept; });
    for (auto it = m_copies.begin(); it != m_copies.end();)
        if (it->second.lastFrame < oldestKept)
            Drop(it++);
        else
            ++it;
}

void ScaledCopies::Drop(std::map<Key, Copy>::iterator it) {
    SDL_DestroyTexture(it->second.texture);
    m_bytes -= it->second.bytes;
    m_copies.erase(it);
}

}  // namespace tt
