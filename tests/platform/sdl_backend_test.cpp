/*
 * Opens SDL windows, reads drawn frames back as pixels and feeds SDL events to a World.
 * SdlWindowTest wraps draw commands in a RenderList, renders it and returns the frame, and its
 * tests probe single pixels or the renderer's counts. The kept-picture and resize tests compare a
 * renderer that has already drawn frames with a new one given the same list. SdlBackendTest passes
 * hand-made events to HandleEvent, and its input tests step the world before they read Input. The
 * code is compiled only when TILETRAIL_HAS_WINDOW is set.
 */
#if TILETRAIL_HAS_WINDOW

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

#include "platform/game_object.hpp"
#include "platform/input/input.hpp"
#include "platform/log.hpp"
#include "platform/render/screen.hpp"
#include "platform/render_list.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/sdl/shape_rasterizer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

// Opaque red as frames store it: red in the highest byte, then green, blue and alpha in the
// lowest.
constexpr std::uint32_t kRed = 0xFF0000FF;
constexpr Color kBackground = Color::Rgb(20, 120, 90);

// The corners go clockwise on the screen from the top left, with y growing downwards. The order
// ties each corner of the picture to a point, so another order would turn or mirror it.
DrawCommand SpriteAt(SpritePtr sprite, float x, float y, float w, float h) {
    DrawCommand command;
    command.sprite = std::move(sprite);
    command.corners = {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
    return command;
}

SpritePtr RedSquare() { return MakeShapeSprite("red", Sprite::Shape::Rect, {64, 64}, Color::Rgb(255, 0, 0)); }

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("tiletrail_sdl_test_" + name);
}

class SdlWindowTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use window
    // without checking it for null.
    void SetUp() override {
        window = SdlWindow::Open();
        ASSERT_TRUE(window) << "the window did not open (is SDL_VIDEODRIVER=offscreen set?)";
    }
    // The window's renderer lives as long as the test, so a second Draw is compared with what the
    // first left behind. lastFrame() afterwards tells of the latest Draw.
    FrameImage Draw(std::vector<DrawCommand> commands) {
        RenderList list;
        list.width = 540;
        list.height = 960;
        list.clearColor = kBackground;
        list.commands = std::move(commands);
        window->renderer().Render(list);
        return window->renderer().ReadFrame();
    }
    const std::uint32_t background = PackRgba(kBackground);
    std::unique_ptr<SdlWindow> window;
};

TEST_F(SdlWindowTest, ShapeSpriteIsDrawnWhereItsCornersAre) {
    FrameImage frame = Draw({SpriteAt(RedSquare(), 100, 200, 80, 60)});
    ASSERT_EQ(frame.width, 540);
    ASSERT_EQ(frame.height, 960);
    // The sprite covers x from 100 to 180 and y from 200 to 260. The red probes lie at its middle
    // and two or three pixels inside two opposite corners; the next four lie five pixels outside
    // each side.
    EXPECT_EQ(frame.At(140, 230), kRed);
    EXPECT_EQ(frame.At(102, 202), kRed);
    EXPECT_EQ(frame.At(177, 257), kRed);
    EXPECT_EQ(frame.At(95, 230), background);
    EXPECT_EQ(frame.At(185, 230), background);
    EXPECT_EQ(frame.At(140, 195), background);
    EXPECT_EQ(frame.At(140, 265), background);
    EXPECT_EQ(frame.At(400, 800), background);
}

TEST_F(SdlWindowTest, ScreenshotIsAPngOfTheWholeFrame) {
    Draw({SpriteAt(RedSquare(), 100, 200, 80, 60)});
    std::filesystem::path file = TempFile("screenshot.png");
    // A picture left by an earlier run would let the load below succeed without a new one being
    // written.
    std::filesystem::remove(file);
    ASSERT_TRUE(window->renderer().SaveScreenshot(file));
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    EXPECT_EQ(loaded->w, 540);
    EXPECT_EQ(loaded->h, 960);
    // The loaded PNG may have another pixel layout; RGBA8888 puts red in the highest byte, as kRed
    // and PackRgba's background have it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA8888, 0);
    ASSERT_NE(rgba, nullptr);
    // The pitch is a row's length in bytes and a pixel takes 4, so pitch / 4 is the step from one
    // row to the next in pixels.
    auto pixel = [&](int x, int y) { return static_cast<const std::uint32_t*>(rgba->pixels)[y * rgba->pitch / 4 + x]; };
    EXPECT_EQ(pixel(140, 230), kRed);
    EXPECT_EQ(pixel(400, 800), background);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    std::filesystem::remove(file);
}

