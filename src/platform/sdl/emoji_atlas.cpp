/*
 * Packs pictures of glyphs onto one sheet and hands them out again one by one. Write draws each
 * glyph with a font, scales it to a common height, lays the results out in rows and saves a PNG
 * with a text index. Load reads both files back and checks every index line against the sheet's
 * size, so Picture can copy a rectangle without checking it again. The atlas owns the sheet
 * surface from construction until it is destroyed.
 */
#include "platform/sdl/emoji_atlas.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/log.hpp"

namespace tt {
namespace {

// Pictures are laid left to right in rows on a sheet this wide.
constexpr int kSheetWidth = 1024;
// The index is read only up to this size: a few hundred lines are expected.
constexpr std::uintmax_t kLongestIndex = 1 << 20;

// One channel of a premultiplied ARGB pixel.
std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFF; }

// The glyph scaled to `height` rows by averaging the source pixels each target pixel covers
// (premultiplied, so transparent edges do not darken), as ARGB8888.
SDL_Surface* ScaledTo(SDL_Surface* glyph, int height) {
    // A known 32-bit layout lets the loops below read each pixel as one integer.
    SDL_Surface* source = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!source) return nullptr;
    // Keeps the proportions, rounded to the nearest pixel: a glyph 109 wide and 128 high scaled to
    // 64 rows gives (6976 + 64) / 128 = 55. A very narrow glyph still gets one column.
    const int width = std::max(1, (source->w * height + source->h / 2) / source->h);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) {
        SDL_FreeSurface(source);
        return nullptr;
    }
    for (int y = 0; y < height; ++y) {
        // The source rows under this target row: 5 rows scaled to 2 are split into 0..1 and 2..4,
        // with none skipped or counted twice. When enlarging, the max keeps the span at one row,
        // so source rows repeat instead of leaving an empty span to divide by.
        const int y0 = y * source->h / height, y1 = std::max(y0 + 1, (y + 1) * source->h / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * source->w / width, x1 = std::max(x0 + 1, (x + 1) * source->w / width);
            double a = 0, r = 0, g = 0, b = 0;
            for (int sy = y0; sy < y1; ++sy) {
                const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source->pixels) +
                                                                         sy * source->pitch);
                for (int sx = x0; sx < x1; ++sx) {
                    const std::uint32_t p = row[sx];
                    const double alpha = Channel(p, 24) / 255.0;
                    // Colour is weighted by alpha, so a clear pixel adds nothing to it, whatever
                    // colour it holds.
                    a += alpha;
                    r += Channel(p, 16) * alpha;
                    g += Channel(p, 8) * alpha;
                    b += Channel(p, 0) * alpha;
                }
            }
            const double count = static_cast<double>((y1 - y0) * (x1 - x0));
            std::uint32_t pixel = 0;
            // A wholly clear block stays 0, which also avoids dividing by a zero alpha sum.
            if (a > 0) {
                auto byte = [](double v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5, 0.0, 255.0)); };
                // Alpha is averaged over all the pixels, colour over the alpha sum, which takes
                // the weighting out again. One opaque white and one clear black pixel give alpha
                // 128 and red 255: half transparent, still pure white.
                pixel = byte(a / count * 255) << 24 | byte(r / a) << 16 | byte(g / a) << 8 | byte(b / a);
            }
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(out->pixels) + y * out->pitch);
            row[x] = pixel;
        }
    }
    SDL_FreeSurface(source);
    return out;
}

}  // namespace

std::unique_ptr<EmojiAtlas> EmojiAtlas::Load(const std::filesystem::path& folder) {
    const std::filesystem::path indexFile = folder / kIndexFile, pictureFile = folder / kPictureFile;
    std::error_code ec;
    // On an error file_size returns the largest value of its type, so an unreadable size is
    // refused as too large.
    if (!std::filesystem::is_regular_file(indexFile, ec) || std::filesystem::file_size(indexFile, ec) > kLongestIndex) {
        Log::Error("Emoji atlas: ", indexFile.string(), " is missing or too large");
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(pictureFile.string().c_str());
    if (!loaded) {
        Log::Error("Emoji atlas: cannot read ", pictureFile.string(), ": ", IMG_GetError());
        return nullptr;
    }
    // Brought to the format Picture creates its surfaces in, so its copies need no conversion.
    SDL_Surface* sheet = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!sheet) {
        Log::Error("Emoji atlas: cannot convert ", pictureFile.string(), ": ", SDL_GetError());
        return nullptr;
    }
    std::map<std::string, SDL_Rect> places;
    std::ifstream in(indexFile);
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        std::istringstream fields(line);
        SDL_Rect place{};
        std::string glyph;
        // Reading stops at white space, so a glyph cannot contain any, and a blank line counts as
        // malformed.
        const bool read = static_cast<bool>(fields >> place.x >> place.y >> place.w >> place.h >> glyph);
        const bool inside = place.x >= 0 && place.y >= 0 && place.w > 0 && place.h > 0 &&
                            place.x + place.w <= sheet->w && place.y + place.h <= sheet->h;
        if (!read || !inside) {
            // One bad line refuses the whole atlas; the sheet has no owner yet, so it is freed
            // here.
            Log::Error("Emoji atlas: ", indexFile.string(), " line ", lineNumber, " is not \"x y width height glyph\" on the sheet");
            SDL_FreeSurface(sheet);
            return nullptr;
        }
        // A glyph listed twice keeps its last place.
        places[glyph] = place;
    }
    // The constructor is private, which rules out make_unique. The atlas owns the sheet from here
    // on.
    return std::unique_ptr<EmojiAtlas>(new EmojiAtlas(sheet, std::move(places)));
}

