#pragma once

#include <array>
#include <atomic>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_events.h>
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

// What the renderer handed to SDL, for one frame or summed over a run.
struct RenderCounts {
    // Pictures drawn: a sprite's or a text line's geometry, and the kept back picture laid down.
    std::uint64_t drawCalls = 0;
    // Textures made and filled: sprite pictures, text lines, the kept back picture.
    std::uint64_t textureUploads = 0;
    // Runs of draws on one texture under one clip: what SDL can send to the driver as one draw.
    std::uint64_t batches = 0;
    // Commands shown from the kept back picture instead of being drawn again.
    std::uint64_t keptCommands = 0;

    RenderCounts& operator+=(const RenderCounts& other);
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
//
// The back part of a frame that is the same as in the frame before (the sky, the tray, a board at
// rest) is drawn once into a texture the window's size and laid down whole while it stays the
// same; only the commands after it are drawn again. The pixels are the ones drawing every command
// would give (a channel may round one step apart where texture coordinates are interpolated).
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

    // What the last frame cost, and the sums since the renderer was made.
    const RenderCounts& lastFrame() const { return m_lastFrame; }
    const RenderCounts& totals() const { return m_totals; }
    std::uint64_t framesDrawn() const { return m_frame; }
    // One line of the averages a frame, for the log at the end of a run.
    std::string CountsSummary() const;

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
    void Draw(const DrawCommand& command);
    void DrawSprite(const DrawCommand& command);
    void DrawText(const DrawCommand& command);
    void Submit(SDL_Texture* texture, SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    bool ApplyClip(const DrawCommand& command);
    void EvictUnused();
    // Brings the kept back picture up to date with `list`; the number of its commands it shows.
    std::size_t KeepBackPicture(const RenderList& list);
    void StopKeeping(const char* reason);
    void Clear(Color color);
    static int OnEvent(void* self, SDL_Event* event);

    SDL_Renderer* m_renderer;
    std::unique_ptr<SdlFonts> m_fonts;
    std::map<const Sprite*, SpriteTexture> m_sprites;
    std::map<TextKey, TextTexture> m_texts;
    std::uint64_t m_frame = 0;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;

    RenderCounts m_lastFrame;
    RenderCounts m_totals;
    // What the draw before went to, to tell where a new batch starts.
    SDL_Texture* m_batchTexture = nullptr;
    std::array<float, 4> m_batchClip{};
    std::array<float, 4> m_drawClip{};

    // False where the renderer cannot draw into textures (or failed to once).
    bool m_canKeep = false;
    // The kept back picture: the first m_keptCommands.size() commands drawn over m_keptClear.
    SDL_Texture* m_kept = nullptr;
    int m_keptWidth = 0;
    int m_keptHeight = 0;
    Color m_keptClear;
    std::vector<DrawCommand> m_keptCommands;
    // Whether the kept picture is drawn upside down (see KeepBackPicture), and while drawing it,
    // the height it is mirrored in.
    bool m_keptMirrored = false;
    int m_mirrorHeight = 0;
    std::vector<DrawCommand> m_previous;
    // Set when the driver has thrown away what render targets held.
    std::atomic<bool> m_targetsLost = false;
};

}  // namespace tt