TEST_F(SdlWindowTest, ScreenshotIntoAMissingFolderFails) {
    Draw({});
    LogCapture log;
    // TempFile's prefix goes before the folder's name, so the path still ends in
    // no_such_dir/shot.png, which the log is searched for.
    EXPECT_FALSE(window->renderer().SaveScreenshot(TempFile("no_such_dir") / "shot.png"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no_such_dir/shot.png"));
}

// Fills crop the quad: which of four probe points (near the left, right, top and bottom edges of
// a 200 px square at 100,100, each a little clockwise of the middle so that none lies on the edge
// of a radial fill) show the sprite.
struct FillCase {
    const char* name;
    DrawCommand::FillMethod method;
    float amount;
    bool fromEnd;
    bool left, right, top, bottom;
};

// GoogleTest finds this by its name and argument type, and prints the case's name in failures
// instead of its raw bytes.
void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }

class SdlFillTest : public SdlWindowTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(SdlFillTest, ShowsTheFilledPartOnly) {
    const FillCase& c = GetParam();
    // The square spans 100 to 300 both ways. A horizontal fill of 0.3 from the left ends at x =
    // 160: the left probe at 110 is red, while the top and bottom ones at 205 and 195 are not.
    // From the right it starts at 240, which takes in the probe at 290.
    DrawCommand command = SpriteAt(RedSquare(), 100, 100, 200, 200);
    command.fillMethod = c.method;
    command.fillAmount = c.amount;
    command.fillFromEnd = c.fromEnd;
    FrameImage frame = Draw({command});
    // Comparing two booleans lets one line check both a shown and a hidden probe.
    EXPECT_EQ(frame.At(110, 195) == kRed, c.left) << "left";
    EXPECT_EQ(frame.At(290, 205) == kRed, c.right) << "right";
    EXPECT_EQ(frame.At(205, 110) == kRed, c.top) << "top";
    EXPECT_EQ(frame.At(195, 290) == kRed, c.bottom) << "bottom";
}

INSTANTIATE_TEST_SUITE_P(
    Fills, SdlFillTest,
    ::testing::Values(FillCase{"None", DrawCommand::FillMethod::None, 0.1f, false, true, true, true, true},
                      FillCase{"HorizontalFromLeft", DrawCommand::FillMethod::Horizontal, 0.3f, false, true, false,
                               false, false},
                      FillCase{"HorizontalFromRight", DrawCommand::FillMethod::Horizontal, 0.3f, true, false, true,
                               false, false},
                      FillCase{"VerticalFromBottom", DrawCommand::FillMethod::Vertical, 0.3f, false, false, false,
                               false, true},
                      FillCase{"VerticalFromTop", DrawCommand::FillMethod::Vertical, 0.3f, true, false, false, true,
                               false},
                      FillCase{"Empty", DrawCommand::FillMethod::Horizontal, 0, false, false, false, false, false},
                      // Clockwise from the top: a third reaches the right, two thirds the bottom.
                      FillCase{"RadialThird", DrawCommand::FillMethod::Radial360, 0.33f, false, false, true, true,
                               false},
                      FillCase{"RadialTwoThirds", DrawCommand::FillMethod::Radial360, 0.66f, false, false, true, true,
                               true},
                      FillCase{"RadialThirdAnticlockwise", DrawCommand::FillMethod::Radial360, 0.33f, true, true,
                               false, false, false},
                      FillCase{"RadialFull", DrawCommand::FillMethod::Radial360, 1, false, true, true, true, true}),
    [](const ::testing::TestParamInfo<FillCase>& param) { return std::string(param.param.name); });

TEST_F(SdlWindowTest, ClipRectangleCutsTheSprite) {
    DrawCommand command = SpriteAt(RedSquare(), 100, 100, 200, 200);
    // A clip is x, y, width and height: this one ends at x = 200, halfway across the sprite, so
    // 150 is shown and 250 is cut.
    command.clip = {100, 100, 100, 200};
    FrameImage frame = Draw({command});
    EXPECT_EQ(frame.At(150, 200), kRed);
    EXPECT_EQ(frame.At(250, 200), background);
    // An empty clip shows nothing (SDL would take it for no clip at all).
    command.clip = {100, 100, 0, 200};
    frame = Draw({command});
    EXPECT_EQ(frame.At(150, 200), background);
}

TEST_F(SdlWindowTest, RotatedQuadTurnsThePicture) {
    // A diamond: the corners of the square's bounding box stay background, its centre is red.
    DrawCommand command;
    command.sprite = RedSquare();
    // The picture's top left corner goes to the top of the diamond, an eighth of a turn clockwise.
    // A point is inside when its distances from (200, 200) along x and y add up to at most 100;
    // for (110, 110) they add up to 180.
    command.corners = {Vec2{200, 100}, Vec2{300, 200}, Vec2{200, 300}, Vec2{100, 200}};
    FrameImage frame = Draw({command});
    EXPECT_EQ(frame.At(200, 200), kRed);
    EXPECT_EQ(frame.At(110, 110), background);
    EXPECT_EQ(frame.At(290, 290), background);
}

// Counts pixels of a rectangle that differ from the background, and how many are coloured
// (not grey), to tell a colour emoji from a missing glyph box.
struct Ink {
    int changed = 0;
    int coloured = 0;
};
// The right and bottom limits are left out, so a quad at 100 that is 128 wide is counted with 100
// to 228.
Ink InkIn(const FrameImage& frame, int x0, int y0, int x1, int y1, std::uint32_t background) {
    Ink ink;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            std::uint32_t p = frame.At(x, y);
            if (p == background) continue;
            ++ink.changed;
            // The shifts undo the packing, and alpha is left out. A grey has nearly equal
            // channels; kRed gives 255, 0 and 0, a spread of 255, well over the 60 asked for.
            int r = p >> 24 & 0xFF, g = p >> 16 & 0xFF, b = p >> 8 & 0xFF;
            if (std::max({r, g, b}) - std::min({r, g, b}) > 60) ++ink.coloured;
        }
    return ink;
}

