/*
 * Calls the board controller's booster, continue, clearing and pause actions directly and checks
 * the tiles, the tray and the booster counts they leave. BoardFixture supplies the world, the
 * board and simulated time; a test builds a small board, taps tiles into the tray, sets the
 * pending booster on the game manager, makes the call and lets time pass. Boosters adds the
 * player's record and buttons to that same world, so it is made after the fixture and destroyed
 * before it. Table tests build a new fixture per case, so no case inherits another's moves.
 * Several checks are made before time passes, because what changes at once and what waits for the
 * movement is part of the behaviour.
 */
#include "board/all_tile_controller.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/booster_counter.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "content/ui_root.hpp"
#include "flow/game_data.hpp"
#include "flow/game_manager.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/world.hpp"
#include "support/board_fixture.hpp"

namespace tt {
namespace {

using test::BoardFixture;
using test::Face;
using test::kW;
using test::TileSpec;
using Names = std::vector<std::string>;

// Compares by object, not by name. A tile can still exist in the world after it has left this
// list, so being found by the fixture does not mean being listed.
bool Listed(const BoardFixture& f, const std::string& name) {
    const auto& list = f.board->tiles_on_board;
    return std::find(list.begin(), list.end(), Ref<Tile>(&f.tile(name))) != list.end();
}

// These are three separate states, and a tile that comes back to the board needs all of them
// restored before the player can take it again.
bool Tappable(const BoardFixture& f, const std::string& name) {
    const Tile& tile = f.tile(name);
    return f.OnBoard(name) && tile.isClickable && tile.TapCollider()->enabled();
}

void ExpectNear(Vec3 actual, Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4) << what;
}

// The player's record with two of each booster, the three booster buttons (not pressable, as
// while a booster is carried out) and a count of the redraws they are asked for.
struct Boosters {
    // Two of each booster make a wrong spend visible in any position of Counts(), and buttons that
    // start disabled show whether the controller enables them again. The listener is added last,
    // so setting the counts here adds nothing to redrawCount.
    explicit Boosters(BoardFixture& f) : data(f.world.CreateObject("GameData").AddComponent<GameData>()) {
        data.SetNumberOfUndoBooster(2);
        data.SetNumberOfShuffleBooster(2);
        data.SetNumberOfSHintBooster(2);
        f.gm->undo_Booster = &Button(f, "UndoButton");
        f.gm->shuffle_Booster = &Button(f, "ShuffleButton");
        f.gm->hint_Booster = &Button(f, "HintButton");
        redraws = GameData::OnNumBoosterChanged.AddListener([this] { ++redrawCount; });
    }
    // The event is static and outlives this object, while the listener holds its address; left in
    // place, the next change of a count would call into a destroyed object.
    ~Boosters() { GameData::OnNumBoosterChanged.RemoveListener(redraws); }
    // A copy would share the listener's id, and its destructor would remove the listener the
    // original still needs.
    Boosters(const Boosters&) = delete;
    Boosters& operator=(const Boosters&) = delete;

    static BoosterCounter& Button(BoardFixture& f, const char* name) {
        GameObject& object = f.world.CreateObject(name);
        // Written as tt::Button because the function's own name hides the component type inside
        // this struct.
        object.AddComponent<tt::Button>().interactable = false;
        return object.AddComponent<BoosterCounter>();
    }
    static bool Pressable(const Ref<BoosterCounter>& counter) { return counter->GetComponent<tt::Button>()->interactable; }
    std::vector<int> Counts() const {
        return {data.NumberOfUndoBooster(), data.NumberOfShuffleBooster(), data.NumberOfSHintBooster()};
    }

