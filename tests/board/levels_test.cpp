/*
 * Checks what happens to a board between its creation and the first moves: the hat booster turning
 * tiles into one face, and a lesson holding the boosters back. The first test registers small
 * boards as resources, loads them with the hat selected and samples the tiles just before and just
 * after the one-second delay. The second builds a row directly, calls the preparation step itself
 * and compares the outcome with and without a running lesson. Both depend on simulated time, so
 * the state has to be set up before the clock is advanced.
 */
#include "board/levels.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/level_file.hpp"
#include "board/level_loader.hpp"
#include "board/tile.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "support/board_fixture.hpp"
#include "tools/board_builder.hpp"

namespace tt {
namespace {

using test::BoardFixture;
using test::BoardTile;
using test::Face;
using Names = std::vector<std::string>;

constexpr const char* kPath = "Test/HatBoard";

// A tile without a sprite gives an empty name, so it can be compared like the others.
std::string Picture(const Tile& tile) { return tile.TileFaceView->sprite ? tile.TileFaceView->sprite->name : ""; }

// Tiles whose face is 18 and show its picture.
Names HatTiles(const BoardFixture& f) {
    // Face and picture must both have changed for a tile to count. Names come out in board order,
    // which the expected lists rely on.
    Names names;
    for (Transform* child : f.container->children()) {
        const Tile& tile = *child->gameObject().GetComponent<Tile>();
        if (tile.tileName == Levels::kHatFace && Picture(tile) == "face_18") names.push_back(child->gameObject().name);
    }
    return names;
}

void RegisterBoard(const std::vector<TileRecord>& tiles) {
    const LevelFile level = test::Board(tiles);
    const LevelHolderObject entry{"t", "hat"};
    // The lambda owns copies of the level and the entry, because it runs when the board is loaded,
    // after this function has returned.
    Resources::Register(kPath, [level, entry](Transform* parent) -> GameObject& {
        return BuildLevelObject(level, entry, parent);
    });
}

// The board is shown on the frame after it is made; the hat comes one second after that.
TEST(Levels, HatGivesTheFirstThreeFacesOfTheBoardOneFaceASecondAfterItIsShown) {
    struct Case {
        const char* what;
        std::vector<TileRecord> tiles;
        Names converted;
    };
    // Faces are taken in order of first appearance, and then all ordinary tiles with those faces
    // change. In the second case the faces are 2, 5 and 1: the magic tile uses up a place, so c1
    // with face 3 is left alone.
    const std::vector<Case> cases = {
        {"faces 2, 1, 3 in board order; 4 stays",
         {BoardTile("b1", 0, 0, 1, 2), BoardTile("a1", 1, 0, 1, 1), BoardTile("b2", 2, 0, 1, 2),
          BoardTile("c1", 3, 0, 1, 3), BoardTile("d1", 4, 0, 1, 4), BoardTile("a2", 5, 0, 1, 1)},
         {"b1", "a1", "b2", "c1", "a2"}},
        {"a magic tile's face is one of the three, and it stays magic",
         {BoardTile("b1", 0, 0, 1, 2), BoardTile("m", 1, 0, 1, 5, TileType::magic), BoardTile("a1", 2, 0, 1, 1),
          BoardTile("c1", 3, 0, 1, 3)},
         {"b1", "a1"}},
        {"fewer than three faces: all of them", {BoardTile("a1", 0, 0, 1, 1), BoardTile("b1", 1, 0, 1, 2)},
         {"a1", "b1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterBoard(c.tiles);
        BoardFixture f;
        // The booster is chosen before the load, so that it is already waiting when the board is
        // shown.
        f.gm->selectedBoosterType = Boosters::Hat;
        f.LoadLevelObject(kPath);
        f.Frames(1);
        // After the first frame, 0.95 seconds stops just short of the one-second delay; the
        // further 0.1 below carries the clock to 1.05, just past it. The selection is cleared only
        // once the hat has been used.
        f.Seconds(0.95);
        EXPECT_TRUE(HatTiles(f).empty());
        EXPECT_EQ(f.gm->selectedBoosterType, Boosters::Hat);
        f.Seconds(0.1);
        EXPECT_EQ(HatTiles(f), c.converted);
        EXPECT_EQ(f.gm->selectedBoosterType, Boosters::None);
        for (Transform* child : f.container->children()) {
            const Tile& tile = *child->gameObject().GetComponent<Tile>();
            if (tile.tileType == TileType::magic) {
                EXPECT_EQ(Picture(tile), "magic");
            }
        }
    }
    // The registration outlives each fixture, so it is removed once the last case has run.
    Resources::Unregister(kPath);
}

// A lesson of this level that is still to be done takes over the board: only its tiles take
// taps, and the pre-level boosters wait.
TEST(Levels, PreparationLetsARunningLessonSkipTheHatAndTheBoosterButtons) {
    // A lesson runs only when the level has one, the state passed in names one and it has not been
    // done; lessonRuns is the expected result of those three conditions.
    struct Case {
        const char* what;
        bool levelHasTutorial;
        TutorialState lesson;
        bool lessonDone;
        bool lessonRuns;
    };
    const std::vector<Case> cases = {
        {"lesson still to do", true, TutorialState::level16, false, true},
        {"lesson done", true, TutorialState::level16, true, false},
        {"no lesson overlay", true, TutorialState::None, false, false},
        {"level without a lesson", false, TutorialState::level16, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture f;
        f.AddFacePictures(TileNumber(Levels::kHatFace));
        GameData& data = f.world.CreateObject("GameData").AddComponent<GameData>();
        if (c.lessonDone) data.AddDoneTutorial(c.lesson);
        auto holder = std::make_shared<LevelHolder>();
        holder->totalLevelObject.push_back({"1", "level_001"});
        // The level manager gets a list of one level and index 0, so this flag belongs to the
        // current level.
        holder->totalLevelObject[0].hasTutorial = c.levelHasTutorial;
        f.levelManager->levelHolder = holder;
        f.levelManager->levelNum = 0;
        GameObject& bomb = f.world.CreateObject("Bomb");
        GameObject& removeOne = f.world.CreateObject("RemoveOneType");
        f.gm->bombBoosterBtn = &bomb;
        f.gm->oneTypeRemoveBoosterBtn = &removeOne;
        // The buttons start opposite to their armed flags: the unarmed bomb is shown and the armed
        // remover is hidden. Preparation without a lesson must flip both, and a running lesson
        // must leave both as they are.
        f.gm->bombBoosterActive = false;
        f.gm->oneTypeRemoveBoosterActive = true;
        removeOne.SetActive(false);
        f.BuildRow("AAB");
        // This sorting layer marks A as a tile of the lesson. A2 has the same face but no mark, so
        // it shows whether taps are limited to the lesson's tiles.
        f.tile("A").TileFaceView->sortingLayerName = "Tutorial";
        // A leftover entry, which preparation must clear whether or not a lesson runs.
        f.board->returnTilesUsingBoosters.push_back(&f.tile("B").gameObject());
        f.gm->selectedBoosterType = Boosters::Hat;

        f.level->PrepareTileItemOnBoard(c.lesson);
        // Long enough to pass the hat's one-second delay, so an unchanged face means the hat was
        // held back and not merely late.
        f.Seconds(1.1);
        EXPECT_TRUE(f.board->returnTilesUsingBoosters.empty());
        EXPECT_EQ(f.board->tiles_on_board.size(), 3u);
        EXPECT_EQ(f.tile("A").tileName == Levels::kHatFace, !c.lessonRuns);
        // During a lesson the hat stays selected instead of being used up.
        EXPECT_EQ(f.gm->selectedBoosterType, c.lessonRuns ? Boosters::Hat : Boosters::None);
        EXPECT_EQ(removeOne.activeSelf(), !c.lessonRuns);
        EXPECT_EQ(bomb.activeSelf(), c.lessonRuns) << "the bomb is not armed, so its button is hidden";
        EXPECT_TRUE(f.tile("A").TapCollider()->enabled());
        EXPECT_EQ(f.tile("A2").TapCollider()->enabled(), !c.lessonRuns);
    }
}

}  // namespace
}  // namespace tt
