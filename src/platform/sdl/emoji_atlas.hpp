#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_rect.h>

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace tt {

// Emoji pictures drawn ahead of time onto one sheet, with an index of where each one sits: what
// the web build draws emoji from in place of the colour emoji font, which alone would be 11 MB of
// download. Two files in one folder: kPictureFile (a PNG) and kIndexFile, one line per picture,
// "x y width height glyph" with the glyph in UTF-8.
class EmojiAtlas {
public:
    static constexpr const char* kPictureFile = "emoji.png";
    static constexpr const char* kIndexFile = "emoji.txt";

    // Null, with the reason logged, when a file is missing or malformed. SDL_image must be started.
    static std::unique_ptr<EmojiAtlas> Load(const std::filesystem::path& folder);
    // Draws `glyphs` with the emoji font into the two files, each picture scaled to `height`
    // pixels high. False with `error` set when a glyph is not in the font or a file cannot be
    // written.
    static bool Write(const std::filesystem::path& folder, const std::vector<std::string>& glyphs, TTF_Font* font,
                      int height, std::string& error);

    ~EmojiAtlas();
    EmojiAtlas(const EmojiAtlas&) = delete;
    EmojiAtlas& operator=(const EmojiAtlas&) = delete;

    // A new ARGB surface with the glyph's picture, for the caller to free; null when the glyph is
    // not on the sheet.
    SDL_Surface* Picture(const std::string& glyph) const;
    std::size_t size() const { return m_places.size(); }

private:
    EmojiAtlas(SDL_Surface* sheet, std::map<std::string, SDL_Rect> places);

    SDL_Surface* m_sheet;
    std::map<std::string, SDL_Rect> m_places;
};

}  // namespace tt