    // Refers to a component the fixture's world owns, so it is valid only as long as the fixture.
    GameData& data;
    int redrawCount = 0;
    UiEvent<>::ListenerId redraws;
};

TEST(BoardController, BoosterUseDoneSpendsTheBoosterBeingCarriedOut) {
    struct Case {
        BOOSTER_TYPE booster;
        std::vector<int> counts;  // undo, shuffle, hint
    };
    // The pending booster alone decides which count drops. NONE spends nothing, yet the buttons
    // are still enabled and one redraw is still asked for.
    const std::vector<Case> cases = {
        {BOOSTER_TYPE::UNDO_BOOSTER, {1, 2, 2}},
        {BOOSTER_TYPE::SHUFFLE_BOOSTER, {2, 1, 2}},
        {BOOSTER_TYPE::HINT_BOOSTER, {2, 2, 1}},
        {BOOSTER_TYPE::NONE, {2, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.booster));
        BoardFixture f;
        Boosters boosters(f);
        f.gm->booster = c.booster;
        f.board->BoosterUseDone();
        EXPECT_EQ(boosters.Counts(), c.counts);
        EXPECT_EQ(f.gm->booster, BOOSTER_TYPE::NONE);
        EXPECT_TRUE(Boosters::Pressable(f.gm->undo_Booster));
        EXPECT_TRUE(Boosters::Pressable(f.gm->shuffle_Booster));
        EXPECT_TRUE(Boosters::Pressable(f.gm->hint_Booster));
        EXPECT_EQ(boosters.redrawCount, 1);
    }
}

TEST(BoardController, UndoReturnsTheNewestTakeStillRecorded) {
    struct Case {
        const char* what;
        const char* row;
        Names taps;
        bool rebuildBeforeUndo;
        const char* returned;
        Names tray;
    };
    // In the second case the three A tiles match and leave the record, so the newest take still
    // recorded is B, although it was tapped first. In the third the tray holds A, A2, B, and
    // undoing A2 moves B from slot 2 to slot 1.
    const std::vector<Case> cases = {
        {"right after a take", "ABC", {"A"}, false, "A", {}},
        {"after the last take was matched, the earlier one still in the tray", "BAAAC", {"B", "A", "A2", "A3"}, false,
         "B", {}},
        // A take-back or a bomb rebuilds the board list while tiles wait in the tray; A2 went in
        // next to A, so B has to move back a slot.
        {"after a rebuild of the board list", "ABAC", {"A", "B", "A2"}, true, "A2", {"A", "B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture f;
        Boosters boosters(f);
        f.BuildRow(c.row);
        // Read before the taps, because a tap moves the tile away from its place.
        const Vec3 home = f.tile(c.returned).transform().localPosition();
        for (const std::string& name : c.taps) f.TapAndSettle(name);
        if (c.rebuildBeforeUndo) f.board->FindTotalTilesOnBoard();
        // Read after the taps, since only the step of the undo itself is checked.
        const int moves = f.board->moveID;
        f.gm->booster = BOOSTER_TYPE::UNDO_BOOSTER;

        f.board->Undo_last_move();
        // The tile belongs to the board and the booster is spent as soon as the call returns; only
        // the movement and the scaling take time.
        EXPECT_TRUE(f.OnBoard(c.returned));
        EXPECT_EQ(f.board->moveID, moves - 1);
        EXPECT_EQ(boosters.Counts(), (std::vector<int>{1, 2, 2}));
        f.Seconds(0.1);
        // At 0.1 s of the 0.15 s move the tile is still larger than its board size of 1. The next
        // step reaches 0.167 s, just past the end.
        EXPECT_GT(f.tile(c.returned).transform().localScale().x, 1.01f) << "still shrinking";
        f.Seconds(0.067);
        const Transform& t = f.tile(c.returned).transform();
        ExpectNear(t.localPosition(), home, "back home within 0.15 s");
        EXPECT_FLOAT_EQ(t.localScale().x, 1.0f);
        EXPECT_TRUE(Tappable(f, c.returned));
        EXPECT_TRUE(Listed(f, c.returned));
        f.Settle();
        EXPECT_EQ(f.TrayNames(), c.tray);
        EXPECT_EQ(f.state(), GameState::Playing);
        for (int i = 0; i < static_cast<int>(c.tray.size()); ++i) {
            EXPECT_NEAR(f.tile(c.tray[static_cast<std::size_t>(i)]).transform().localPosition().x,
                        Tile::TraySlot(i).x, 1e-4)
                << "the tray re-packs";
        }
        // Taking the tile once more shows that the undo restored its tap state and not just its
        // position.
        f.TapAndSettle(c.returned);
        EXPECT_FALSE(f.OnBoard(c.returned)) << "it can be taken again";
    }
}

TEST(BoardController, UndoWithNothingRecordedLeavesTheBoardAlone) {
    BoardFixture f;
    // The repeats of a letter are named A2 and A3. The three match, which empties the undo record
    // while B stays on the board.
    f.BuildRow("AAAB");
    for (const char* name : {"A", "A2", "A3"}) f.TapAndSettle(name);
    ASSERT_TRUE(f.board->UndoTileList.empty());
    f.board->Undo_last_move();
    f.Settle();
    // The match has already brought the count back to 0; an undo that counted down without a
    // recorded take would leave -1.
    EXPECT_EQ(f.board->moveID, 0);
    EXPECT_TRUE(f.TrayNames().empty());
    // Holds both when the matched tile no longer exists and when it has merely left the board.
    EXPECT_FALSE(f.Has("A") && f.OnBoard("A"));
    EXPECT_TRUE(f.OnBoard("B"));
}

TEST(BoardController, ShuffleExchangesThePositionsOfTheMovableTiles) {
    BoardFixture f;
    Boosters boosters(f);
    // The half tile and the tile on the upper layer take part in the exchange; the bubble and the
    // stone must keep their places.
    f.Build({{"a", 0, 0, 0, TileType::normal, Face(1)},
             {"b", kW, 0, 0, TileType::normal, Face(2)},
             {"c", 2 * kW, 0, 0, TileType::half, Face(3)},
             {"bubble", 3 * kW, 0, 0, TileType::bubble, Face(4)},
             {"d", 4 * kW, 0, 0, TileType::normal, Face(5)},
             {"stone", 5 * kW, 0, 0, TileType::stone, Face(6)},
             {"top", kW / 2, 0, 1, TileType::normal, Face(7)}});
    const Names movable = {"a", "b", "c", "d", "top"};
    std::map<std::string, Vec3> before;
    std::map<std::string, TileName> faces;
    for (const char* name : {"a", "b", "c", "bubble", "d", "stone", "top"}) {
        before[name] = f.tile(name).transform().position();
        faces[name] = f.tile(name).tileName;
    }
    // A fixed seed gives the same exchange on each run, so the check that something moved cannot
    // fail by a chance draw that leaves all tiles in place.
    f.board->rng = SeededRandom(11);
    f.gm->booster = BOOSTER_TYPE::SHUFFLE_BOOSTER;

    f.board->ShuffleAllTile();
    f.Seconds(0.05);
    EXPECT_EQ(boosters.data.NumberOfShuffleBooster(), 2) << "spent when the moves have started";
    f.Settle();
    EXPECT_EQ(boosters.data.NumberOfShuffleBooster(), 1);
    // Comparing the positions as multisets ignores which tile went where but still notices a place
    // used twice or left empty. Rounding to thousandths removes float noise: 0.50004 and 0.5 both
    // become 500.
    std::multiset<std::vector<float>> start, end;
    int moved = 0;
    for (const std::string& name : movable) {
        const Vec3 p = f.tile(name).transform().position();
        const Vec3 q = before[name];
        start.insert({std::round(q.x * 1000), std::round(q.y * 1000), std::round(q.z * 1000)});
        end.insert({std::round(p.x * 1000), std::round(p.y * 1000), std::round(p.z * 1000)});
        // The tiles were all built at y 0, so a move shows in x or z.
        if (std::abs(p.x - q.x) > 1e-3f || std::abs(p.z - q.z) > 1e-3f) ++moved;
        EXPECT_EQ(f.tile(name).tileName, faces[name]) << "faces stay with their tiles";
    }
    EXPECT_EQ(end, start) << "every starting position is taken by exactly one of them";
    EXPECT_GT(moved, 0);
    for (const char* name : {"bubble", "stone"}) ExpectNear(f.tile(name).transform().position(), before[name], name);
}

TEST(BoardController, ShuffleOfABoardWithNothingMovableSpendsNothing) {
    BoardFixture f;
    Boosters boosters(f);
    f.Build({{"bubble", 0, 0, 0, TileType::bubble, Face(1)}, {"stone", kW, 0, 0, TileType::stone, Face(2)}});
    f.gm->booster = BOOSTER_TYPE::SHUFFLE_BOOSTER;
    // With no tile to move, the call never gets as far as spending: the counts stay, and the
    // pending booster is not set back to NONE as it is after a completed use.
    f.board->ShuffleAllTile();
    f.Settle();
    EXPECT_EQ(boosters.Counts(), (std::vector<int>{2, 2, 2}));
    EXPECT_EQ(f.gm->booster, BOOSTER_TYPE::SHUFFLE_BOOSTER) << "the pending shuffle waits for the next press";
}

// Returned tile number k of the level lands in column k mod 7, row k div 7 of the strip.
Vec3 Strip(int k) {
    // For k = 6 this gives column 6 of row 0, at (3.3, -4.4, 0). For k = 7 it wraps to column 0 of
    // row 1, at (-3.3, -4.3, -0.02).
    const int c = k % 7, r = k / 7;
    return {1.1f * static_cast<float>(c) - 3.3f, 0.1f * static_cast<float>(r) - 4.4f, -0.02f * static_cast<float>(r)};
}

TEST(BoardController, TakeBackReturnsTrayTilesToTheStrip) {
    struct Case {
        const char* what;
        Names taps;
        int returnedBefore;
        Names returned;
        Names tray;
    };
    // One or two tray tiles go back in tray order; from four, the last three go, starting with the
    // last. In the final case six places are taken, so A gets place 6 at the end of the first row
    // and B gets place 7 in the second.
    const std::vector<Case> cases = {
        {"one tile: slot 0", {"A"}, 0, {"A"}, {}},
        {"two tiles: slots 0 and 1", {"A", "B"}, 0, {"A", "B"}, {}},
        {"four tiles: the last three, last first", {"A", "B", "C", "D"}, 0, {"D", "C", "B"}, {"A"}},
        {"the eighth returned tile starts the second row", {"A", "B"}, 6, {"A", "B"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture f;
        Boosters boosters(f);
        f.BuildRow("ABCDEF");
        for (const std::string& name : c.taps) f.TapAndSettle(name);
        for (int i = 0; i < c.returnedBefore; ++i)
            f.board->returnTilesUsingBoosters.push_back(&f.world.CreateObject("returned earlier"));
        // Taken while the tile is in the tray. World scale is compared because the parent changes,
        // and a parent's own scale could hide a change in local scale.
        const float trayScale = f.tile(c.taps.front()).transform().lossyScale().x;
        f.gm->booster = BOOSTER_TYPE::HINT_BOOSTER;

        f.board->SelectHintBooster2();
        // Spent as soon as the call returns, unlike the shuffle, which spends once its moves have
        // started.
        EXPECT_EQ(boosters.Counts(), (std::vector<int>{2, 2, 1}));
        f.Seconds(0.12);
        for (std::size_t i = 0; i < c.returned.size(); ++i) {
            const std::string& name = c.returned[i];
            ExpectNear(f.tile(name).transform().position(), Strip(c.returnedBefore + static_cast<int>(i)), name);
            EXPECT_FLOAT_EQ(f.tile(name).transform().lossyScale().x, trayScale) << name << " keeps the tray's size";
            EXPECT_TRUE(Tappable(f, name)) << name;
            EXPECT_TRUE(Listed(f, name)) << name;
            // The new tiles must follow the earlier entries in the order of return, because the
            // list gives the next tile its place.
            EXPECT_EQ(f.board->returnTilesUsingBoosters[static_cast<std::size_t>(c.returnedBefore) + i].Get(),
                      &f.tile(name).gameObject());
        }
        f.Settle();
        EXPECT_EQ(f.TrayNames(), c.tray);
        f.TapAndSettle(c.returned.front());
        EXPECT_FALSE(f.OnBoard(c.returned.front())) << "a returned tile can be taken again";
    }
}

TEST(BoardController, TakeBackWithAnEmptyTrayDoesNothing) {
    BoardFixture f;
    Boosters boosters(f);
    f.BuildRow("AB");
    f.gm->booster = BOOSTER_TYPE::HINT_BOOSTER;
    f.board->SelectHintBooster2();
    f.Settle();
    EXPECT_EQ(boosters.Counts(), (std::vector<int>{2, 2, 2}));
    EXPECT_TRUE(f.board->returnTilesUsingBoosters.empty());
}

TEST(BoardController, ContinueAfterOutOfSpaceReturnsTheLastThreeTrayTiles) {
    BoardFixture f;
    Boosters boosters(f);
    // Eight different faces, so nothing matches: seven taps fill the tray and H stays behind on
    // the board.
    f.BuildRow("ABCDEFGH");
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) f.TapAndSettle(name);
    ASSERT_EQ(f.state(), GameState::OutOfSpace);
    // A pending take-back is set on purpose. Continuing returns tiles the same way but must
    // neither spend this booster nor clear it.
    f.gm->booster = BOOSTER_TYPE::HINT_BOOSTER;
    f.levelManager->SetGameStatus(GameState::Playing);

    f.board->continueGameClick();
    f.Settle();
    // Seven less three leaves four, and G, F and E take places 0, 1 and 2 of the strip.
    EXPECT_EQ(f.TrayNames(), (Names{"A", "B", "C", "D"}));
    const Names returned = {"G", "F", "E"};
    for (int i = 0; i < 3; ++i) {
        const std::string& name = returned[static_cast<std::size_t>(i)];
        ExpectNear(f.tile(name).transform().position(), Strip(i), name);
        EXPECT_TRUE(Tappable(f, name)) << name;
    }
    EXPECT_EQ(boosters.Counts(), (std::vector<int>{2, 2, 2})) << "continuing is paid in coins, not boosters";
    EXPECT_EQ(f.gm->booster, BOOSTER_TYPE::HINT_BOOSTER);
    f.TapAndSettle("G");
    EXPECT_EQ(f.TrayNames(), (Names{"A", "B", "C", "D", "G"}));
    EXPECT_EQ(f.state(), GameState::Playing);
}

TEST(BoardController, BombCompletesTheTrayGroupsFromTheBoardOrRemovesNothing) {
    struct Case {
        const char* what;
        std::vector<TileSpec> tiles;
        Names taps;
        Names removed;
    };
    // Sets tiles side by side, one width apart, and pairs names with faces by index, so both lists
    // need the same length.
    auto row = [](std::vector<std::pair<std::string, TileType>> kinds, std::vector<int> faces) {
        std::vector<TileSpec> tiles;
        for (std::size_t i = 0; i < kinds.size(); ++i)
            tiles.push_back({kinds[i].first, kW * static_cast<float>(i), 0, 0, kinds[i].second, Face(faces[i])});
        return tiles;
    };
    const TileType n = TileType::normal;
    // With A, B, B2 in the tray, two more A and one more B complete the groups, so A2, A3 and B3
    // go and the C tiles stay. In the second case the board has one further tile of each face
    // where two are needed, so nothing is removed at all.
    const std::vector<Case> cases = {
        {"tray A B B",
         row({{"A", n}, {"B", n}, {"B2", n}, {"C", n}, {"A2", n}, {"A3", n}, {"B3", n}, {"C2", n}, {"C3", n}},
             {1, 2, 2, 3, 1, 1, 2, 3, 3}),
         {"A", "B", "B2"},
         {"A", "B", "B2", "A2", "A3", "B3"}},
        {"a half tile in the tray",
         row({{"H", TileType::half}, {"A", n}, {"H2", TileType::half}, {"A2", n}, {"B", n}}, {1, 2, 1, 2, 3}),
         {"H", "A"},
         {}},
        // Apart, so that no take turns the blank into a copy of its neighbour.
        {"a blank tile does not stand in for a face",
         {{"A", 0, 0, 0, n, Face(1)}, {"A2", 2 * kW, 0, 0, n, Face(1)}, {"E", 4 * kW, 0, 0, TileType::empty, Face(1)},
          {"A3", 6 * kW, 0, 0, n, Face(1)}},
         {"A"},
         {"A", "A2", "A3"}},
        {"an empty tray", row({{"A", n}, {"A2", n}, {"A3", n}}, {1, 1, 1}), {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoardFixture f;
        f.Build(c.tiles);
        for (const std::string& name : c.taps) f.TapAndSettle(name);
        const Names trayBefore = f.TrayNames();

        f.board->SelectBombBooster();
        f.Settle();
        // Goes over all tiles of the case, so a tile removed by mistake is noticed as well as one
        // left over. Removed tiles are inactive but still exist, which is why they can be looked
        // up.
        for (const TileSpec& spec : c.tiles) {
            const bool removed = std::find(c.removed.begin(), c.removed.end(), spec.name) != c.removed.end();
            EXPECT_EQ(f.tile(spec.name).gameObject().activeSelf(), !removed) << spec.name;
            if (removed) {
                EXPECT_FALSE(Listed(f, spec.name)) << spec.name;
            }
        }
        EXPECT_EQ(f.TrayNames(), c.removed.empty() ? trayBefore : Names{});
        if (!c.removed.empty()) {
            EXPECT_TRUE(f.board->UndoTileList.empty()) << "removed tiles cannot be undone";
            // Even when called, the undo must not put a removed tile back under the board's
            // container.
            f.board->Undo_last_move();
            f.Settle();
            for (const std::string& name : c.removed) EXPECT_NE(f.tile(name).transform().parent(), f.container) << name;
        }
    }
}

TEST(BoardController, FinalClearingExplodesEveryBoardTileOnce) {
    BoardFixture f;
    f.BuildRow("ABC");
    f.board->SolveRemainTiles();
    // The tiles are still there at 0.3 s and gone at 0.5 s, so the clearing must fall between the
    // two checks.
    f.Seconds(0.3);
    for (const char* name : {"A", "B", "C"}) EXPECT_TRUE(f.tile(name).gameObject().activeSelf()) << name;
    f.Seconds(0.2);
    for (const char* name : {"A", "B", "C"}) EXPECT_FALSE(f.tile(name).gameObject().activeSelf()) << name;
    int explosions = 0;
    // Explosions are objects at the top of the world, outside the board. Three for three tiles
    // means none exploded twice.
    for (Transform* root : f.world.roots())
        if (root->gameObject().name == "Explosion") ++explosions;
    EXPECT_EQ(explosions, 3);
}

TEST(BoardController, PauseOpensTheInGameSettingsPopup) {
    BoardFixture f;
    RegisterUIRoot();
    // A minimal popup under the path the pause button opens. It carries a BaseUIMenu on the popup
    // layer so that CanvasManager can show it and find it again.
    Resources::Register("UI/Popup/IngameSettingPopup", [](Transform* parent) -> GameObject& {
        GameObject& object = GameObject::Create("IngameSettingPopup", parent, true);
        object.AddComponent<BaseUIMenu>().UILayer = eUILayer::Popup;
        return object;
    });
    f.board->PauseButtton();
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown("UI/Popup/IngameSettingPopup"));
    // The registry is shared by the whole process, so the entry is taken out again for the tests
    // that follow.
    Resources::Unregister("UI/Popup/IngameSettingPopup");
}

}  // namespace
}  // namespace tt