TEST_F(SdlWindowTest, EmojiSpriteDrawsAColourGlyphInsideItsQuad) {
    FrameImage frame = Draw({SpriteAt(MakeEmojiSprite("carrot", "🥕"), 100, 100, 128, 128)});
    Ink inside = InkIn(frame, 100, 100, 228, 228, background);
    // At least an eighth of the quad, 2048 of its 16384 pixels, must be coloured; an outline box
    // in one grey would give none.
    EXPECT_GT(inside.coloured, 128 * 128 / 8);
    // The strip to the right of the quad starts 12 pixels past its edge and must stay untouched,
    // so the glyph does not spill out.
    EXPECT_EQ(InkIn(frame, 240, 100, 400, 228, background).changed, 0);
}

TEST_F(SdlWindowTest, SpritesOfOneEmojiShareItsPictureWhileAnyOfThemLives) {
    SpritePtr face = MakeEmojiSprite("face", "🥕", {60, 60});
    // The extra pointer lets the test give up this sprite at a chosen moment, while face stays
    // alive to the end.
    auto half = std::make_shared<SpritePtr>(MakeEmojiSprite("half", "🥕", {40, 40}));
    const FrameImage alone = Draw({SpriteAt(face, 100, 100, 128, 128)});
    Draw({SpriteAt(face, 100, 100, 128, 128), SpriteAt(*half, 300, 100, 64, 64)});
    // The renderer had already made its own pictures and the carrot's in the Draw before, so
    // anything uploaded now could only come from the second sprite. Sizes 60 x 60 and 40 x 40 have
    // the same shape and can share.
    EXPECT_EQ(window->renderer().lastFrame().textureUploads, 0u) << "the half shows the face's picture";
    // The tall sprite has the carrot's glyph but is 40 x 80, not square; the apple is square but
    // has another glyph. Each therefore needs one upload.
    Draw({SpriteAt(MakeEmojiSprite("tall", "🥕", {40, 80}), 300, 100, 64, 128),
          SpriteAt(MakeEmojiSprite("apple", "🍎", {40, 40}), 300, 300, 64, 64)});
    EXPECT_EQ(window->renderer().lastFrame().textureUploads, 2u) << "another shape or glyph is a picture of its own";
    // The half goes first (its texture is released at the next sweep); the face still shows its carrot.
    half.reset();
    // The empty frames give the sweep time to come round with the half gone and the face not
    // drawn, when a shared texture could be dropped too early.
    for (int frame = 0; frame < 130; ++frame) Draw({});
    const FrameImage again = Draw({SpriteAt(face, 100, 100, 128, 128)});
    // The whole frame is compared, so a lost, swapped or differently scaled carrot would show.
    EXPECT_EQ(again.pixels, alone.pixels);
}

