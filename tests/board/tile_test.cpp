#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/levels.hpp"
#include "board/tile_geometry.hpp"
#include "board/tile.hpp"
#include "flow/game_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/transform.hpp"
#include "support/board_fixture.hpp"

namespace tt {
namespace {

using test::BoardFixture;
using test::Face;
using test::kH;
using test::kW;

std::string Picture(const Tile& tile) { return tile.TileFaceView->sprite ? tile.TileFaceView->sprite->name : ""; }

// The list stores references to game objects, so the tile's own object is wrapped in a Ref to
// compare like with like.
bool Holds(const std::vector<Ref<GameObject>>& list, const Tile& tile) {
    return std::find(list.begin(), list.end(), Ref<GameObject>(tile.gameObject())) != list.end();
}

// The attack picture needs both the carrot weapon and face 4: with face 5 the same weapon leaves
// the plain face. Question, empty and stone tiles show a picture of their own yet keep the face
// they were given, which is what lets a mystery tile be revealed later. The last five types give
// their face up for kSpecialTileName.
TEST(TilePicture, ByTypeFaceWeaponAndGold) {
    struct Case {
        TileType type;
        int face;
        WeaponType weapon;
        GoldValue gold;
        const char* picture;
        TileName faceAfterStart;
    };
    const std::vector<Case> cases = {
        {TileType::normal, 3, WeaponType::none, GoldValue::None, "face_3", Face(3)},
        {TileType::bubble, 5, WeaponType::none, GoldValue::None, "face_5", Face(5)},
        {TileType::normal, 4, WeaponType::none, GoldValue::None, "face_4", Face(4)},
        {TileType::normal, 4, WeaponType::carrot, GoldValue::None, "attack", Face(4)},
        {TileType::normal, 5, WeaponType::carrot, GoldValue::None, "face_5", Face(5)},
        {TileType::half, 2, WeaponType::none, GoldValue::None, "half_2", Face(2)},
        {TileType::gold, 1, WeaponType::none, GoldValue::Six, "gold_6", Face(1)},
        {TileType::gold, 1, WeaponType::none, GoldValue::Eight, "gold_8", Face(1)},
        {TileType::question, 7, WeaponType::none, GoldValue::None, "question", Face(7)},
        {TileType::empty, 7, WeaponType::none, GoldValue::None, "empty", Face(7)},
        {TileType::stone, 7, WeaponType::none, GoldValue::None, "stone", Face(7)},
        {TileType::magic, 7, WeaponType::none, GoldValue::None, "magic", kSpecialTileName},
        {TileType::formation, 2, WeaponType::none, GoldValue::None, "formation", kSpecialTileName},
        {TileType::deFormation, 2, WeaponType::none, GoldValue::None, "deFormation", kSpecialTileName},
        {TileType::enemy, 2, WeaponType::none, GoldValue::None, "enemy", kSpecialTileName},
        {TileType::special_magic, 2, WeaponType::none, GoldValue::None, "magic2", kSpecialTileName},
    };
    for (const Case& c : cases) {
        BoardFixture f;
        f.Build({{"t", 0, 0, 0, c.type, Face(c.face), c.gold, c.weapon}});
        const Tile& t = f.tile("t");
        EXPECT_EQ(Picture(t), c.picture) << ToString(c.type) << " " << ToString(Face(c.face));
        EXPECT_EQ(t.tileName, c.faceAfterStart) << ToString(c.type);
    }
}

TEST(TilePicture, FrozenAndGoldNoneKeepTheirPicture) {
    BoardFixture f;
    f.Build({{"frozen", 0, 0, 0, TileType::frozen}, {"gold", 3, 0, 0, TileType::gold, Face(1), GoldValue::None}});
    for (const char* name : {"frozen", "gold"}) {
        Tile& t = f.tile(name);
        // The stone picture is a marker that neither type would show by itself. If
        // AssignTileSprite wrote anything, the marker would be gone.
        t.TileFaceView->sprite = f.gm->stoneTileSprite;
        t.AssignTileSprite();
        EXPECT_EQ(Picture(t), "stone") << name;
    }
}

TEST(TilePicture, FaceOutsideThePictureListIsReportedAndLeavesThePicture) {
    // Declared ahead of the fixture so that it is already listening when Build assigns the
    // pictures and reports the bad faces.
    LogCapture log;
    BoardFixture f;
    f.Build({{"far", 0, 0, 0, TileType::normal, Face(50)}, {"halfFar", 3, 0, 0, TileType::half, Face(13)}});
    EXPECT_EQ(Picture(f.tile("far")), "");
    EXPECT_EQ(Picture(f.tile("halfFar")), "");
    // A report has to name the tile, the face and the list that was too short, since normal and
    // half tiles take their pictures from different lists.
    EXPECT_TRUE(log.Contains("'far'") && log.Contains("name_50") && log.Contains("tileSprites"));
    EXPECT_TRUE(log.Contains("'halfFar'") && log.Contains("name_13") && log.Contains("halfTileSprites"));
}

// An upper tile half a step up and right of the lower one reaches its centre circle and one
// probe; the lower tile is built without probes where only the centre circle may find it.
TEST(Covering, OnlyTheCentreCircleFindsTheCover) {
    BoardFixture f;
    f.Build({{"low", 0, 0, 0, TileType::normal, Face(1), GoldValue::None, WeaponType::none, false},
             {"up", kW / 2, kH / 2, 1, TileType::normal, Face(2)}});
    const Tile& low = f.tile("low");
    ASSERT_EQ(low.tiles_over_me.size(), 1u);
    EXPECT_FALSE(low.This_tile_is_free());
    EXPECT_EQ(low.TileFaceView->color, f.gm->tileDeactiveColor);
    EXPECT_TRUE(low.this_is_a_bottom_tile);
    EXPECT_FALSE(f.tile("up").this_is_a_bottom_tile);

    // Once the cover is gone, the tile must return to its own stored colour in col and not simply
    // to some fixed one.
    f.TapAndSettle("up");
    EXPECT_TRUE(low.This_tile_is_free());
    EXPECT_EQ(low.TileFaceView->color, low.col);
}

TEST(Covering, TwoCoversFoundByTheCentreAloneNeedBothTaken) {
    BoardFixture f;
    // The two covers lie over opposite corners, and with the probes off both must come from the
    // one centre circle. Stopping at the first hit would free the tile after a single take.
    f.Build({{"low", 0, 0, 0, TileType::normal, Face(1), GoldValue::None, WeaponType::none, false},
             {"upRight", kW / 2, kH / 2, 1, TileType::normal, Face(2)},
             {"upLeft", -kW / 2, -kH / 2, 1, TileType::normal, Face(3)}});
    EXPECT_EQ(f.tile("low").tiles_over_me.size(), 2u);
    f.TapAndSettle("upRight");
    EXPECT_FALSE(f.tile("low").This_tile_is_free());
    EXPECT_EQ(f.tile("low").TileFaceView->color, f.gm->tileDeactiveColor);
    f.TapAndSettle("upLeft");
    EXPECT_TRUE(f.tile("low").This_tile_is_free());
}

TEST(Covering, ATileOfTheSameLayerNeverCovers) {
    BoardFixture f;
    // Overlapping far into each other's probe circles, on one layer.
    f.Build({{"a", 0, 0, 0}, {"b", 0.8f * kW, 0.15f * kH, 0}});
    EXPECT_TRUE(f.tile("a").tiles_over_me.empty());
    EXPECT_TRUE(f.tile("b").tiles_over_me.empty());
    EXPECT_TRUE(f.tile("a").This_tile_is_free());
}

TEST(Covering, ProbeCirclesFindAnUpperTileOverACornerOnly) {
    BoardFixture f;
    // "corner" overlaps by just 0.06 of a step in width and 0.1 in height, far from the centre of
    // "low", so it takes a probe to find it. "touching" sits exactly one step to the left and
    // shares an edge without any overlap.
    f.Build({{"low", 0, 0, 0}, {"corner", 0.94f * kW, 0.9f * kH, 1, TileType::normal, Face(2)},
             {"touching", -kW, 0, 1, TileType::normal, Face(3)}});
    const auto& over = f.tile("low").tiles_over_me;
    ASSERT_EQ(over.size(), 1u) << "the edge-to-edge tile of the upper layer does not cover";
    EXPECT_EQ(over[0].Get(), &f.tile("corner").transform());
}

// Sweeps an upper tile over a lower one, at board scale 1 and at the 1.45 the level start gives
// the board: a visible overlap of 0.02 or more in both directions is always found, a tile that
// only touches or lies apart never is, and a tile of the same layer never covers.
TEST(Covering, GeometryFindsEveryVisibleOverlapAndNothingElse) {
    const float w = TileGeometry::kTileWidth, h = TileGeometry::kTileHeight;
    for (float scale : {1.0f, 1.45f}) {
        BoardFixture f;
        f.level->transform().SetLocalScale(Vec3::One() * scale);
        // Both movable tiles start five widths away, clear of "low", and the sweep then sets their
        // positions itself.
        f.Build({{"low", 0, 0, 0}, {"up", 5 * w, 0, 1, TileType::normal, Face(2)}, {"same", 5 * w, 3 * h, 0}});
        Tile& low = f.tile("low");
        int found = 0, missed = 0, stray = 0, sameLayer = 0;
        // Running to 1.2 tile sizes on either side takes the sweep past the point of contact, so
        // positions with no overlap are tried as well.
        for (float dx = -1.2f * w; dx <= 1.2f * w; dx += 0.012f) {
            for (float dy = -1.2f * h; dy <= 1.2f * h; dy += 0.012f) {
                // Overlap is the tile size minus the distance between centres: a full width at dx
                // = 0, zero at dx = w, and negative beyond that. These are local units, so the
                // board scale does not change them.
                const float overlapX = w - std::fabs(dx), overlapY = h - std::fabs(dy);
                f.tile("up").transform().SetLocalPosition({dx, dy, TileGeometry::LayerZ(1)});
                // The same-layer tile goes exactly where the upper one is. If layers were ignored,
                // the list would hold two entries instead of one.
                f.tile("same").transform().SetLocalPosition({dx, dy, TileGeometry::LayerZ(0)});
                // The list must be rebuilt on each call. Entries kept from an earlier position
                // would show up as stray hits or as a wrong size.
                low.FindTileOverMe();
                const bool covered = !low.tiles_over_me.empty();
                // An overlap between 0 and 0.02 is counted neither as found nor as stray, because
                // there either answer is accepted.
                if (overlapX >= 0.02f && overlapY >= 0.02f) {
                    ++found;
                    if (!covered) ++missed;
                } else if ((overlapX <= 0 || overlapY <= 0) && covered) {
                    ++stray;
                }
                if (covered && (low.tiles_over_me.size() != 1 || low.tiles_over_me[0].Get() != &f.tile("up").transform()))
                    ++sameLayer;
            }
        }
        // Guards the zero checks below: if the sweep tried hardly any overlapping positions, "none
        // missed" would prove nothing.
        EXPECT_GT(found, 2500);
        EXPECT_EQ(missed, 0) << "scale " << scale;
        EXPECT_EQ(stray, 0) << "scale " << scale;
        EXPECT_EQ(sameLayer, 0) << "scale " << scale;
    }
}

// The tile under a taken one stays covered until the board refresh after the take has run its
// covering test: 0.15 s grow, 0.1 s wait (0.2 s for half, magic and mystery tiles), 0.1 s
// real-time wait. A gold tile frees it when it is put away 0.2 s after its grow.
// A quick finger taps the tile beneath as soon as the one over it has been tapped: the tap is
// taken, whatever kind the cover is, though the covering test runs again only later.
TEST(Covering, FreeAsSoonAsItsCoverIsTapped) {
    for (TileType cover : {TileType::normal, TileType::half, TileType::magic, TileType::question, TileType::gold}) {
        BoardFixture f;
        f.Build({{"low", 0, 0, 0}, {"up", kW / 2, kH / 2, 1, cover, Face(2), GoldValue::Three}, {"x", 0, 3 * kH}});
        EXPECT_FALSE(f.tile("low").This_tile_is_free()) << ToString(cover);
        f.Tap("up");
        EXPECT_TRUE(f.tile("low").This_tile_is_free()) << ToString(cover) << ": its cover is growing to leave";
        f.Frames(1);
        f.Tap("low");
        f.Settle();
        EXPECT_FALSE(f.OnBoard("up")) << ToString(cover);
        EXPECT_FALSE(f.OnBoard("low")) << ToString(cover) << ": the quick tap was lost";
    }
}

// A tile tapped while free grows before it leaves; grown, it reaches under the tile beside it in
// the layer above. A board refresh during the grow (another tile's take) leaves it free: the tap
// is taken, the tile does not stay grown on the board.
TEST(Covering, AGrowingTileIsNotCoveredByTheTileBesideItAbove) {
    BoardFixture f;
    f.Build({{"t", 0, 0, 0}, {"beside", 1.1f * kW, kH / 2, 1, TileType::normal, Face(2)}, {"x", 0, 3 * kH, 0, TileType::normal, Face(3)}});
    ASSERT_TRUE(f.tile("t").This_tile_is_free());
    f.Tap("t");
    f.Frames(2);
    f.board->FindTilesOverEachTile();
    f.Settle();
    EXPECT_FALSE(f.OnBoard("t")) << "the tap was lost";
    EXPECT_EQ(f.TrayNames(), std::vector<std::string>{"t"});
}

// Two lists are involved: nearestObjs_1 keeps the raw contacts, and nearestObjs is what the row
// and column filter leaves of them. Bubbles and empties are gathered because a take next to them
// changes them, while a normal tile is in neither list.
TEST(Neighbours, BubbleInTheRowOrColumnOfTheSameLayerOnly) {
    BoardFixture f;
    f.Build({{"t", 0, 0, 0},
             {"row", kW, 0, 0, TileType::bubble, Face(2)},
             {"column", 0, -kH, 0, TileType::empty, Face(2)},
             {"diagonal", kW, kH, 0, TileType::bubble, Face(2)},
             {"rowNormal", -kW, 0, 0, TileType::normal, Face(3)},
             {"upper", kW / 2, kH / 2, 1, TileType::bubble, Face(4)}});
    const Tile& t = f.tile("t");
    EXPECT_TRUE(Holds(t.nearestObjs, f.tile("row")));
    EXPECT_TRUE(Holds(t.nearestObjs, f.tile("column")));
    EXPECT_FALSE(Holds(t.nearestObjs, f.tile("diagonal")));
    EXPECT_FALSE(Holds(t.nearestObjs, f.tile("rowNormal")));
    EXPECT_FALSE(Holds(t.nearestObjs, f.tile("upper")));
    EXPECT_TRUE(Holds(t.nearestObjs_1, f.tile("diagonal"))) << "the raw contact is kept, the filter drops it";
    EXPECT_FALSE(Holds(t.nearestObjs_1, f.tile("rowNormal")));
}

TEST(BoardList, BlockedBoardTakesNoTapAndReleasedBoardTurnsFaceUp) {
    BoardFixture f;
    f.Build({{"low", 0, 0, 0}, {"up", kW / 2, kH / 2, 1, TileType::normal, Face(2)}});
    f.board->AllTileDeactivate(true);
    f.Tap("up");
    f.Settle();
    EXPECT_TRUE(f.TrayNames().empty());
    f.board->FindTilesOverEachTile();
    f.Seconds(0.2);
    EXPECT_FALSE(f.tile("up").face_up) << "a blocked tile is not turned up by a refresh";

    f.board->AllTileDeactivate(false);
    // Releasing the board does not recolour it. The tiles stay in the inactive colour until the
    // next refresh turns them up.
    EXPECT_EQ(f.tile("up").TileFaceView->color, f.gm->tileDeactiveColor);
    f.board->FindTilesOverEachTile();
    EXPECT_TRUE(f.tile("up").face_up);
    EXPECT_TRUE(f.tile("low").face_up) << "first shown face up";
    // The refresh turns every released tile face up first and runs its covering test after a 0.1 s
    // wait, so after 0.2 s the covered tile is face down again.
    f.Seconds(0.2);
    EXPECT_FALSE(f.tile("low").face_up);
    EXPECT_EQ(f.tile("low").TileFaceView->color, f.gm->tileDeactiveColor);
    EXPECT_EQ(f.tile("up").TileFaceView->color, Color::White());
    f.TapAndSettle("up");
    EXPECT_EQ(f.TrayNames(), std::vector<std::string>{"up"});
}

TEST(BoardList, TutorialBoardTakesTapsOnTutorialTilesOnly) {
    BoardFixture f;
    f.BuildRow("ABC");
    // The sorting layer of the face view is what marks a tile as part of the tutorial, so putting
    // B on that layer is enough to keep it tappable.
    f.tile("B").TileFaceView->sortingLayerName = "Tutorial";
    f.board->JustEnableTutorialTile();
    f.Frames(1);
    EXPECT_FALSE(f.tile("A").TapCollider()->enabled());
    EXPECT_TRUE(f.tile("B").TapCollider()->enabled());
    f.TapAndSettle("A");
    f.TapAndSettle("B");
    EXPECT_EQ(f.TrayNames(), std::vector<std::string>{"B"});

    f.board->EnableTileForClickable();
    EXPECT_TRUE(f.tile("A").TapCollider()->enabled());
    EXPECT_TRUE(f.tile("B").TapCollider()->enabled()) << "every listed tile, the taken one included";
    // B's collider is on again as well, but the tap goes to A, which joins the tray behind B
    // because their faces differ.
    f.TapAndSettle("A");
    EXPECT_EQ(f.TrayNames(), (std::vector<std::string>{"B", "A"}));
}

}  // namespace
}  // namespace tt
