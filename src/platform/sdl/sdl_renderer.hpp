#pragma once

#include <array>
#include <atomic>
#include <compare>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_render.h>

#include "platform/render_list.hpp"
#include "platform/sdl/scaled_copies.hpp"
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
    // Commands shown from the kept picture instead of being drawn again.
    std::uint64_t keptCommands = 0;
    // Pixels painted: each draw's rectangle within its clip, the changed regions cleared and
    // copied, and the kept picture laid down over the window.
    std::uint64_t pixels = 0;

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
// The frame is kept in a texture the window's size and laid down whole; on the software renderer
// the window keeps it itself. Each frame only the regions where it differs from the frame before
// are drawn again: a command that appeared, went, moved or changed marks its old and new
// rectangles, and every command that touches a marked region is drawn again there. A region starts
// from the back picture, the start of the frame that has stayed the same a while (the sky, the
// tray, a board at rest) drawn once into a texture of its own, so only the commands after it are
// drawn again. So a board at rest costs one copy (none on the software renderer), and a flying
// tile the few commands around its path. The pixels are the ones drawing every command would give
// (a channel may round one step apart where texture coordinates are interpolated).
class SdlRenderer : public IRenderer {
public:
    // How the software renderer draws an upright picture: from kept stretched copies, or as
    // SDL's own quads, stretched at every draw (what the copies must look like).
    enum class SoftwarePictures { KeptCopies, StretchedEachDraw };

