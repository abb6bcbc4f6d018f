#include "platform/sdl/sdl_fonts.hpp"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "platform/log.hpp"

namespace tt {
namespace {

constexpr const char* kRegularFaces[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
constexpr const char* kBoldFaces[] = {
    "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// Earlier paths win, so the order of a list is its order of preference. The error_code overload
// makes a path that cannot be examined count as absent instead of throwing; an empty string means
// none was found.
template <std::size_t N>
std::string FirstExisting(const char* const (&paths)[N]) {
    for (const char* path : paths) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) return path;
    }
    return {};
}

template <std::size_t N>
std::string Listed(const char* const (&paths)[N]) {
    std::string out;
    for (const char* path : paths) out += std::string(out.empty() ? "" : ", ") + path;
    return out;
}

}  // namespace

std::unique_ptr<SdlFonts> SdlFonts::Find() {
    std::string regular = FirstExisting(kRegularFaces);
    std::string bold = FirstExisting(kBoldFaces);
    if (regular.empty()) {
        Log::Error("No text font found; tried ", Listed(kRegularFaces),
                   " (install fonts-noto-core or fonts-dejavu-core)");
        return nullptr;
    }
    // A missing bold face is no reason to stop: bold text is then drawn regular.
    if (bold.empty()) {
        Log::Warning("No bold text font found; tried ", Listed(kBoldFaces), "; bold text uses ", regular);
        bold = regular;
    }
#ifdef TILETRAIL_EMOJI_ATLAS
    auto atlas = EmojiAtlas::Load(TILETRAIL_EMOJI_ATLAS);
    if (!atlas) return nullptr;
    return std::unique_ptr<SdlFonts>(new SdlFonts(std::move(regular), std::move(bold), nullptr, std::move(atlas)));
#else
    TTF_Font* emoji = TTF_OpenFont(kEmojiFontPath, kEmojiStrikeSize);
    if (!emoji) {
        Log::Error("Cannot open the colour emoji font ", kEmojiFontPath, ": ", TTF_GetError(),
                   " (install fonts-noto-color-emoji)");
        return nullptr;
    }
    return std::unique_ptr<SdlFonts>(new SdlFonts(std::move(regular), std::move(bold), emoji, nullptr));
#endif
}

SdlFonts::SdlFonts(std::string regularPath, std::string boldPath, TTF_Font* emoji, std::unique_ptr<EmojiAtlas> atlas)
    : m_regularPath(std::move(regularPath)), m_boldPath(std::move(boldPath)), m_emoji(emoji), m_atlas(std::move(atlas)) {}

SdlFonts::~SdlFonts() {
    for (auto& [key, font] : m_open)
        if (font) TTF_CloseFont(font);
    if (m_emoji) TTF_CloseFont(m_emoji);
}

SDL_Surface* SdlFonts::DrawEmoji(const std::string& glyph, std::string& error) const {
    if (m_atlas) {
        SDL_Surface* picture = m_atlas->Picture(glyph);
        if (!picture) error = "not in the emoji atlas";
        return picture;
    }
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(m_emoji, glyph.c_str(), {255, 255, 255, 255});
    if (!drawn) error = TTF_GetError();
    // SDL_ttf keeps every glyph it has drawn, in colour at the strike's full size (64 KB each):
    // the renderer keeps its own picture of each emoji, so the font's copies would only sit there.
    // Setting the size again (the same strike) empties that cache.
    TTF_SetFontSize(m_emoji, kEmojiStrikeSize);
    return drawn;
}

TTF_Font* SdlFonts::Text(int pixelSize, bool bold) {
    // Clamping comes before the key is made, so sizes 2 and 4 share one entry.
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = m_open.find(key); it != m_open.end()) return it->second;
    const std::string& path = bold ? m_boldPath : m_regularPath;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    // A failure is kept too, so it is reported once rather than every frame.
    if (!font) Log::Error("Cannot open font ", path, " at ", pixelSize, " px: ", TTF_GetError());
    m_open.emplace(key, font);
    return font;
}

}  // namespace tt
