/*
 * Plays the demo scene without a window: it builds the scene, sends pointer presses through the
 * input system and reads back tile transforms, tints, draw commands and audio voices. Each test
 * starts after two settling frames. Taps travel from a world point through the camera to screen
 * and then window pixels, so the tests also exercise that conversion and the hit testing behind
 * it. Animations advance only when the backend is stepped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "content/demo_scene.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/headless_audio_backend.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

class DemoSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        BuildDemoScene(world);
        backend.Step(2);
    }
    Transform& Tile(int number) {
        GameObject* tile = world.Find("Board/Tile " + std::to_string(number));
        EXPECT_NE(tile, nullptr);
        return tile->transform();
    }
    Color Tint(int number) { return Tile(number).gameObject().GetComponent<SpriteRenderer>()->color; }
    // Press and release fall in separate frames, so the scene sees a pointer that is down for one
    // frame and up in the next.
    void TapWindowPixel(Vec2 pixel) {
        Input& input = world.GetSystem<Input>();
        input.PushPointerDown(pixel);
        backend.Step(1);
        input.PushPointerUp(pixel);
        backend.Step(1);
    }
    void TapWorld(Vec2 point) {
        // The camera's screen point is not yet what the input takes; it needs the second
        // conversion to window pixels.
        Vec3 screen = Camera::main(world)->WorldToScreenPoint({point.x, point.y, 0});
        TapWindowPixel(Screen::ScreenToWindowPoint(screen.xy()));
    }
    void TapTile(int number) { TapWorld(Tile(number).position().xy()); }

    World world;
    HeadlessBackend backend{world};
};

TEST_F(DemoSceneTest, ShowsFacedTilesTitleButtonAndList) {
    RenderList frame = backend.Capture();
    int faces = 0;
    bool title = false, button = false, row = false;
    for (const DrawCommand& c : frame.commands) {
        if (c.kind == DrawCommand::Kind::Sprite && c.sprite && c.sprite->art == Sprite::Art::Emoji) ++faces;
        if (c.kind != DrawCommand::Kind::Text) continue;
        title |= c.text == "Tiletrail";
        button |= c.text == "Play sound";
        // A title match alone is not enough for a row: its clip rectangle's third value must be
        // positive as well, which shows that clipping is applied.
        row |= c.text.find("Meadow") != std::string::npos && c.clip[2] > 0;
    }
    EXPECT_EQ(faces, 7);
    EXPECT_TRUE(title);
    EXPECT_TRUE(button);
    EXPECT_TRUE(row) << "the list's rows are drawn clipped by the scroll view";
}

TEST_F(DemoSceneTest, FreeTileFliesIntoTheFirstSlotAndUncoversTheTileBelow) {
    // Tile 5 lies over tile 1, so tile 1 is grey until tile 5 leaves and white afterwards.
    EXPECT_EQ(Tint(1), Color::Rgb(150, 150, 150));
    EXPECT_EQ(Tint(5), Color::White());
    TapTile(5);
    backend.StepSeconds(0.5);
    Vec3 landed = Tile(5).position();
    EXPECT_NEAR(landed.x, -2.16f, 1e-3f);
    EXPECT_NEAR(landed.y, -3.29f, 1e-3f);
    EXPECT_NEAR(Tile(5).localScale().x, 0.58f, 1e-3f);
    EXPECT_EQ(Tint(1), Color::White());

    // The next one goes into the next slot.
    TapTile(1);
    backend.StepSeconds(0.5);
    // One slot further right: -2.16 + 0.72 = -1.44.
    EXPECT_NEAR(Tile(1).position().x, -1.44f, 1e-3f);
}

TEST_F(DemoSceneTest, CoveredTileStaysWhereItIs) {
    Vec3 before = Tile(1).position();
    // Its uncovered top-left corner, so the press lands on it and not on the tile above.
    TapWorld({before.x - 0.4f, before.y + 0.45f});
    backend.StepSeconds(0.5);
    EXPECT_EQ(Tile(1).position(), before);
}

TEST_F(DemoSceneTest, PlaySoundButtonChimesAndPulsesAFreeTile) {
    auto* button = world.Find("Canvas/Play Button");
    ASSERT_NE(button, nullptr);
    auto corners = static_cast<RectTransform&>(button->transform()).GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so their average is the button's centre.
    Vec2 centre = (corners[0].xy() + corners[2].xy()) * 0.5f;
    TapWindowPixel(Screen::ScreenToWindowPoint(centre));
    auto& audio = static_cast<HeadlessAudioBackend&>(world.GetSystem<AudioSystem>().backend());
    ASSERT_EQ(audio.Voices().size(), 1u);
    EXPECT_EQ(audio.Voices()[0].clip->name(), "DemoChime");
    // Six frames catch the pulse while the tile is still enlarged; the half second after it lets
    // the scale return to 1.
    backend.Step(6);
    EXPECT_GT(Tile(5).localScale().x, 1.05f);
    backend.StepSeconds(0.5);
    EXPECT_NEAR(Tile(5).localScale().x, 1.0f, 1e-4f);
}

}  // namespace
}  // namespace tt