TEST_F(SdlWindowTest, TextIsDrawnInItsBoxByAlignment) {
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.text = "Play";
    text.fontSize = 40;
    text.color = Color::White();
    // The box is 500 pixels wide and the word far narrower, so left and right alignment put ink in
    // opposite ends: the first 120 pixels or the last 120.
    text.corners = {Vec2{20, 100}, Vec2{520, 100}, Vec2{520, 160}, Vec2{20, 160}};
    text.align = DrawCommand::Align::Left;
    FrameImage left = Draw({text});
    EXPECT_GT(InkIn(left, 20, 100, 140, 160, background).changed, 50);
    EXPECT_EQ(InkIn(left, 400, 100, 520, 160, background).changed, 0);
    text.align = DrawCommand::Align::Right;
    FrameImage right = Draw({text});
    EXPECT_EQ(InkIn(right, 20, 100, 140, 160, background).changed, 0);
    EXPECT_GT(InkIn(right, 400, 100, 520, 160, background).changed, 50);

    Vec2 size = window->renderer().MeasureText("Play", 40, false);
    Vec2 longer = window->renderer().MeasureText("Play sound", 40, false);
    // The line break must add a full line: twice the height of one line, give or take a pixel for
    // rounding.
    Vec2 twoLines = window->renderer().MeasureText("Play\nsound", 40, false);
    EXPECT_GT(size.x, 40);
    EXPECT_LT(size.x, 140);
    EXPECT_GT(longer.x, size.x);
    EXPECT_NEAR(twoLines.y, 2 * size.y, 1);
}

TEST_F(SdlWindowTest, CountsDrawsBatchesAndUploadsOfAFrame) {
    SpritePtr red = RedSquare();
    SpritePtr carrot = MakeEmojiSprite("carrot", "🥕");
    // Two draws on one texture make one batch; a different texture or clip starts the next.
    DrawCommand clipped = SpriteAt(red, 300, 100, 50, 50);
    // The same texture as the draw before it, so the clip alone is what starts a new batch.
    clipped.clip = {300, 100, 20, 50};
    Draw({SpriteAt(red, 0, 0, 50, 50), SpriteAt(red, 60, 0, 50, 50), SpriteAt(carrot, 120, 0, 50, 50),
          SpriteAt(red, 180, 0, 50, 50), clipped});
    const RenderCounts& first = window->renderer().lastFrame();
    // The five pictures drawn into the kept picture, then that laid down in the window.
    EXPECT_EQ(first.drawCalls, 6u);
    // The two reds together, the carrot, the red after it, the clipped red and the final laying
    // down. The red after the carrot cannot join the first two, because drawing it earlier would
    // change the order.
    EXPECT_EQ(first.batches, 5u);
    // The two sprites' pictures, and the kept, back and scratch pictures.
    EXPECT_EQ(first.textureUploads, 5u);
    EXPECT_EQ(first.keptCommands, 0u);
    // The clear, then each picture's rectangle with a pixel around it, within the window and its
    // clip (the corner square 51 x 51, the other three on the top edge 52 x 51, the clipped one
    // 20 x 50), then the whole picture laid down.
    EXPECT_EQ(first.pixels, 540u * 960u + 51u * 51u + 3u * 52u * 51u + 20u * 50u + 540u * 960u);
    // The totals add up over the renderer's life; after one frame they equal that frame's counts.
    EXPECT_EQ(window->renderer().totals().drawCalls, 6u);
}

TEST_F(SdlWindowTest, OnlyWhatChangedIsDrawnAgain) {
    SpritePtr red = RedSquare();
    std::vector<DrawCommand> frame{SpriteAt(red, 100, 200, 80, 60), SpriteAt(red, 300, 200, 80, 60),
                                   SpriteAt(red, 100, 600, 80, 60)};
    FrameImage drawn = Draw(frame);
    FrameImage same = Draw(frame);
    // Nothing changed: the kept picture laid down, no more.
    EXPECT_EQ(window->renderer().lastFrame().keptCommands, 3u);
    // The one call left is the laying down, which covers the window's 540 x 960 pixels whether or
    // not anything changed.
    EXPECT_EQ(window->renderer().lastFrame().drawCalls, 1u);
    EXPECT_EQ(window->renderer().lastFrame().textureUploads, 0u);
    EXPECT_EQ(window->renderer().lastFrame().pixels, 540u * 960u);
    EXPECT_EQ(drawn.pixels, same.pixels);

    // The middle square moves 10 pixels right: its old and new places, one region, are cleared
    // and drawn again (in the scratch picture, then copied over); the other two squares stay as
    // they were.
    for (Vec2& c : frame[1].corners) c.x += 10;
    FrameImage moved = Draw(frame);
    const RenderCounts& counts = window->renderer().lastFrame();
    EXPECT_EQ(counts.keptCommands, 2u);
    // The moved square, the copy out of the scratch picture and the laying down; the clear costs
    // pixels but is not counted as a draw call.
    EXPECT_EQ(counts.drawCalls, 3u);
    // The region from its old place to its new one (92 x 62) cleared, the square (82 x 62) drawn
    // and the region copied; then the picture laid down.
    EXPECT_EQ(counts.pixels, 92u * 62u + 82u * 62u + 92u * 62u + 540u * 960u);
    // Three kinds of place: 305 was covered only before the move, 385 only after it, and 140 lies
    // in a square that was not drawn again.
    EXPECT_EQ(moved.At(305, 230), background);
    EXPECT_EQ(moved.At(385, 230), kRed);
    EXPECT_EQ(moved.At(140, 230), kRed);
    EXPECT_EQ(window->renderer().framesDrawn(), 3u);
    EXPECT_NE(window->renderer().CountsSummary().find("Drew 3 frames"), std::string::npos);
}

