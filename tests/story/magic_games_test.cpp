// The magic games that change a picture with each matched triple of magic tiles, on their shipped
// levels and scenes: the flower of level 31, the pond of 75, the watermelons of 110 and the camel
// of 183. A triple reaches a game as the tray sends it, through BuildStep().
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/level_loader.hpp"
#include "board/tile.hpp"
#include "board/tutorial_manager.hpp"
#include "board/tutorial_state.hpp"
#include "common/stored_keys.hpp"
#include "content/game_scene.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/mini_game.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/random.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"
#include "story/minigames/build_pieces.hpp"
#include "story/minigames/change_camel_cloths.hpp"
#include "story/minigames/collect_the_watermelon.hpp"
#include "story/minigames/fill_the_pond.hpp"
#include "story/minigames/grow_the_flower.hpp"
#include "story/rabbit_jump_rig.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

// Seconds from BuildStep() to the step's effect. The tests stop 0.05 s short of it and then pass
// it, so they follow the constant if it changes.
constexpr float kFlight = StagedGame::kBuildFlightSeconds;

// The game scene with the shipped levels and a new player's record; the story's intro card is
// taken as seen, so a level is in play once it has loaded.
class MagicLevel : public ::testing::Test {
protected:
    // The members below are built before this body runs, so the levels are registered with the
    // game scene already standing. The fixed seed makes random draws repeat from run to run.
    MagicLevel() {
        RegisterLevelContent(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels");
        Random::InitState(7);
    }
    // Takes the level as the player counts it, from one. The intro key and LoadLevel() count from
    // zero, while SetCurLevelIndex() takes the number itself: Start(75) marks intro 74, sets 75
    // and loads 74.
    MiniGame& Start(int number) {
        PlayerPrefs::SetInt(stored_keys::SpecialLevelIntro(number - 1), 1);
        GameData::Instance()->SetCurLevelIndex(number);
        manager.LoadLevel(number - 1);
        // The magic game is looked up only after this wait, when the level and its scene piece
        // have arrived.
        backend.StepSeconds(1.5);
        MiniGame* game = mini_games::Find(mini_game_order::kMagicStep);
        EXPECT_TRUE(game) << "level " << number << " carries a magic game";
        return *game;
    }
    // Needed between levels in one test. The card is popped because WinCardShown() asks the
    // CanvasManager, where a card left from one level would spoil the "not yet shown" check of the
    // next.
    void Leave() {
        CanvasManager::Pop(GlobalInfo::UIWinPopup);
        scene.gameManager.ReloadAllData();
        backend.Step();
    }
    // Steps frame by frame (at most half a second) until `changed` holds; false if it never does.
    template <class F>
    bool StepUntil(F changed) {
        // The test comes before the step, so a condition that already holds costs no frame. The
        // call after the loop looks at the result of the thirtieth step.
        for (int frame = 0; frame < 30; ++frame) {
            if (changed()) return true;
            backend.Step();
        }
        return changed();
    }
    GameState State() const { return manager.gameStatus(); }
    static bool WinCardShown() { return CanvasManager::IsSpecificUIShown(GlobalInfo::UIWinPopup) != nullptr; }
    // The level's scene piece is the board's second child, so this depends on the order of the
    // children. It is looked up afresh on each call because a new level brings a new piece.
    Transform& Piece() const { return *scene.gameManager.levelBoard->GetChild(1); }

    test::ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
    LevelManager& manager = scene.levelManager;
};

// The three games whose step puts the next of a list of pictures on one image.
struct PictureGame {
    const char* name;
    int level;
    int matchesToWin;
    // Functions rather than stored references: the controller's instance exists only while its
    // level is loaded, so each one reads it at the moment of the call.
    const SpriteRenderer* (*image)();
    const std::vector<SpritePtr>& (*pictures)();
    int (*count)();
    // Seconds from the win to the win card.
    float (*cardAfter)();
};

// The order matters to the test of two quick matches, which takes the second row by index. The
// pond's card time is built from its hero's jump clip and so can be read only with the level
// loaded.
const PictureGame kPictureGames[] = {
    {"the pond", 75, 3, [] { return static_cast<const SpriteRenderer*>(FillThePond::instance->pond.Get()); },
     []() -> const std::vector<SpritePtr>& { return FillThePond::instance->waterPond; },
     [] { return FillThePond::instance->waterCount; },
     [] { return FillThePond::instance->hero->GetLength_JumpX3() + FillThePond::kWinPopupAfterJumpSeconds; }},
    {"the watermelons", 110, 4,
     [] { return static_cast<const SpriteRenderer*>(CollectTheWatermelon::instance->watremelonCounter.Get()); },
     []() -> const std::vector<SpritePtr>& { return CollectTheWatermelon::instance->counterSprites; },
     [] { return CollectTheWatermelon::instance->watermelonCount; }, [] { return CollectTheWatermelon::kWinPopupSeconds; }},
    {"the camel", 183, 3, [] { return static_cast<const SpriteRenderer*>(ChangeCamelCloths::instance->camel.Get()); },
     []() -> const std::vector<SpritePtr>& { return ChangeCamelCloths::instance->camelCloths; },
     [] { return ChangeCamelCloths::instance->clothCount; }, [] { return ChangeCamelCloths::kWinPopupSeconds; }},
};

// Runs each game from its first match to one match past the win. The picture index equals the
// number of finished matches, so match 1 goes from picture 0 to picture 1.
TEST_F(MagicLevel, EachPictureGameShowsItsNextPictureOnceTheTrailsArriveAndWinsInThatFrame) {
    for (const PictureGame& c : kPictureGames) {
        SCOPED_TRACE(c.name);
        MiniGame& game = Start(c.level);
        const std::vector<SpritePtr>& pictures = c.pictures();
        // The loop below indexes up to matchesToWin, so a shorter list has to stop the test here.
        // The pond's three matches need four pictures.
        ASSERT_EQ(static_cast<int>(pictures.size()), c.matchesToWin + 1) << "a picture to start with and one a match";
        EXPECT_EQ(c.image()->sprite, pictures.front());
        for (int match = 1; match <= c.matchesToWin; ++match) {
            game.BuildStep();
            // Stops 0.05 s before the trails land, when the picture of the match before must still
            // be showing.
            backend.StepSeconds(kFlight - 0.05);
            EXPECT_EQ(c.image()->sprite, pictures[static_cast<std::size_t>(match - 1)]) << "match " << match << ": still flying";
            // Goes on one frame at a time instead of by a fixed wait, so that the game state below
            // is read in the very frame in which the picture changes.
            ASSERT_TRUE(StepUntil([&] { return c.image()->sprite == pictures[static_cast<std::size_t>(match)]; }))
                << "match " << match;
            EXPECT_EQ(State(), match == c.matchesToWin ? GameState::Win : GameState::Playing)
                << "match " << match << ": the goal is tested in the frame of the step";
            EXPECT_TRUE(Piece().Find("MagicSparkle")) << "a sparkle lands with the step";
            // Leaves the loop in the frame of the win. Waiting for the sparkle as well would shift
            // the clock from which cardAfter() is measured.
            if (match == c.matchesToWin) break;
            backend.StepSeconds(build_pieces::kLandingSeconds + 0.05);
            EXPECT_FALSE(Piece().Find("MagicSparkle")) << "each sparkle is gone after its time";
        }
        // The board stays live while the win plays: one more match finds the list used up.
        game.BuildStep();
        // Stops 0.1 s before the card is due; the 0.2 s step further down then ends 0.1 s after
        // it.
        backend.StepSeconds(c.cardAfter() - 0.1);
        EXPECT_FALSE(WinCardShown()) << "the win sequence is still playing";
        EXPECT_EQ(c.image()->sprite, pictures.back()) << "a match after the goal keeps the last picture";
        backend.StepSeconds(0.2);
        EXPECT_TRUE(WinCardShown());
        // The surplus match was made at the win, and its flight may be longer than the time to the
        // card. A further full flight ensures that its step has run before the picture and the
        // count are read.
        backend.StepSeconds(kFlight);
        EXPECT_EQ(c.image()->sprite, pictures.back());
        // For the pond the count ends at 4 while the last picture has index 3, so the count may
        // pass the end of the list and the picture must not follow it.
        EXPECT_EQ(c.count(), c.matchesToWin + 1) << "the surplus match is counted, and read safely";
        EXPECT_EQ(State(), GameState::Win);
        Leave();
    }
}

// The matches are made at 0 s and 0.4 s. The first check falls at kFlight + 0.05 and the second at
// kFlight + 0.45, each 0.05 s after one flight ends, so a step that queued behind the other would
// show as a count of 1.
TEST_F(MagicLevel, TwoQuickMatchesEachReadTheCounterWhenTheirOwnFlightIsOver) {
    const PictureGame& c = kPictureGames[1];
    MiniGame& game = Start(c.level);
    game.BuildStep();
    backend.StepSeconds(0.4);
    game.BuildStep();
    backend.StepSeconds(kFlight - 0.4 + 0.05);
    EXPECT_EQ(c.count(), 1);
    EXPECT_EQ(c.image()->sprite, c.pictures()[1]);
    backend.StepSeconds(0.4);
    EXPECT_EQ(c.count(), 2) << "the second step does not wait for the first one's rest";
    EXPECT_EQ(c.image()->sprite, c.pictures()[2]);
}

TEST_F(MagicLevel, ThePondsHeroJumpsForEveryMatchButTheLastWhichItCelebrates) {
    // The cast holds only as long as level 75's magic game is FillThePond; the same goes for
    // GrowTheFlower on level 31 below.
    auto& game = static_cast<FillThePond&>(Start(75));
    SkeletonAnimation& hero = *game.hero->skeletonAnimation;
    for (int match = 1; match <= 3; ++match) {
        game.BuildStep();
        backend.StepSeconds(kFlight + 0.05);
        EXPECT_EQ(hero.CurrentClipName(), match < 3 ? RabbitJumpRig::kJumpX2 : RabbitJumpRig::kJumpX3) << "match " << match;
        // By now the clip has run for the length of the double jump and about 0.15 s more. The
        // first two matches are back to idle, while the longer winning jump is still playing.
        backend.StepSeconds(game.hero->GetLength_JumpX2() + 0.1);
        EXPECT_EQ(hero.CurrentClipName(), match < 3 ? RabbitJumpRig::kIdle : RabbitJumpRig::kJumpX3)
            << "match " << match << ": back to idle, except in the win";
    }
}

TEST_F(MagicLevel, TheFlowerGrowsInItsStagesAndBloomsOnTheThirdMatch) {
    auto& flower = static_cast<GrowTheFlower&>(Start(31));
    // A reference to the live renderer, so later reads see the current picture; the seed is copied
    // out now because the first match replaces it.
    const SpriteRenderer& shown = *flower.flowerObjs.front()->GetComponent<SpriteRenderer>();
    const SpritePtr seed = shown.sprite;
    struct Stage {
        SpritePtr first, second;
    };
    // The first stage has a single picture, entered twice so that one loop can check all three
    // stages. The at() calls throw if a stage has fewer than two pictures.
    const Stage stages[] = {{flower.stage0, flower.stage0},
                            {flower.stage1.at(0), flower.stage1.at(1)},
                            {flower.stage2.at(0), flower.stage2.at(1)}};
    SpritePtr before = seed;
    for (int match = 1; match <= 3; ++match) {
        SCOPED_TRACE("match " + std::to_string(match));
        const Stage& stage = stages[match - 1];
        flower.BuildStep();
        backend.StepSeconds(kFlight - 0.05);
        EXPECT_EQ(shown.sprite, before);
        backend.StepSeconds(0.1);
        EXPECT_EQ(shown.sprite, stage.first);
        // The clock stood 0.05 s past the flight, so this lands 0.05 s past the second picture.
        backend.StepSeconds(GrowTheFlower::kSecondPictureSeconds);
        EXPECT_EQ(shown.sprite, stage.second) << "the stage opens out 0.2 s later";
        before = stage.second;
        if (match < 3) {
            EXPECT_EQ(State(), GameState::Playing);
            // Spaces the matches out, so that one step has run its course before the next begins.
            backend.StepSeconds(1.0);
        }
    }
    // The bloom: Win half a second after the last picture, the win card 1.3 s after that.
    backend.StepSeconds(StagedGame::kBuildRestSeconds - 0.15);
    // The loop ended 0.05 s after the last picture, so the clock now stands 0.1 s before the rest
    // is over and the win is declared.
    EXPECT_EQ(State(), GameState::Playing);
    flower.BuildStep();  // a fourth match, made while the flower blooms
    backend.StepSeconds(0.1);
    EXPECT_EQ(State(), GameState::Win);
    backend.StepSeconds(GrowTheFlower::kWinPopupSeconds - 0.15);
    EXPECT_FALSE(WinCardShown());
    backend.StepSeconds(0.2);
    EXPECT_TRUE(WinCardShown());
    backend.StepSeconds(kFlight + 1);
    // The extra match raises the counter to 4, past the three stages, so the picture must not be
    // chosen from the counter alone.
    EXPECT_EQ(shown.sprite, flower.stage2.at(1)) << "the fourth match changes nothing";
    EXPECT_EQ(flower.flowerObjCount, 4);
}

// A new player on level 31 meets the magic lesson: the hand shows three magic tiles, and their
// match is the flower's first stage.
TEST_F(MagicLevel, TheMagicLessonsTilesAreTheFlowersFirstMatch) {
    auto& flower = static_cast<GrowTheFlower&>(Start(31));
    backend.StepSeconds(1);
    const TutorialManager* lesson = TutorialManager::Current();
    ASSERT_TRUE(lesson) << "the lesson shows on a first visit";
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kMagicTileUnlock), 1);
    // The lesson's tiles are gathered before the first tap, because taking a tile changes the
    // board's list and must not happen while that list is being walked.
    std::vector<Tile*> steps;
    for (const Ref<Tile>& tile : AllTileController::instance->tiles_on_board)
        if (tile && tile->tutorialObject) steps.push_back(tile.Get());
    ASSERT_EQ(steps.size(), 3u);
    for (Tile* tile : steps) {
        EXPECT_EQ(tile->tileType, TileType::special_magic);
        tile->OnMouseDown();
        // Lets each tap play out before the next tile is taken.
        backend.StepSeconds(0.4);
    }
    // Both waits go frame by frame, since the effect and its trails are short-lived and a fixed
    // step could jump over them.
    ASSERT_TRUE(StepUntil([&] { return world.Find("MagicObject") != nullptr; })) << "each magic tile becomes a magic effect";
    EXPECT_FALSE(world.Find("FormationObject")) << "not the build tiles' brick";
    ASSERT_TRUE(StepUntil([&] { return Piece().Find("MagicTrail") != nullptr; })) << "the magic tiles send their trails";
    backend.StepSeconds(kFlight + 0.5);
    EXPECT_EQ(flower.flowerObjCount, 1);
    EXPECT_EQ(flower.flowerObjs.front()->GetComponent<SpriteRenderer>()->sprite, flower.stage0);
    // Playing the lesson's match must both record the lesson as done and take it off the screen.
    EXPECT_TRUE(GameData::Instance()->IsDoneTutorialState(TutorialState::Level31));
    EXPECT_FALSE(TutorialManager::Current());
}

}  // namespace
}  // namespace tt
