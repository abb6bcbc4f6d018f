/*
 * Builds the whole game scene and judges it by what it would draw. Tests in the fixture run on a
 * headless backend: they load a level, step simulated time until the board is at rest, then
 * examine the captured draw commands or the live tiles. Positions are compared in window pixels,
 * reached from world points through the scene's camera and the Screen. The last test is compiled
 * only with window support and reads real pixels back from an SDL renderer.
 */
#include "content/game_scene.hpp"
#include "flow/game_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/autoplay_bot.hpp"
#include "board/all_tile_controller.hpp"
#include "board/level_loader.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "board/tile_geometry.hpp"
#include "content/tile_art.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

#if TILETRAIL_HAS_WINDOW
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "support/active_settings.hpp"
#endif

namespace tt {
namespace {

constexpr int kLevelCount = 40;
// The board has come to rest and its covering is known.
constexpr double kEntrySeconds = 1.6;

using test::ActiveSettings;

// Matches by prefix, so the half, trouble and magic bodies count as tile bodies too.
bool IsBody(const DrawCommand& c) { return c.sprite && c.sprite->name.rfind("TileBody", 0) == 0; }
// The faces of half tiles are named "half_" plus a number and are not counted here.
bool IsFace(const DrawCommand& c) { return c.sprite && c.sprite->name.rfind("face_", 0) == 0; }

// All corners must lie within the band, so a tile that is partly cut off counts as outside.
// Coordinates are window pixels with y growing downwards, and the width is fixed at 540, so this
// fits only the default window size.
bool Inside(const DrawCommand& c, float top, float bottom) {
    return std::all_of(c.corners.begin(), c.corners.end(), [&](Vec2 p) {
        return p.x >= 0 && p.x <= 540 && p.y >= top && p.y <= bottom;
    });
}

// The command's text must match as a whole: "Level 1" is not found in "Level 12".
bool HasText(const RenderList& frame, const std::string& text) {
    return std::any_of(frame.commands.begin(), frame.commands.end(),
                       [&](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Text && c.text == text; });
}

bool HasGlyph(const RenderList& frame, const std::string& glyph) {
    return std::any_of(frame.commands.begin(), frame.commands.end(),
                       [&](const DrawCommand& c) { return c.sprite && c.sprite->glyph == glyph; });
}

class GameSceneTest : public ::testing::Test {
protected:
    // Runs after the members are initialized, so the scene already exists when the level content
    // is registered. That is early enough, because levels are loaded only in the test bodies.
    GameSceneTest() { RegisterLevelContent(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels"); }

    // Takes the level number as the player sees it; LoadLevel counts from zero, so level 9 is
    // loaded as 8.
    void Start(int number) {
        scene.levelManager.LoadLevel(number - 1);
        backend.StepSeconds(kEntrySeconds);
    }
    // Goes through the first board under levelBoard, so a level must be loaded. If an older board
    // were still there it would be found instead of the new one, which is why tests that load
    // several levels clear the board in between.
    Transform& Container() const { return *scene.gameManager.levelBoard->GetChild(0)->GetChild(0); }
    // Collects only tiles that are still children of the container. A tile sent to the tray
    // changes its parent and drops out, so tests keep their reference from before the press.
    std::vector<Tile*> Tiles() const {
        std::vector<Tile*> tiles;
        for (Transform* child : Container().children()) tiles.push_back(child->gameObject().GetComponent<Tile>());
        return tiles;
    }
    // Window pixel of a world point.
    Vec2 Pixel(Vec3 point) const {
        return Screen::ScreenToWindowPoint(scene.camera.WorldToScreenPoint(point).xy());
    }
    // Press and release are a frame apart, so the game sees them as two separate events.
    void PressAt(Vec2 pixel) {
        Input& input = world.GetSystem<Input>();
        input.PushPointerDown(pixel);
        backend.Step();
        input.PushPointerUp(pixel);
        backend.Step();
    }
    // Relies on the tile's first child being the one that carries the body sprite.
    static SpriteRenderer& Body(const Tile& tile) {
        return *tile.transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
    }

    // The order of these members matters: they are constructed from top to bottom and destroyed in
    // reverse. The backend needs the world, and the scene is built into that world, so both must
    // come after it.
    ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
};

TEST_F(GameSceneTest, EveryFaceAndKindHasItsOwnPicture) {
    const GameManager& gm = scene.gameManager;
    ASSERT_EQ(gm.tileSprites.size(), 110u);
    ASSERT_EQ(gm.halfTileSprites.size(), 110u);
    std::set<std::string> glyphs;
    // Face n is stored at index n - 1, so faces 1 to 110 fill indexes 0 to 109.
    for (int n = 1; n <= 110; ++n) {
        const Sprite& whole = *gm.tileSprites[static_cast<std::size_t>(n - 1)];
        const Sprite& half = *gm.halfTileSprites[static_cast<std::size_t>(n - 1)];
        glyphs.insert(whole.glyph);
        EXPECT_EQ(whole.art, Sprite::Art::Emoji) << n;
        EXPECT_EQ(half.glyph, whole.glyph) << "a half shows its own face, " << n;
        EXPECT_LT(half.size.x, whole.size.x) << "a half's face is smaller and off centre, " << n;
    }
    EXPECT_EQ(glyphs.size(), 110u) << "every face is a different emoji";

    ASSERT_EQ(gm.goldTileSprite.size(), 3u);
    const std::vector<SpritePtr> kinds = {gm.goldTileSprite[0], gm.goldTileSprite[1], gm.goldTileSprite[2],
                                          gm.bubbleTile, gm.magicTileSprite, gm.questionTileSprite,
                                          gm.emptyTileSprite, gm.stoneTileSprite, gm.formatiionTileSprite,
                                          gm.deFormatiionTileSprite, gm.enemyTileSprite, gm.magic2TileSprite,
                                          gm.attackTileSprite};
    std::set<std::string> seen;
    for (const SpritePtr& sprite : kinds) {
        ASSERT_TRUE(sprite);
        // An emoji picture is identified by its glyph and a drawn one by its sprite name. The
        // insert reports false when the same key was there before, meaning two kinds that look
        // alike.
        EXPECT_TRUE(seen.insert(sprite->art == Sprite::Art::Emoji ? sprite->glyph : sprite->name).second)
            << sprite->name << " looks like another kind";
        // Only emoji pictures can be confused with a face, since the faces are emoji themselves.
        EXPECT_FALSE(glyphs.contains(sprite->glyph) && sprite->art == Sprite::Art::Emoji)
            << sprite->name << " looks like a face";
    }
}

TEST_F(GameSceneTest, LevelOneIsOnScreenWithTheTopBarAndTray) {
    Start(1);
    EXPECT_EQ(scene.levelManager.gameStatus(), GameState::Playing);
    const RenderList frame = backend.Capture();
    // Bodies and faces are counted separately, so a tile drawn without its face would show up as a
    // difference between the two.
    int bodies = 0, faces = 0, slots = 0;
    for (const DrawCommand& c : frame.commands) {
        if (IsBody(c) && Inside(c, 0, 960)) ++bodies;
        if (IsFace(c) && Inside(c, 0, 960)) ++faces;
        if (c.sprite && c.sprite->name == "TraySlot" && Inside(c, 0, 960)) ++slots;
    }
    EXPECT_EQ(static_cast<int>(Tiles().size()), 6);
    EXPECT_EQ(bodies, 6);
    EXPECT_EQ(faces, 6);
    EXPECT_EQ(slots, 7);
    EXPECT_TRUE(HasText(frame, "Level 1"));
    EXPECT_TRUE(HasText(frame, "0")) << "the coin counter";
}

// Every shipped board, scaled and placed by the level start, lies under the top bar and above the
// strip where tiles come back from the tray; the tray's end slots and the strip are not cut off.
TEST_F(GameSceneTest, EveryBoardFitsBetweenTopBarAndReturnStrip) {
    // Half the size of a tile as it appears in the tray, used to go from a slot's centre to its
    // outer edge.
    const float trayTileHalfW = TileGeometry::kTileWidth * MatchObject::kTrayScale / 2;
    const float trayTileHalfH = TileGeometry::kTileHeight * MatchObject::kTrayScale / 2;
    // The bar is 150 units high in a layout 1080 wide; at 540 pixels the scale is one half, which
    // gives 75 pixels.
    const float topBarBottom = 150 * 0.5f;
    // Upper edge of the strip. World y grows upwards and pixel y downwards, so adding half a tile
    // height in the world gives a smaller pixel value.
    const float stripTop = Pixel({0, -4.4f + trayTileHalfH, 0}).y;
    const Vec3 tray = scene.gameManager.bottomTileHolder->transform().position();
    // Outer corners of the tray's end slots and of the strip's end places. If these are on screen,
    // the places between them are as well.
    for (Vec3 corner : {Vec3{-4.02f - trayTileHalfW, tray.y - trayTileHalfH, 0},
                        Vec3{4.02f + trayTileHalfW, tray.y + trayTileHalfH, 0},
                        Vec3{-3.3f - trayTileHalfW, -4.4f, 0}, Vec3{3.3f + trayTileHalfW, -4.4f, 0}}) {
        const Vec2 p = Pixel(corner);
        EXPECT_TRUE(p.x >= 0 && p.x <= 540 && p.y >= stripTop - 1 && p.y <= 960) << p.x << ", " << p.y;
    }

    for (int number = 1; number <= kLevelCount; ++number) {
        Start(number);
        int inside = 0;
        for (const DrawCommand& c : backend.Capture().commands)
            if (IsBody(c) && Inside(c, topBarBottom, stripTop)) ++inside;
        // A body that reaches under the bar, into the strip or past a side is not counted, so one
        // misplaced tile makes the numbers differ.
        EXPECT_EQ(inside, static_cast<int>(Tiles().size())) << "level " << number;
        // The board and, on a story level, its scene piece.
        while (scene.gameManager.levelBoard->childCount() > 0)
            DestroyImmediate(scene.gameManager.levelBoard->GetChild(0)->gameObject());
    }
}

// On a phone taller than 9:16 the board grows into the height the screen gains: its tiles are
// larger than on a 9:16 phone, stay on screen under the top bar and above the strip of returned
// tiles, lie no further above the tray than they do at 9:16, and the tray keeps its place over the
// booster bar. The tallest board (14), a full-width one (60) and a small one (2).
TEST_F(GameSceneTest, OnATallScreenTheBoardGrowsIntoTheRoomAboveIt) {
    struct Look {
        // Kept as a share of the width, so that screens with different pixel counts can be
        // compared.
        float tileWidth = 0;   // of the view's width
        float gapToTray = 0;   // world units from the lowest tile down to the tray's top
        float trayHeight = 0;  // world units from the view's bottom up to the tray
    };
    const auto look = [&](int width, int height, int number) {
        // The new size is given two frames to take effect before the level is loaded, as the
        // board's scale and place depend on it.
        Screen::SetSize(width, height);
        backend.Step(2);
        Start(number);
        const float size = scene.camera.orthographicSize;
        const float eye = scene.camera.transform().position().y;
        // The orthographic size is half the height of the view in world units, so twice that value
        // spans all the pixel rows.
        const float worldPerPixel = 2 * size / static_cast<float>(height);
        // The bar scales with the width, not the height: 150 pixels at a width of 1080, 75 at 540
        // and about 56 at 400.
        const float topBarBottom = 150 * static_cast<float>(width) / 1080;
        const float trayHalfH = TileGeometry::kTileHeight * MatchObject::kTrayScale / 2;
        const float stripTop = Pixel({0, AllTileController::kStripY + trayHalfH, 0}).y;
        float lowest = 0, widest = 0;
        int bodies = 0;
        for (const DrawCommand& c : backend.Capture().commands) {
            if (!IsBody(c)) continue;
            ++bodies;
            for (const Vec2 p : c.corners) {
                EXPECT_TRUE(p.x >= 0 && p.x <= static_cast<float>(width) && p.y >= topBarBottom && p.y <= stripTop)
                    << width << "x" << height << " level " << number << ": a tile at " << p.x << ", " << p.y;
                // Pixel y grows downwards, so the largest value belongs to the lowest tile edge.
                lowest = std::max(lowest, p.y);
            }
            // Corners 0 and 1 are the ends of a horizontal edge, so their distance in x is the
            // width of the tile.
            widest = std::max(widest, std::fabs(c.corners[1].x - c.corners[0].x));
        }
        EXPECT_EQ(bodies, static_cast<int>(Tiles().size()));
        const float trayY = scene.gameManager.bottomTileHolder->transform().position().y;
        const float viewBottom = eye - size;
        // Converts the pixel row back to world units by measuring up from the bottom of the view,
        // so that it can be compared with the tray's position.
        const float lowestY = viewBottom + (static_cast<float>(height) - lowest) * worldPerPixel;
        // Clears the board for the next call. Each object has to leave the parent at once, because
        // the loop ends only when the child count reaches zero.
        while (scene.gameManager.levelBoard->childCount() > 0)
            DestroyImmediate(scene.gameManager.levelBoard->GetChild(0)->gameObject());
        return Look{widest / static_cast<float>(width), lowestY - (trayY + trayHalfH), trayY - viewBottom};
    };
    for (int number : {14, 60, 2}) {
        // The 9:16 screen gives the reference values for the same level, and each taller screen is
        // compared with it.
        const Look phone = look(540, 960, number);
        for (const auto& [width, height] : {std::pair{1080, 2340}, std::pair{1080, 2160}, std::pair{400, 1200}}) {
            SCOPED_TRACE(testing::Message() << width << "x" << height << " level " << number);
            const Look tall = look(width, height, number);
            // The share of the width must rise by more than 15 percent: a tile that took 0.10 of
            // the width on the 9:16 screen has to take more than 0.115 here.
            EXPECT_GT(tall.tileWidth, phone.tileWidth * 1.15f) << "the tiles grow";
            EXPECT_LE(tall.gapToTray, phone.gapToTray + 0.01f) << "no more room between the board and the tray";
            EXPECT_NEAR(tall.trayHeight, phone.trayHeight, 0.01f) << "the tray stays over the booster bar";
        }
    }
    // The screen size is static and outlives the test, and other tests count on 540 by 960.
    Screen::SetSize(540, 960);
}

TEST_F(GameSceneTest, CoveredTilesAreDimmedBodyFaceAndBubble) {
    Start(9);
    int covered = 0, free = 0;
    for (const Tile* tile : Tiles()) {
        // The expected tint comes from the tile's own answer on whether it is free. Face, body and
        // bubble must all carry it, or a covered tile would be dimmed only in part.
        const Color expected = tile->This_tile_is_free() ? Color::White() : scene.gameManager.tileDeactiveColor;
        ++(tile->This_tile_is_free() ? free : covered);
        EXPECT_EQ(tile->TileFaceView->color, expected) << tile->name();
        EXPECT_EQ(Body(*tile).color, expected) << tile->name();
        if (tile->tileType == TileType::bubble) {
            EXPECT_EQ(tile->bubbleOfTile->GetComponent<SpriteRenderer>()->color, expected) << tile->name();
        }
    }
    // Both groups must occur, otherwise the loop would have tested only one of the two colours.
    EXPECT_GT(covered, 0);
    EXPECT_GT(free, 0);
    const Color grey = scene.gameManager.tileDeactiveColor;
    EXPECT_TRUE(grey.r == grey.g && grey.g == grey.b && grey.r < 0.7f) << "a soft grey, clearly darker";
}

TEST_F(GameSceneTest, HalfTileShowsTheSplitBodyUntilItIsWhole) {
    Start(16);
    const std::vector<Tile*> tiles = Tiles();
    const auto it = std::find_if(tiles.begin(), tiles.end(), [](const Tile* t) { return t->tileType == TileType::half; });
    ASSERT_NE(it, tiles.end());
    Tile& half = **it;
    // The face number is part of the sprite names, so it can be used to check that the face stays
    // the same when the body changes.
    const std::string number = std::to_string(TileNumber(half.tileName));
    EXPECT_EQ(Body(half).sprite->name, "TileBodyHalf");
    EXPECT_EQ(half.TileFaceView->sprite->name, "half_" + number);

    // What a merge in the tray does to the tile that stays.
    half.tileType = TileType::normal;
    // Setting the type does not change the pictures by itself; this call chooses body and face
    // again from the new type.
    half.AssignTileSprite();
    backend.Step();
    EXPECT_EQ(Body(half).sprite->name, "TileBody");
    EXPECT_EQ(half.TileFaceView->sprite->name, "face_" + number);
}

// The trouble tiles of level 64 and the magic tiles of level 198 stand out from the cream faces
// around them, and from each other: each kind has its face and its body.
TEST_F(GameSceneTest, StoryTilesLieOnBodiesOfTheirOwn) {
    struct Case {
        int level;
        TileType type;
        const char* body;
    };
    // Gathers the faces of both levels. Comparing it with exactly two glyphs shows that each kind
    // uses a single face and that the two differ.
    std::set<std::string> faces;
    for (const Case c : {Case{64, TileType::enemy, "TileBodyTrouble"}, Case{198, TileType::special_magic, "TileBodyMagic"}}) {
        SCOPED_TRACE(c.level);
        Start(c.level);
        int story = 0;
        for (const Tile* tile : Tiles()) {
            const std::string body = Body(*tile).sprite->name;
            // Checked the other way round as well: a tile of another kind must not lie on the
            // story body.
            if (tile->tileType != c.type) {
                EXPECT_NE(body, c.body) << tile->name();
                continue;
            }
            ++story;
            EXPECT_EQ(body, c.body) << tile->name();
            faces.insert(tile->TileFaceView->sprite->glyph);
        }
        // Without a tile of the wanted kind the loop would pass and prove nothing.
        EXPECT_GT(story, 0) << "the board holds the level's story tiles";
        // The old level is cleared before the next one starts, since Tiles() looks only at the
        // first board.
        scene.gameManager.ReloadAllData();
        backend.Step();
    }
    EXPECT_EQ(faces, (std::set<std::string>{tile_art::EnemyPicture()->glyph, tile_art::SpecialMagicPicture()->glyph}));
}

TEST_F(GameSceneTest, PressOnAFreeTileSendsItToTheTray) {
    Start(1);
    Tile& tile = *Tiles().front();
    // The position is converted to a pixel and pressed there, so camera, screen mapping and hit
    // test all take part, not just the tile's own tap handling.
    PressAt(Pixel(tile.transform().position()));
    // Long enough for the tile to grow, be taken and come to rest. The tray was empty, so it must
    // end in slot 0.
    backend.StepSeconds(0.6);
    EXPECT_EQ(tile.transform().parent(), &scene.gameManager.bottomTileHolder->transform());
    EXPECT_TRUE(NearlyEqual(tile.transform().localPosition(), Tile::TraySlot(0)));
    EXPECT_NEAR(tile.transform().localScale().x, MatchObject::kTrayScale, 1e-4f);
}

TEST_F(GameSceneTest, AutoplayWinsLevelOneAndTheWinCardShows) {
    // Both calls mean level 1: the stored player level counts from one, LoadLevel from zero.
    GameData::Instance()->SetCurLevelIndex(1);
    scene.levelManager.LoadLevel(0);
    auto& bot = world.CreateObject("Bot").AddComponent<AutoplayBot>();
    // Gives the bot at most 20 simulated seconds and stops at the win, so a bot that gets stuck
    // fails the check below instead of running on.
    for (int second = 0; second < 20 && scene.levelManager.gameStatus() != GameState::Win; ++second)
        backend.StepSeconds(1);
    ASSERT_EQ(scene.levelManager.gameStatus(), GameState::Win);
    // One tap for each of the six tiles, so none was wasted on a tile that could not be taken.
    EXPECT_EQ(bot.taps, 6);

    // The win card is not expected in the same frame as the win and gets time to appear.
    backend.StepSeconds(0.6);
    const RenderList frame = backend.Capture();
    EXPECT_TRUE(HasText(frame, "Level complete!"));
    EXPECT_TRUE(HasText(frame, "Level 1"));
    EXPECT_TRUE(HasGlyph(frame, "😸")) << "the top bar's hero smiles at the win";
}

#if TILETRAIL_HAS_WINDOW
// The drawn frame, read back from the window: the tile body, the sky and the tray's slots.
TEST(GameSceneWindow, LevelOneDrawsCreamTilesOverTheSkyAboveTheTray) {
    // Created before the world, in the same order as in the fixture.
    ActiveSettings settings;
    World world;
    std::unique_ptr<SdlBackend> backend = SdlBackend::Open(world);
    ASSERT_TRUE(backend) << "the window did not open (is SDL_VIDEODRIVER=offscreen set?)";
    RegisterLevelContent(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels");
    GameScene scene = BuildGameScene(world);
    scene.levelManager.LoadLevel(0);
    // One hundred frames are about 1.67 s, just past the 1.6 s in which a board comes to rest.
    for (int i = 0; i < 100; ++i) world.Step(1.0f / 60);
    SdlRenderer& renderer = backend->window().renderer();
    renderer.Render(BuildRenderList(world));
    const FrameImage frame = renderer.ReadFrame();

    // Reads the colour drawn at a world point. A pixel is packed with red in the highest byte,
    // then green and blue: 0xFFE0C0FF gives 255, 224 and 192. The lowest byte is ignored.
    auto pixel = [&](Vec3 at) {
        const Vec2 p = Screen::ScreenToWindowPoint(scene.camera.WorldToScreenPoint(at).xy());
        const std::uint32_t c = frame.At(static_cast<int>(p.x), static_cast<int>(p.y));
        return Color::Rgb(static_cast<int>(c >> 24 & 255), static_cast<int>(c >> 16 & 255),
                          static_cast<int>(c >> 8 & 255));
    };
    // From levelBoard through the board and its container to the first tile.
    const Transform& tile = *scene.gameManager.levelBoard->GetChild(0)->GetChild(0)->GetChild(0);
    // Beside the face, on the body's light top.
    const Color body = pixel(tile.position() + Vec3{-0.47f, 0.2f, 0});
    EXPECT_GT(body.r, 0.9f);
    EXPECT_GT(body.g, 0.85f);
    // The channels are compared with each other, since white or grey would have red and blue about
    // equal.
    EXPECT_GT(body.r, body.b + 0.05f) << "cream, not white or grey";
    const Color sky = pixel({0, -2.5f, 0});
    EXPECT_GT(sky.g, sky.r + 0.1f) << "green-blue sky between board and tray";
    // Slot 3 is the middle one of slots 0 to 6. No tile has been tapped, so the slot itself is
    // visible there. TraySlot is relative to the holder, hence the holder's position is added.
    const Color slot = pixel(scene.gameManager.bottomTileHolder->transform().position() + Tile::TraySlot(3));
    EXPECT_GT(slot.r, slot.g + 0.1f) << "a wooden slot";
    EXPECT_GT(slot.g, slot.b);
    EXPECT_LT(slot.r, 0.7f);
}
#endif

}  // namespace
}  // namespace tt