// Frames in a row, each drawn by a renderer that keeps its picture and by a new one that draws
// every command: the two must show the same pixels.
struct KeptCase {
    const char* name;
    // Changes the frame before it is drawn again.
    void (*change)(std::vector<DrawCommand>& frame, Color& clear);
};

void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }

class SdlKeptPictureTest : public SdlWindowTest, public ::testing::WithParamInterface<KeptCase> {};

// A back of sprites, a text and clipped and filled pictures, with edges on pixel middles.
std::vector<DrawCommand> LayeredFrame() {
    // The cases further down pick commands by their place in this list: 0 is the sky, 1 to 12 are
    // six pairs of a round tile and a face, 13 the clipped square, 14 the radial one, 15 the text
    // and 16 the coin. Adding or moving a command here changes what those cases touch.
    SpritePtr red = RedSquare();
    SpritePtr round = MakeShapeSprite("round", Sprite::Shape::RoundedRect, {60, 66}, Color::Rgb(240, 230, 200),
                                      Color::Rgb(90, 60, 30), 3, Color::Rgb(150, 120, 80));
    std::vector<DrawCommand> frame{SpriteAt(MakeShapeSprite("sky", Sprite::Shape::Rect, {4, 4}, Color::Rgb(60, 140, 160)),
                                            -50, -53, 640, 1067)};
    // The tiles are 59 wide and 59 apart, so neighbours share an edge, at 123, 182 and so on. The
    // tops at 196.5 fall in the middle of a pixel, where a redrawn region is hardest to match
    // exactly.
    for (int i = 0; i < 6; ++i) {
        frame.push_back(SpriteAt(round, 64.0f + 59 * i, 196.5f, 59, 66));
        frame.push_back(SpriteAt(MakeEmojiSprite("face", "🍋"), 70.0f + 59 * i, 202.25f, 46, 46));
    }
    DrawCommand clipped = SpriteAt(red, 100, 400, 200, 200);
    // The clip reaches above and below the square, so it cuts only the sides, at 150.5 and 250.5.
    clipped.clip = {150.5f, 380, 100, 300};
    frame.push_back(clipped);
    DrawCommand radial = SpriteAt(red, 320, 400, 120, 120);
    radial.fillMethod = DrawCommand::FillMethod::Radial360;
    radial.fillAmount = 0.4f;
    // Half transparent, so a pixel drawn a second time without being cleared first would come out
    // in another colour.
    radial.color = Color{1, 1, 1, 0.5f};
    frame.push_back(radial);
    DrawCommand text;
    text.kind = DrawCommand::Kind::Text;
    text.text = "Level 40";
    text.fontSize = 36;
    text.corners = {Vec2{145, 12}, Vec2{395, 12}, Vec2{395, 62}, Vec2{145, 62}};
    frame.push_back(text);
    frame.push_back(SpriteAt(MakeEmojiSprite("coin", "🪙"), 421.5f, 18.5f, 38, 38));
    return frame;
}

TEST_P(SdlKeptPictureTest, ShowsWhatDrawingEveryCommandShows) {
    std::vector<DrawCommand> frame = LayeredFrame();
    Color clear = kBackground;
    // The frame and clear colour are taken by reference, so both renderers draw the list as it
    // stands at that step, changed or not.
    auto drawWith = [&](SdlRenderer& renderer) {
        RenderList list;
        list.width = 540;
        list.height = 960;
        list.clearColor = clear;
        list.commands = frame;
        renderer.Render(list);
        return renderer.ReadFrame();
    };
    SdlRenderer& keeping = window->renderer();
    // Long enough for the unchanged start to settle into the back picture before the change: it
    // is looked at every 30 frames, and the first frame, drawn whole, shares nothing with a frame
    // before.
    for (int step = 0; step < 70; ++step) {
        if (step == 66) GetParam().change(frame, clear);
        FrameImage kept = drawWith(keeping);
        if (step != 0 && step < 64) continue;
        // SDL_GetRenderer returns the renderer the window already has, so both draw to the same
        // target. The kept frame therefore has to be read before the fresh one is drawn.
        SdlRenderer fresh(SDL_GetRenderer(window->window()), SdlFonts::Find());
        FrameImage drawn = drawWith(fresh);
        ASSERT_EQ(kept.pixels.size(), drawn.pixels.size());
        std::size_t differing = 0;
        // Each comparison adds 0 or 1, so a failure tells how many pixels differ. The sizes are
        // matched first because one index runs through both frames.
        for (std::size_t i = 0; i < kept.pixels.size(); ++i) differing += kept.pixels[i] != drawn.pixels[i];
        EXPECT_EQ(differing, 0u) << "step " << step;
    }
    // Without this, a renderer that drew everything anew each frame would pass the pixel checks
    // and prove nothing about keeping.
    EXPECT_GT(keeping.totals().keptCommands, 0u);
}

