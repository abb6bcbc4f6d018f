#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/sdl/emoji_atlas.hpp"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace tt {

// The fonts the window draws with, found on the machine at run time: a text face (regular and
// bold) and the colour emoji face, or where the build names one (TILETRAIL_EMOJI_ATLAS, the web
// build), a folder with an emoji atlas in place of the emoji face. TTF_Init must have run, and
// for the atlas IMG_Init.
class SdlFonts {
public:
    // The colour emoji font is a bitmap font with one fixed strike; this size selects it.
    static constexpr int kEmojiStrikeSize = 109;
    static constexpr const char* kEmojiFontPath = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

    // Null, with an error naming every path tried, when a text face or the emoji face (or atlas)
    // is missing.
    static std::unique_ptr<SdlFonts> Find();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The text face at a pixel size (clamped to a sane range), opened on first use.
    TTF_Font* Text(int pixelSize, bool bold);
    // A new surface with the glyph drawn in colour, for the caller to free; null (with TTF's or the
    // atlas's reason in `error`) when it cannot be drawn.
    SDL_Surface* DrawEmoji(const std::string& glyph, std::string& error) const;

private:
    SdlFonts(std::string regularPath, std::string boldPath, TTF_Font* emoji, std::unique_ptr<EmojiAtlas> atlas);

    std::string m_regularPath;
    std::string m_boldPath;
    TTF_Font* m_emoji;
    std::unique_ptr<EmojiAtlas> m_atlas;
    std::map<std::pair<int, bool>, TTF_Font*> m_open;
};

}  // namespace tt
