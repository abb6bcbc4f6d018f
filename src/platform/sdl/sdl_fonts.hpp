#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace tt {

// The fonts the window draws with, found on the machine at run time: a text face (regular and
// bold) and the colour emoji face. TTF_Init must have run.
class SdlFonts {
public:
    // The colour emoji font is a bitmap font with one fixed strike; this size selects it.
    static constexpr int kEmojiStrikeSize = 109;

    // Null, with an error naming every path tried, when a text face or the emoji face is missing.
    static std::unique_ptr<SdlFonts> Find();
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // The text face at a pixel size (clamped to a sane range), opened on first use.
    TTF_Font* Text(int pixelSize, bool bold);
    TTF_Font* Emoji() const { return m_emoji; }

private:
    SdlFonts(std::string regularPath, std::string boldPath, TTF_Font* emoji);

    std::string m_regularPath;
    std::string m_boldPath;
    TTF_Font* m_emoji;
    std::map<std::pair<int, bool>, TTF_Font*> m_open;
};

}  // namespace tt