// The functions capture nothing, which lets them be stored as plain function pointers; they work
// only through the frame and clear colour passed in.
INSTANTIATE_TEST_SUITE_P(
    Changes, SdlKeptPictureTest,
    ::testing::Values(KeptCase{"Nothing", [](std::vector<DrawCommand>&, Color&) {}},
                      KeptCase{"FrontPictureMoves",
                               [](std::vector<DrawCommand>& f, Color&) {
                                   // The coin's top goes from 18.5 to 22, from the middle of a
                                   // pixel to a pixel's edge, so its outline changes as well as
                                   // its place.
                                   for (Vec2& c : f.back().corners) c.y += 3.5f;
                               }},
                      KeptCase{"BackPictureFades", [](std::vector<DrawCommand>& f, Color&) { f[1].color.a = 0.5f; }},
                      KeptCase{"MiddlePictureLeaves",
                               [](std::vector<DrawCommand>& f, Color&) { f.erase(f.begin() + 5); }},
                      // Taken from low in the list to the top, where it lies over its neighbours.
                      KeptCase{"PictureComesToTheFront",
                               [](std::vector<DrawCommand>& f, Color&) {
                                   // A copy, not a reference: erasing moves the later commands
                                   // down, and f[1] would then be the next picture.
                                   const DrawCommand picture = f[1];
                                   f.erase(f.begin() + 1);
                                   f.push_back(picture);
                               }},
                      KeptCase{"TextChanges", [](std::vector<DrawCommand>& f, Color&) { f[f.size() - 2].text = "Level 41"; }},
                      KeptCase{"PictureAdded",
                               [](std::vector<DrawCommand>& f, Color&) {
                                   f.push_back(SpriteAt(RedSquare(), 200.5f, 700.5f, 50, 50));
                               }},
                      KeptCase{"ClearColourChanges",
                               [](std::vector<DrawCommand>& f, Color& clear) {
                                   // The sky reaches past all four sides of the window and would
                                   // hide the clear colour, so it goes too.
                                   f.erase(f.begin());
                                   clear = Color::Rgb(200, 40, 40);
                               }},
                      KeptCase{"EverythingGoes", [](std::vector<DrawCommand>& f, Color&) { f.clear(); }}),
    [](const ::testing::TestParamInfo<KeptCase>& param) { return std::string(param.param.name); });

// A resized window's pixels are new, even back at its old size; the next frame is shown whole, not
// only what changed since the frame before.
class SdlResizedTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // SDL reads this hint when a renderer is created, so it must be set before the window
        // opens.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
        window = SdlWindow::Open();
        ASSERT_TRUE(window) << "the window did not open (is SDL_VIDEODRIVER=offscreen set?)";
    }
    void TearDown() override {
        window.reset();
        // The hint holds for the whole process; left set, it would choose the driver for windows
        // opened by later tests.
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    }
    std::unique_ptr<SdlWindow> window;
};

TEST_P(SdlResizedTest, AWindowResizedBackShowsTheWholeFrame) {
    RenderList list;
    list.width = 540;
    list.height = 960;
    list.clearColor = kBackground;
    list.commands = LayeredFrame();
    SdlRenderer& keeping = window->renderer();
    // The repeated frames leave the renderer with a kept picture and nothing to redraw, the state
    // in which it could wrongly skip parts of a resized window.
    for (int i = 0; i < 3; ++i) {
        keeping.Render(list);
        SDL_RenderPresent(SDL_GetRenderer(window->window()));
    }
    // No frame is drawn at 720, so the sizes seen at two frames in a row are both 540 and
    // comparing them would not reveal the resize. Pumping after each call lets SDL handle the two
    // changes one by one.
    SDL_SetWindowSize(window->window(), 720, 960);
    SDL_PumpEvents();
    SDL_SetWindowSize(window->window(), 540, 960);
    SDL_PumpEvents();
    // Only the coin moves, so a renderer that trusted the window's old pixels would have reason to
    // show little more than this region.
    for (Vec2& c : list.commands.back().corners) c.y += 40;
    keeping.Render(list);
    const FrameImage kept = keeping.ReadFrame();
    SdlRenderer fresh(SDL_GetRenderer(window->window()), SdlFonts::Find());
    fresh.Render(list);
    const FrameImage drawn = fresh.ReadFrame();
    ASSERT_EQ(kept.pixels.size(), drawn.pixels.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < kept.pixels.size(); ++i) differing += kept.pixels[i] != drawn.pixels[i];
    EXPECT_EQ(differing, 0u);
}

