// Draws every emoji the game's code names into the web build's emoji atlas (see
// platform/sdl/emoji_atlas.hpp), so that the page ships a sheet of pictures instead of the font.
//
// An emoji is a string literal in the sources made only of characters past ASCII whose first
// character the colour emoji font has: the way the game writes the glyph of an emoji sprite.
//
// Usage: emoji_atlas --out FOLDER --sources SRC_FOLDER [--height PIXELS]
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <CLI/CLI.hpp>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/emoji_atlas.hpp"
#include "platform/sdl/sdl_fonts.hpp"

namespace {

// The first code point of a UTF-8 text (0 when it is not well formed).
std::uint32_t FirstCodePoint(const std::string& text) {
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(0);
    int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || text.size() < static_cast<std::size_t>(length)) return 0;
    std::uint32_t point = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) point = point << 6 | (byte(static_cast<std::size_t>(i)) & 0x3F);
    return point;
}

std::set<std::string> GlyphsIn(const std::filesystem::path& sources, TTF_Font* font) {
    static const std::regex literal("\"([^\"\\\\\\n]+)\"");
    std::set<std::string> glyphs;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".hpp")) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
            const std::string glyph = (*it)[1];
            bool pastAscii = true;
            for (char c : glyph) pastAscii = pastAscii && static_cast<unsigned char>(c) >= 0x80;
            if (pastAscii && TTF_GlyphIsProvided32(font, FirstCodePoint(glyph))) glyphs.insert(glyph);
        }
    }
    return glyphs;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Draws the emoji the game names into the web build's emoji atlas"};
    std::string out, sources;
    int height = 96;
    app.add_option("--out", out, "The folder for the atlas files")->required();
    app.add_option("--sources", sources, "The game's source folder")->required()->check(CLI::ExistingDirectory);
    app.add_option("--height", height, "The height of each picture in pixels")->check(CLI::Range(16, 160));
    CLI11_PARSE(app, argc, argv);

    if (SDL_Init(0) != 0 || TTF_Init() != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
        std::cerr << "emoji_atlas: cannot start SDL: " << SDL_GetError() << "\n";
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(tt::SdlFonts::kEmojiFontPath, tt::SdlFonts::kEmojiStrikeSize);
    if (!font) {
        std::cerr << "emoji_atlas: cannot open " << tt::SdlFonts::kEmojiFontPath << ": " << TTF_GetError()
                  << " (install fonts-noto-color-emoji)\n";
        return 1;
    }
    const std::set<std::string> found = GlyphsIn(sources, font);
    const std::vector<std::string> glyphs(found.begin(), found.end());
    std::string error;
    const bool written = tt::EmojiAtlas::Write(out, glyphs, font, height, error);
    TTF_CloseFont(font);
    if (!written) {
        std::cerr << "emoji_atlas: " << error << "\n";
        return 1;
    }
    std::cout << "emoji_atlas: " << glyphs.size() << " emoji in " << out << "\n";
    return 0;
}
