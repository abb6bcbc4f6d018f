#if TILETRAIL_HAS_WINDOW

// On the software renderer an upright picture is drawn from a kept copy stretched to its size, or
// filled when it is of one colour. Wherever it lies and however it is cut, frame after frame and
// when it moves, the window must show what SDL's own quads, stretched at every draw, show.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <vector>

#include "platform/render_list.hpp"
#include "platform/sdl/scaled_copies.hpp"
#include "platform/sdl/sdl_fonts.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_window.hpp"

namespace tt {
namespace {

DrawCommand PictureAt(SpritePtr sprite, float x, float y, float w, float h) {
    DrawCommand command;
    command.sprite = std::move(sprite);
    command.corners = {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
    return command;
}

SpritePtr Ball() {
    return MakeShapeSprite("ball", Sprite::Shape::Circle, {64, 64}, Color::Rgb(250, 250, 255), Color::Rgb(40, 90, 160), 4,
                           Color::Rgb(200, 210, 230));
}

// An opaque picture of rows of several colours, as the skies are.
SpritePtr Gradient() {
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "gradient";
    sprite->art = Sprite::Art::Pixels;
    sprite->size = {6, 10};
    for (std::uint32_t y = 0; y < 10; ++y)
        for (std::uint32_t x = 0; x < 6; ++x) sprite->pixels.push_back((40 + 20 * y) << 24 | (200 - 9 * x) << 16 | 120 << 8 | 255);
    return sprite;
}

struct CopyCase {
    const char* name;
    DrawCommand (*picture)();
};

void PrintTo(const CopyCase& c, std::ostream* out) { *out << c.name; }

const CopyCase kCases[] = {
    {"StretchedInTheWindow", [] { return PictureAt(Ball(), 100.5f, 200.25f, 177, 93); }},
    {"PastTheLeftEdge", [] { return PictureAt(Ball(), -40.5f, 300, 150, 150); }},
    {"PastTheEdgeUnderACuttingClip",
     [] {
         DrawCommand c = PictureAt(Ball(), -40.5f, 300.7f, 150, 150);
         c.clip = {10.5f, 320, 200, 60};
         return c;
     }},
    {"CutByAClipInTheWindow",
     [] {
         DrawCommand c = PictureAt(Ball(), 200.3f, 500.6f, 130, 97);
         c.clip = {220.5f, 520, 60, 40};
         return c;
     }},
    {"TintedAndTranslucent",
     [] {
         DrawCommand c = PictureAt(MakeEmojiSprite("face", "🍋"), 300.5f, 100.5f, 90, 90);
         c.color = Color{1, 0.5f, 0.5f, 0.6f};
         return c;
     }},
    {"OpaqueAndTinted",
     [] {
         DrawCommand c = PictureAt(Gradient(), 60.5f, 80.25f, 400, 310);
         c.color = Color{0.8f, 0.9f, 0.7f, 1};
         return c;
     }},
    {"OpaquePastTheEdges", [] { return PictureAt(Gradient(), -81, -40.5f, 700, 1100); }},
    {"Mirrored",
     [] {
         DrawCommand c = PictureAt(MakeEmojiSprite("face", "🐰"), 310.25f, 620.5f, 77, 80);
         c.flipX = true;
         return c;
     }},
    {"PlainShadeFarPastEveryEdge",
     [] {
         DrawCommand c = PictureAt(MakeShapeSprite("shade", Sprite::Shape::Rect, {4, 4}, Color::White()), -1870.5f, -1650.25f,
                                   4267, 4267);
         c.color = Color{0.1f, 0.1f, 0.2f, 0.6f};
         return c;
     }},
    {"PlainRectangleCut",
     [] {
         DrawCommand c = PictureAt(MakeShapeSprite("plain", Sprite::Shape::Rect, {8, 8}, Color::Rgb(200, 60, 40)), 40.5f,
                                   700.5f, 300, 123);
         c.clip = {100.25f, 690, 90, 80};
         return c;
     }},
};

class SdlScaledCopiesTest : public ::testing::TestWithParam<CopyCase> {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        window = SdlWindow::Open();
        ASSERT_TRUE(window) << "the window did not open (is SDL_VIDEODRIVER=offscreen set?)";
    }
    void TearDown() override {
        window.reset();
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
    std::unique_ptr<SdlWindow> window;
};

TEST_P(SdlScaledCopiesTest, ShowsWhatSdlStretchingEachDrawShows) {
    RenderList list;
    list.width = 540;
    list.height = 960;
    // Over a back of two pictures, so blending shows.
    list.commands = {PictureAt(MakeShapeSprite("sky", Sprite::Shape::Rect, {4, 4}, Color::Rgb(60, 140, 160)), 0, 0, 540, 480),
                     PictureAt(Ball(), 150.5f, 250.5f, 300, 500), GetParam().picture()};
    SdlRenderer& keeping = window->renderer();
    for (int frame = 0; frame < 6; ++frame) {
        // A new clear colour draws the whole window again, from the second frame on with the
        // copies; from the fifth the picture moves, so only its old and new places are drawn.
        if (frame < 4)
            list.clearColor = Color::Rgb(20, 120 + frame, 90);
        else
            for (Vec2& c : list.commands.back().corners) c = c + Vec2{3, 2.5f};
        keeping.Render(list);
        const FrameImage kept = keeping.ReadFrame();
        SdlRenderer sdlQuads(SDL_GetRenderer(window->window()), SdlFonts::Find(),
                             SdlRenderer::SoftwarePictures::StretchedEachDraw);
        sdlQuads.Render(list);
        const FrameImage drawn = sdlQuads.ReadFrame();
        ASSERT_EQ(kept.pixels.size(), drawn.pixels.size());
        std::size_t differing = 0;
        for (std::size_t i = 0; i < kept.pixels.size(); ++i) differing += kept.pixels[i] != drawn.pixels[i];
        EXPECT_EQ(differing, 0u) << "frame " << frame;
    }
}

// The copies never hold more than their budget: room is made from those not drawn this frame,
// and a size the budget cannot hold beside this frame's copies is left to SDL's own stretching.
TEST_F(SdlScaledCopiesTest, NeverHoldMoreThanTheirBudget) {
    SDL_Renderer* renderer = SDL_GetRenderer(window->window());
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, 16, 16);
    ASSERT_NE(picture, nullptr) << SDL_GetError();
    const std::size_t one = 100 * 100 * 4;
    ScaledCopies copies(renderer, 2 * one + one / 2);
    auto drawAll = [&](std::uint64_t frame, std::initializer_list<int> widths) {
        std::vector<SDL_Texture*> got;
        for (int width : widths) got.push_back(copies.Get(picture, width, 10000 / width, frame));
        EXPECT_LE(copies.bytes(), 2 * one + one / 2) << "frame " << frame;
        return got;
    };
    drawAll(1, {100, 50, 25});
    const std::vector<SDL_Texture*> second = drawAll(2, {100, 50, 25});
    EXPECT_NE(second[0], nullptr);
    EXPECT_NE(second[1], nullptr);
    EXPECT_EQ(second[2], nullptr) << "a third copy drawn in the same frame does not fit";
    drawAll(3, {25});
    EXPECT_NE(drawAll(4, {25})[0], nullptr) << "the copies not drawn this frame make room";
    copies.Forget(picture);
    SDL_DestroyTexture(picture);
}

INSTANTIATE_TEST_SUITE_P(Pictures, SdlScaledCopiesTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CopyCase>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace tt

#endif