// The two drivers handle a window's pixels differently, so the same steps run on both.
INSTANTIATE_TEST_SUITE_P(Renderers, SdlResizedTest, ::testing::Values("software", "opengl"));

// A component that records the application messages it gets.
class AppMessages : public Component {
public:
    std::vector<std::string> log;
    void OnApplicationPause(bool paused) override { log.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { log.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { log.push_back("quit"); }
};

class SdlBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = SdlBackend::Open(world);
        ASSERT_TRUE(backend);
        messages = &world.CreateObject("Listener").AddComponent<AppMessages>();
    }
    static SDL_Event WindowEvent(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = id;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union, and motion and button events keep x and y in different members, so
        // the position must be written to the one that fits the type.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        return e;
    }
    // Declared before the backend, which is opened on it: members are destroyed in reverse order,
    // so the backend goes first and its world outlives it.
    World world;
    std::unique_ptr<SdlBackend> backend;
    AppMessages* messages = nullptr;
};

TEST_F(SdlBackendTest, SetsTheScreenSizeFromTheWindow) {
    // Open was given no size in SetUp, so these are its defaults.
    EXPECT_EQ(Screen::width(), 540);
    EXPECT_EQ(Screen::height(), 960);
}

TEST(SdlBackendSizeTest, OpensAtTheAskedSizeAndAResizeReachesTheScreenAndTheFrame) {
    World world;
    auto backend = SdlBackend::Open(world, 450, 1050);
    ASSERT_TRUE(backend);
    EXPECT_EQ(Screen::width(), 450);
    EXPECT_EQ(Screen::height(), 1050);
    backend->Resize(720, 960);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 960);

    std::filesystem::path file = TempFile("resized.png");
    // Frames are counted from 1, so this asks for the first frame drawn after the resize, and
    // Run(1) is long enough to reach it.
    backend->RequestScreenshot(1, file);
    ASSERT_TRUE(backend->Run(1));
    SDL_Surface* shot = IMG_Load(file.string().c_str());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 720);
    EXPECT_EQ(shot->h, 960);
    SDL_FreeSurface(shot);
    std::filesystem::remove(file);
}

TEST_F(SdlBackendTest, WindowEventsBecomeApplicationMessagesOnce) {
    // Minimised and restored are each sent twice, yet the log must hold one pause and one resume.
    // HandleEvent returns true while the program should go on.
    for (auto id : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MINIMIZED,
                    SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED})
        EXPECT_TRUE(backend->HandleEvent(WindowEvent(id)));
    EXPECT_EQ(messages->log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // False tells the caller to stop: no component here takes the request over.
    EXPECT_FALSE(backend->HandleEvent(quit));
}

// Takes the window's close over, as a game that asks "Quit?" does.
class AsksFirst : public Component {
public:
    int asked = 0;
    bool OnQuitRequestedByUser() override {
        ++asked;
        // True means the game deals with the request itself, so HandleEvent reports that the
        // program goes on.
        return true;
    }
};

TEST_F(SdlBackendTest, ClosingTheWindowAsksTheGameFirst) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    auto& asker = world.CreateObject("Asker").AddComponent<AsksFirst>();
    EXPECT_TRUE(backend->HandleEvent(quit)) << "taken over: the program goes on";
    EXPECT_EQ(asker.asked, 1);
    asker.gameObject().SetActive(false);
    EXPECT_FALSE(backend->HandleEvent(quit)) << "an inactive game object is not asked";
    EXPECT_EQ(asker.asked, 1);
    SDL_Event terminating{};
    terminating.type = SDL_APP_TERMINATING;
    // Active again, so it would take over an ordinary quit; the false below comes from the kind of
    // event, not from the object being switched off.
    asker.gameObject().SetActive(true);
    EXPECT_FALSE(backend->HandleEvent(terminating)) << "the system ending the program is not a question";
}