bool EmojiAtlas::Write(const std::filesystem::path& folder, const std::vector<std::string>& glyphs, TTF_Font* font,
                       int height, std::string& error) {
    std::vector<SDL_Surface*> pictures;
    auto freeAll = [&] {
        for (SDL_Surface* picture : pictures) SDL_FreeSurface(picture);
    };
    for (const std::string& glyph : glyphs) {
        // Each drawn surface is freed once scaled; the scaled ones are kept until they are on the
        // sheet, and freeAll releases them on each way out.
        SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, glyph.c_str(), {255, 255, 255, 255});
        SDL_Surface* scaled = drawn ? ScaledTo(drawn, height) : nullptr;
        if (drawn) SDL_FreeSurface(drawn);
        if (!scaled) {
            error = "cannot draw " + glyph + ": " + TTF_GetError();
            freeAll();
            return false;
        }
        pictures.push_back(scaled);
    }
    // Rows of pictures, each row `height` high.
    std::vector<SDL_Rect> places;
    int x = 0, y = 0;
    for (SDL_Surface* picture : pictures) {
        // Starts a new row when the picture would pass the right edge: with pictures 68 wide, 15
        // take 1020 pixels and the sixteenth goes to the next row.
        if (x + picture->w > kSheetWidth) {
            x = 0;
            y += height;
        }
        places.push_back({x, y, picture->w, picture->h});
        x += picture->w;
    }
    // y is the top of the last row, so that row's height is added.
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kSheetWidth, std::max(1, y + height), 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        error = std::string("cannot make the sheet: ") + SDL_GetError();
        freeAll();
        return false;
    }
    SDL_FillRect(sheet, nullptr, 0);
    std::ostringstream index;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // Copies the pixels as they are. Blending onto the clear sheet would multiply colour by
        // alpha and darken soft edges.
        SDL_SetSurfaceBlendMode(pictures[i], SDL_BLENDMODE_NONE);
        // SDL writes the rectangle it really filled back into places[i], so the index line is made
        // after the copy.
        SDL_BlitSurface(pictures[i], nullptr, sheet, &places[i]);
        index << places[i].x << ' ' << places[i].y << ' ' << places[i].w << ' ' << places[i].h << ' ' << glyphs[i] << '\n';
    }
    freeAll();
    std::error_code ec;
    // The result is not looked at: without the folder, saving the picture fails below and is
    // reported there.
    std::filesystem::create_directories(folder, ec);
    const bool saved = IMG_SavePNG(sheet, (folder / kPictureFile).string().c_str()) == 0;
    SDL_FreeSurface(sheet);
    if (!saved) {
        error = "cannot write " + (folder / kPictureFile).string() + ": " + IMG_GetError();
        return false;
    }
    // Written after the picture is saved, and in binary so that line ends are the same on every
    // platform.
    std::ofstream out(folder / kIndexFile, std::ios::binary | std::ios::trunc);
    out << index.str();
    // Flushing brings out write errors still held in the buffer before success is reported.
    if (!out.flush()) {
        error = "cannot write " + (folder / kIndexFile).string();
        return false;
    }
    return true;
}

EmojiAtlas::EmojiAtlas(SDL_Surface* sheet, std::map<std::string, SDL_Rect> places)
    : m_sheet(sheet), m_places(std::move(places)) {}

EmojiAtlas::~EmojiAtlas() { SDL_FreeSurface(m_sheet); }

SDL_Surface* EmojiAtlas::Picture(const std::string& glyph) const {
    const auto it = m_places.find(glyph);
    if (it == m_places.end()) return nullptr;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, it->second.w, it->second.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) return nullptr;
    // Copies alpha and colour unchanged onto the new surface. This sets the mode on the shared
    // sheet, even though the method is const.
    SDL_SetSurfaceBlendMode(m_sheet, SDL_BLENDMODE_NONE);
    SDL_Rect from = it->second;
    SDL_BlitSurface(m_sheet, &from, picture, nullptr);
    return picture;
}

}  // namespace tt