    // `renderer` belongs to the caller and must outlive this.
    SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<SdlFonts> fonts,
                SoftwarePictures pictures = SoftwarePictures::KeptCopies);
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
    // An emoji picture by glyph and the sprite's width over height, which alone shape it.
    using EmojiKey = std::pair<std::string, float>;
    struct SpriteTexture {
        std::weak_ptr<const Sprite> recipe;
        SDL_Texture* texture = nullptr;  // null when the recipe could not be drawn
        // On the software renderer: a texture whose pixels its stretched copies are read from,
        // and their colour when every one is the same opaque colour, and whether all are opaque.
        bool readable = false;
        std::optional<SDL_Color> plain;
        bool opaque = false;
        // An emoji's texture belongs to every sprite of that glyph and shape (see EmojiTextureFor).
        std::optional<EmojiKey> emoji;
    };
    struct SharedEmoji {
        SpriteTexture texture;
        int users = 0;
    };
    // A command the software renderer draws as one whole-pixel copy of a picture already at its
    // drawn size, or as a fill of one colour: the pixels SDL gives for its quad (see ScaledCopies).
    struct SoftwareCopy {
        SDL_FRect rect;
        SDL_Texture* texture = nullptr;
        std::optional<SDL_Color> fill;
        // Opaque under an opaque tint: copied, as blending it would paint the same.
        bool opaque = false;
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

    SpriteTexture& SpriteTextureFor(const SpritePtr& sprite);
    SpriteTexture MakeSpriteTexture(const Sprite& sprite);
    SpriteTexture MakeEmojiTexture(const Sprite& sprite);
    // The texture of the sprite's emoji, made for the first sprite that shows it (a tile's face and
    // its half are the same picture) and kept until the last of them goes.
    SpriteTexture EmojiTextureFor(const Sprite& sprite);
    static EmojiKey EmojiKeyOf(const Sprite& sprite);
    // On the software renderer, `texture` remade from `pixels` (taken) so that its stretched
    // copies can be made; elsewhere as it is.
    SpriteTexture Keep(SDL_Texture* texture, SDL_Surface* pixels);
    void Release(SpriteTexture& entry);
    std::optional<SoftwareCopy> CopyFor(const DrawCommand& command);
    void DrawCopy(const SoftwareCopy& copy, Color color);
    // Whether the software renderer copies the text's line 1:1.
    bool CopiesTextWhole(const DrawCommand& command);
    const TextTexture* TextTextureFor(const DrawCommand& command, float boxWidth);
    void Draw(const DrawCommand& command);
    // Clears the window and draws every command into it, keeping nothing.
    void DrawEveryCommand(const RenderList& list);
    // Where a text's line is laid in its box: the picture's top-left, top-right, bottom-right,
    // bottom-left in window pixels.
    static std::array<Vec2, 4> TextCorners(const DrawCommand& command, const TextTexture& text);
    void DrawSprite(const DrawCommand& command);
    void DrawText(const DrawCommand& command);
    void Submit(SDL_Texture* texture, SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
    bool ApplyClip(const DrawCommand& command);
    void EvictUnused();
    // A window-pixel rectangle (x, y, w, h), whole pixels.
    using Region = std::array<int, 4>;
    // Brings the kept picture up to date with `list`; false when it cannot be kept.
    bool UpdateKeptPicture(const RenderList& list);
    // Draws into the back picture the start of the frame that has stayed the same a while
    // (`same`: the commands at the start this frame shares with the one before).
    bool ExtendBackPicture(const RenderList& list, std::size_t same);
    // Draws the changed regions again into the kept picture.
    bool RedrawChanged(const RenderList& list);
    // Draws `regions` again into `target` (null: the window): each starts as `base` has it (null:
    // the clear colour), then the commands [first, last) that touch it are drawn; `drawn`, when
    // given, marks them.
    bool RedrawRegions(const std::vector<Region>& regions, const RenderList& list, std::size_t first, std::size_t last,
                       SDL_Texture* base, SDL_Texture* target, std::vector<bool>* drawn);
    // Whether a command drawn under a clip paints inside it exactly what it paints unclipped. The
    // software renderer draws an upright picture as a scaled copy, which a clip shifts by a
    // fraction of a texel; a picture of one colour all over (a plain rectangle) and a 1:1 copy
    // (a kept stretched copy, a text line) come out the same. The others are drawn whole into the
    // scratch picture, of which only the region is kept.
    bool DrawsExactlyClipped(const DrawCommand& command);
    // Where `command` can paint in a width x height window, in whole pixels (its rectangle within
    // its clip), or empty.
    Region PaintedRegion(const DrawCommand& command, int width, int height);
    // The regions where the frame before and `commands` differ, merged into a few.
    void MarkChanges(const std::vector<DrawCommand>& commands);
    // Adds `region` to `regions`, merged with those it meets, and all into one beyond a few.
    static void Mark(std::vector<Region>& regions, const Region& region);
    void StopKeeping(const char* reason);
    void Clear(Color color);
    static int OnEvent(void* self, SDL_Event* event);

    SDL_Renderer* m_renderer;
    std::unique_ptr<SdlFonts> m_fonts;
    // On SDL's software renderer, which draws on the CPU, upright pictures are drawn from kept
    // stretched copies (unless asked for SDL's own quads).
    bool m_software = false;
    ScaledCopies m_scaled;
    std::map<const Sprite*, SpriteTexture> m_sprites;
    std::map<EmojiKey, SharedEmoji> m_emoji;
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
    // The kept picture: m_previous drawn over m_keptClear, and where each of its commands painted.
    // Null on the software renderer, whose window keeps its pixels from one present to the next:
    // there the window is the kept picture, and only the changed regions are copied into it.
    bool m_windowKeeps = false;
    SDL_Texture* m_kept = nullptr;
    SDL_Texture* m_scratch = nullptr;
    // The back picture: the first m_backCount commands of the frame drawn over the clear colour,
    // where a changed region starts from. And the start of the frame that stayed the same over
    // the frames since the last look (see ExtendBackPicture).
    SDL_Texture* m_back = nullptr;
    std::size_t m_backCount = 0;
    std::size_t m_settledLength = static_cast<std::size_t>(-1);
    int m_settlingFrames = 0;
    // How far the back picture is being drawn, a few commands a frame.
    std::size_t m_backGoal = 0;
    int m_keptWidth = 0;
    int m_keptHeight = 0;
    Color m_keptClear;
    std::vector<DrawCommand> m_previous;
    std::vector<Region> m_previousRegions;
    std::vector<Region> m_regions;
    // Which commands of the frame before and of this one both share, in order (see CommonOrder).
    std::vector<bool> m_keptBefore;
    std::vector<bool> m_keptAfter;
    // This frame's changed regions, and the region being drawn again (w < 0: none).
    std::vector<Region> m_changed;
    std::array<float, 4> m_redrawRegion{0, 0, -1, -1};
    // Whether the kept picture is drawn upside down (see UpdateKeptPicture), and while drawing it,
    // the height it is mirrored in.
    bool m_keptMirrored = false;
    int m_mirrorHeight = 0;
    // Set when the driver has thrown away what render targets held, or SDL what the window showed.
    std::atomic<bool> m_targetsLost = false;
    Uint32 m_windowId = 0;
};

}  // namespace tt
