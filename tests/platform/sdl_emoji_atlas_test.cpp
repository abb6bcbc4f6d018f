/*
 * Checks the emoji sheet by a round trip: glyphs drawn with the colour emoji font are written to a
 * folder, loaded from it again and looked at pixel by pixel. The fixture starts the libraries,
 * opens the font and names a folder for the running test, which Write then fills and Load reads.
 * One test leaves the sheet aside and compares repeated drawings by the window's fonts. The last
 * one starts from a sheet that loads, then spoils its index or removes its picture and expects no
 * atlas.
 */
#if TILETRAIL_HAS_WINDOW

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/sdl/emoji_atlas.hpp"
#include "platform/sdl/sdl_fonts.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;

// The web build's emoji sheet, written from the colour emoji font as the build's tool does and
// read back as the page does.
class SdlEmojiAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        // IMG_Init returns the set of formats that are ready, not an error code, so the PNG bit
        // itself is tested.
        ASSERT_NE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG, 0) << IMG_GetError();
        m_font = TTF_OpenFont(SdlFonts::kEmojiFontPath, SdlFonts::kEmojiStrikeSize);
        ASSERT_NE(m_font, nullptr) << "the emoji font (fonts-noto-color-emoji): " << TTF_GetError();
        m_dir = fs::temp_directory_path() /
                ("tiletrail-atlas-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder is cleared but not created, so Write has to make it.
        fs::remove_all(m_dir);
    }
    void TearDown() override {
        // TearDown also runs after a failed SetUp, when the font may still be null. An open font
        // must be closed before TTF_Quit.
        if (m_font) TTF_CloseFont(m_font);
        fs::remove_all(m_dir);
        IMG_Quit();
        TTF_Quit();
        SDL_Quit();
    }

    void WriteIndex(const std::string& text) const { std::ofstream(m_dir / EmojiAtlas::kIndexFile) << text; }

    TTF_Font* m_font = nullptr;
    fs::path m_dir;
};

struct Look {
    int opaque = 0;
    int red = 0;
};

// Expects 32-bit pixels with alpha in the top byte, then red and green. For example 0xFFDC2828 has
// a = 255, r = 220 and g = 40, so it counts as opaque and as red.
Look LookAt(SDL_Surface* picture) {
    Look look;
    for (int y = 0; y < picture->h; ++y)
        for (int x = 0; x < picture->w; ++x) {
            // The pitch is in bytes and may include padding, so the row offset is added before the
            // cast to pixels.
            const auto pixel = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(picture->pixels) +
                                                                      y * picture->pitch)[x];
            const int a = pixel >> 24 & 0xFF, r = pixel >> 16 & 0xFF, g = pixel >> 8 & 0xFF;
            look.opaque += a > 200;
            look.red += a > 200 && r > 150 && g < 100;
        }
    return look;
}

TEST_F(SdlEmojiAtlasTest, EveryGlyphWrittenIsReadBackInColourAtItsHeight) {
    // An apple (red), a ZWJ sequence and one with a variation selector, and enough others for a
    // second row.
    const std::vector<std::string> glyphs = {"🍎", "🧑‍🌾", "❤️", "🌽", "🍒", "🥕", "🍇", "🥝", "🍆", "🫐", "💧", "🌻", "🍄"};
    std::string error;
    ASSERT_TRUE(EmojiAtlas::Write(m_dir, glyphs, m_font, 96, error)) << error;
    auto atlas = EmojiAtlas::Load(m_dir);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->size(), glyphs.size()) << "one place per glyph";

    for (const std::string& glyph : glyphs) {
        // The caller owns the returned surface and frees it.
        SDL_Surface* picture = atlas->Picture(glyph);
        ASSERT_NE(picture, nullptr) << glyph;
        EXPECT_EQ(picture->h, 96) << glyph;
        EXPECT_GT(LookAt(picture).opaque, 96 * 96 / 8) << glyph << " is drawn";
        SDL_FreeSurface(picture);
    }
    SDL_Surface* apple = atlas->Picture("🍎");
    EXPECT_GT(LookAt(apple).red, 96 * 96 / 8) << "the apple keeps its colour";
    SDL_FreeSurface(apple);
    EXPECT_EQ(atlas->Picture("🍌"), nullptr) << "a glyph not on the sheet";
}

// The window's fonts let go of each glyph once drawn; a glyph drawn again, after others, comes
// out as it did the first time.
TEST_F(SdlEmojiAtlasTest, TheWindowsFontsDrawAnEmojiAlikeEveryTime) {
    auto fonts = SdlFonts::Find();
    ASSERT_TRUE(fonts);
    std::string error;
    // Gives the pixels in one fixed format, row by row without padding, so two drawings compare
    // with ==. A failed drawing gives an empty list.
    auto draw = [&](const char* glyph) {
        SDL_Surface* drawn = fonts->DrawEmoji(glyph, error);
        EXPECT_NE(drawn, nullptr) << glyph << ": " << error;
        std::vector<std::uint32_t> pixels;
        if (!drawn) return pixels;
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_ARGB8888, 0);
        for (int y = 0; argb && y < argb->h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
            pixels.insert(pixels.end(), row, row + argb->w);
        }
        SDL_FreeSurface(argb);
        SDL_FreeSurface(drawn);
        return pixels;
    };
    const std::vector<std::uint32_t> first = draw("🥕");
    ASSERT_FALSE(first.empty());
    // Another glyph comes between the two carrots; that it differs also shows that the comparison
    // can tell pictures apart.
    EXPECT_NE(draw("🍎"), first);
    EXPECT_EQ(draw("🥕"), first);
}

TEST_F(SdlEmojiAtlasTest, AnIndexThatDoesNotFitTheSheetIsRefused) {
    std::string error;
    ASSERT_TRUE(EmojiAtlas::Write(m_dir, {"🍎"}, m_font, 64, error)) << error;
    ASSERT_NE(EmojiAtlas::Load(m_dir), nullptr);
    // Each line reads left, top, width, height, glyph, and each case spoils one of these.
    const struct {
        const char* index;
        const char* why;
    } cases[] = {
        {"0 0 2000 64 🍎\n", "wider than the sheet"},
        {"0 0 64 64\n", "no glyph"},
        {"0 -1 64 64 🍎\n", "above the sheet"},
        {"zero 0 64 64 🍎\n", "not a number"},
        {"0 0 0 64 🍎\n", "no width"},
    };
    for (const auto& c : cases) {
        WriteIndex(c.index);
        EXPECT_EQ(EmojiAtlas::Load(m_dir), nullptr) << c.why;
    }
    fs::remove(m_dir / EmojiAtlas::kPictureFile);
    // This index is well formed, so only the missing picture can cause the refusal.
    WriteIndex("0 0 64 64 🍎\n");
    EXPECT_EQ(EmojiAtlas::Load(m_dir), nullptr) << "no sheet";
}

}  // namespace
}  // namespace tt

#endif
