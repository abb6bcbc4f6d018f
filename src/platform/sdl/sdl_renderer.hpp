#pragma once

#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_render.h>

#include "platform/render_list.hpp"
#include "platform/sdl/sdl_fonts.hpp"

namespace tt {

// A frame read back from the window, 0xRRGGBBAA row by row from the top.
struct FrameImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Draws render lists with an SDL renderer. Sprites are turned into textures on first use and kept
// while their recipe lives; text lines are kept while they are drawn. Text is drawn in white and
// tinted by the command's colour, so a fading label reuses one texture.
//
// How commands are drawn:
// - a sprite fills the quad of its four corners (so rotation and flips work); Horizontal and
//   Vertical fills crop the quad and its texture alike (from the left / the bottom, or the right /
//   the top with fillFromEnd); Radial360 starts at the top and goes clockwise (anticlockwise with
//   fillFromEnd);
// - text is one line per '\n', set in the box of the corners by the command's alignment and
//   centred vertically; a line wider than the box wraps at word boundaries.
class SdlRenderer : public IRenderer {
public:
    // `renderer` belongs to the caller and must outlive this.
    SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<SdlFonts> fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Clears to the list's colour and draws it; the caller presents.
    void Render(const RenderList& list) override;
    Vec2 MeasureText(const std::string& text, float fontSize, bool bold) override;
    void Prepare(const SpritePtr& sprite) override { SpriteTextureFor(sprite); }

    // What has been drawn since the last present.
    FrameImage ReadFrame() const;
    // Saves what has been drawn since the last present as a PNG. False (logged) on failure.
    bool SaveScreenshot(const std::filesystem::path& file) const;

private:
    struct SpriteTexture {
        std::weak_ptr<const Sprite> recipe;
        SDL_Texture* texture = nullptr;  // null when the recipe could not be drawn
    };
    struct TextKey {
        std::string text;
        int size;
        bool bold;
        int wrapWidth;  // 0: break at '\n' only
        DrawCommand::Align align;
        auto operator<=>(const TextKey&) const = default;
    };
    struct TextTexture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::uint64_t lastFrame = 0;
    };

    SDL_Texture* SpriteTextureFor(const SpritePtr& sprite);
    SDL_Texture* MakeSpriteTexture(const Sprite& sprite);
    SDL_Texture* MakeEmojiTexture(const Sprite& sprite);
    const TextTexture* TextTextureFor(const DrawCommand& command, float boxWidth);
    void DrawSprite(const DrawCommand& command);
    void DrawText(const DrawCommand& command);
    bool ApplyClip(const DrawCommand& command);
    void EvictUnused();

    SDL_Renderer* m_renderer;
    std::unique_ptr<SdlFonts> m_fonts;
    std::map<const Sprite*, SpriteTexture> m_sprites;
    std::map<TextKey, TextTexture> m_texts;
    std::uint64_t m_frame = 0;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
};

}  // namespace tt