TEST_F(SdlBackendTest, MouseAndTouchAreOnePointer) {
    backend->HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 300));
    world.Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::MousePosition().x, 100, 0.5f);
    // SDL counts y from the top and Input from the bottom, so 300 becomes 660.
    EXPECT_NEAR(Input::MousePosition().y, 960 - 300, 0.5f);
    backend->HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 100, 300));
    world.Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // SDL's mouse copy of a touch is dropped; the finger itself presses, and a second finger is
    // ignored while the first is down.
    SDL_Event copy = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    copy.button.which = SDL_TOUCH_MOUSEID;
    backend->HandleEvent(copy);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // Finger positions are shares of the window: 0.5 of 540 is x = 270, and 0.25 of 960 is 240
    // from the top, or 720 from the bottom.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    backend->HandleEvent(finger);
    SDL_Event other = finger;
    other.tfinger.fingerId = 8;
    // The second finger would put the pointer at x = 486; finding 270 below shows that it was
    // ignored.
    other.tfinger.x = 0.9f;
    backend->HandleEvent(other);
    world.Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_NEAR(Input::MousePosition().x, 270, 0.5f);
    EXPECT_NEAR(Input::MousePosition().y, 720, 0.5f);
    // Lifting the ignored finger must not release the button, which the first finger still holds.
    other.type = SDL_FINGERUP;
    backend->HandleEvent(other);
    world.Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButton(0));
    finger.type = SDL_FINGERUP;
    backend->HandleEvent(finger);
    world.Step(1.0f / 60);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST_F(SdlBackendTest, TheMouseWheelScrollsTheListUnderThePointer) {
    auto& canvas = world.CreateObject("Canvas", nullptr, true).AddComponent<Canvas>();
    GameObject& list = world.CreateObject("List", &canvas.transform(), true);
    // The list fills the canvas, so the pointer at the window's middle is over it.
    static_cast<RectTransform&>(list.transform()).StretchToParent();
    list.AddComponent<Image>().sprite = MakeShapeSprite("list", Sprite::Shape::Rect, {8, 8}, Color::White());
    auto& scroll = list.AddComponent<ScrollRect>();
    // With inertia the list could glide on after the wheel, and the exact positions below would
    // not hold.
    scroll.inertia = false;
    auto& content = static_cast<RectTransform&>(world.CreateObject("Content", &list.transform(), true).transform());
    // The content hangs from the list's top edge at full width. Its height of 10000 leaves far
    // more room than two turns of the wheel need, so no end stops the scroll.
    content.anchorMin = {0, 1};
    content.anchorMax = {1, 1};
    content.pivot = {0.5f, 1};
    content.sizeDelta = {0, 10000};
    scroll.content = &content;
    // A wheel event made here carries no position, so the pointer is put over the list first.
    backend->HandleEvent(Mouse(SDL_MOUSEMOTION, 270, 480));
    world.Step(1.0f / 60);

    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = -1;
    backend->HandleEvent(wheel);
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, scroll.scrollSensitivity) << "towards the player: further down";
    // A flipped wheel reports the other sign for the same turn.
    wheel.wheel.preciseY = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    backend->HandleEvent(wheel);
    world.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(content.anchoredPosition.y, 2 * scroll.scrollSensitivity);
}

TEST_F(SdlBackendTest, EscapeAndBackKeyReachInput) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    // Android's back button arrives as this key and is read as Escape.
    key.key.keysym.sym = SDLK_AC_BACK;
    backend->HandleEvent(key);
    world.Step(1.0f / 60);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(SdlBackendTest, RunStepsFramesSavesTheScreenshotAndQuits) {
    std::filesystem::path file = TempFile("run.png");
    std::filesystem::remove(file);
    // A frame in the middle of the run: the picture is saved on the way, and the third frame is
    // still drawn after it.
    backend->RequestScreenshot(2, file);
    LogCapture log;
    EXPECT_TRUE(backend->Run(3));
    EXPECT_TRUE(log.Contains("Drew 3 frames; a frame: ")) << "the run's drawing costs are logged";
    EXPECT_EQ(world.time().frameCount, 3);
    EXPECT_TRUE(std::filesystem::exists(file));
    // The run sends a single quit, and no pause or focus message comes with it.
    EXPECT_EQ(messages->log, std::vector<std::string>{"quit"});
    std::filesystem::remove(file);
}

TEST_F(SdlBackendTest, ScreenshotOfAFrameNeverReachedFailsTheRun) {
    std::filesystem::path file = TempFile("never.png");
    // The run ends after 2 frames, so frame 5 never comes. Run then returns false and the log
    // names the frame, so a script waiting for the picture learns that there is none.
    backend->RequestScreenshot(5, file);
    LogCapture log;
    EXPECT_FALSE(backend->Run(2));
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(log.Contains("frame 5"));
}

}  // namespace
}  // namespace tt

#endif
