#include "flow/level_manager.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/all_tile_controller.hpp"
#include "board/level_file.hpp"
#include "board/level_loader.hpp"
#include "board/levels.hpp"
#include "board/tile.hpp"
#include "board/tile_geometry.hpp"
#include "content/game_scene.hpp"
#include "flow/game_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/log.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

struct ActiveSettings {
    SettingsStore store;
    ActiveSettings() { SettingsStore::SetActive(&store); }
    ~ActiveSettings() {
        if (SettingsStore::Active() == &store) SettingsStore::SetActive(nullptr);
    }
};

// The game scene with the shipped levels registered.
class LevelStart : public ::testing::Test {
protected:
    LevelStart() { RegisterLevelContent(std::filesystem::path(TILETRAIL_ASSETS_DIR) / "levels"); }

    Transform& Board() const { return *scene.gameManager.levelBoard->GetChild(0); }
    Transform& Tray() const { return scene.gameManager.bottomTileHolder->transform(); }
    std::vector<Tile*> Tiles() const {
        std::vector<Tile*> tiles;
        for (Transform* child : Board().GetChild(0)->children()) tiles.push_back(child->gameObject().GetComponent<Tile>());
        return tiles;
    }
    // Covered, worked out from the layout alone: a tile of a higher layer overlaps it.
    bool CoveredByLayout(const Tile& tile) const {
        const Vec3 p = tile.transform().localPosition();
        for (const Tile* other : Tiles()) {
            const Vec3 q = other->transform().localPosition();
            if (q.z < p.z && std::fabs(q.x - p.x) < TileGeometry::kTileWidth - 0.02f &&
                std::fabs(q.y - p.y) < TileGeometry::kTileHeight - 0.02f)
                return true;
        }
        return false;
    }
    // A press as the input delivers it.
    static void Press(Tile& tile) {
        const Collider2D* collider = tile.TapCollider();
        if (collider && collider->enabled() && tile.gameObject().activeInHierarchy()) tile.OnMouseDown();
    }

    ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
    LevelManager& manager = scene.levelManager;
};

TEST_F(LevelStart, BoardAndTraySlideInAndTapsWaitUntilTheCoveringIsKnown) {
    int entered = 0;
    const auto listener = LevelManager::OnEnterGame.AddListener([&] { ++entered; });
    manager.LoadLevel(2);
    LevelManager::OnEnterGame.RemoveListener(listener);

    EXPECT_EQ(manager.gameStatus(), GameState::Playing) << "Playing from the start, while the board flies in";
    EXPECT_EQ(entered, 1);
    EXPECT_EQ(manager.levelNum, 2);
    ASSERT_EQ(scene.gameManager.levelBoard->childCount(), 1);
    EXPECT_NEAR(Board().position().x, -12, 1e-4f);
    EXPECT_NEAR(Board().position().y, game_scene::kLevelBoardY + 0.2f, 1e-4f);
    EXPECT_NEAR(Tray().position().x, -12, 1e-4f);
    EXPECT_NEAR(Tray().position().y, -5.98f, 1e-4f);
    const std::vector<Tile*> tiles = Tiles();
    ASSERT_EQ(tiles.size(), 12u);
    Tile* covered = nullptr;
    std::vector<Tile*> free;
    for (Tile* tile : tiles) {
        if (!CoveredByLayout(*tile))
            free.push_back(tile);
        else if (!covered)
            covered = tile;
    }
    ASSERT_TRUE(covered);
    ASSERT_GE(free.size(), 2u);

    backend.StepSeconds(0.2);
    EXPECT_NEAR(Board().localScale().x, 1.45f, 1e-4f);
    EXPECT_EQ(scene.gameManager.BG->color, Color::White());

    // Sliding in: presses are not taken.
    backend.StepSeconds(1.1);
    EXPECT_GT(Board().position().x, -12);
    EXPECT_EQ(scene.gameManager.BG->color, scene.gameManager.afterBgColor);
    Press(*covered);
    Press(*free[0]);

    // Arrived: from that very frame taps are back, and only free tiles can be taken.
    for (int frame = 0; frame < 30 && std::fabs(Board().position().x) > 1e-4f; ++frame) backend.Step();
    EXPECT_NEAR(Board().position().x, 0, 1e-4f);
    EXPECT_NEAR(Tray().position().x, 0, 1e-4f);
    for (const Tile* tile : tiles) {
        EXPECT_TRUE(tile->isClickable) << tile->name();
        EXPECT_EQ(tile->This_tile_is_free(), !CoveredByLayout(*tile)) << tile->name();
    }
    Press(*covered);
    Press(*free[1]);
    backend.StepSeconds(0.5);
    EXPECT_EQ(covered->transform().parent(), Board().GetChild(0));
    EXPECT_EQ(free[0]->transform().parent(), Board().GetChild(0)) << "pressed while sliding in";
    EXPECT_EQ(free[1]->transform().parent(), &Tray());
}

TEST_F(LevelStart, IndexOutsideTheListThrowsBeforeAnythingIsBuilt) {
    for (int index : {-1, 40}) {
        EXPECT_THROW(manager.LoadLevel(index), std::out_of_range) << index;
        EXPECT_EQ(scene.gameManager.levelBoard->childCount(), 0) << index;
        EXPECT_NE(manager.gameStatus(), GameState::Playing) << index;
        EXPECT_NEAR(Tray().position().x, 0, 1e-4f) << index;
    }
}

TEST_F(LevelStart, LevelWhoseBoardWasRefusedIsReportedAndNotStarted) {
    LevelHolderObject entry;
    entry.levelNumber = "1";
    entry.LevelObject = "level_never_read";
    manager.levelHolder = std::make_shared<const LevelHolder>(LevelHolder{{entry}});
    LogCapture log;
    manager.LoadLevel(0);
    EXPECT_EQ(scene.gameManager.levelBoard->childCount(), 0);
    EXPECT_NE(manager.gameStatus(), GameState::Playing);
    EXPECT_TRUE(log.Contains("level_never_read")) << log.Text();
}

TEST_F(LevelStart, ResultScreensOpenFromTheStateSetter) {
    struct Case {
        GameState state;
        LevelType levelType;
        std::string_view screen;  // empty: none opens
        float delay;
    };
    const Case cases[] = {
        {GameState::OutOfSpace, LevelType::Normal, LevelManager::kUIOutOfSpacePopup, 0},
        {GameState::Win, LevelType::Normal, LevelManager::kUIWinPopup, 0.5f},
        {GameState::Win, LevelType::Special, "", 0},
    };
    manager.LoadLevel(0);
    backend.StepSeconds(1.5);
    for (const Case& c : cases) {
        CanvasManager::PopAllLayer(eUILayer::Menu);
        Levels::instance->levelType = c.levelType;
        const std::string label = std::string(ToString(c.state)) + " on a " + std::string(ToString(c.levelType)) + " level";
        manager.SetGameStatus(c.state);
        if (c.delay > 0) {
            backend.StepSeconds(c.delay - 0.05f);
            EXPECT_FALSE(CanvasManager::IsSpecificUIShown(c.screen)) << label << ": too early";
        }
        backend.StepSeconds(0.1);
        for (std::string_view path : {LevelManager::kUIWinPopup, LevelManager::kUIOutOfSpacePopup})
            EXPECT_EQ(CanvasManager::IsSpecificUIShown(path) != nullptr, path == c.screen) << label << ": " << path;
    }
}

TEST(LevelManagerAlone, SceneWithoutThePopupManagerOpensNoScreen) {
    SettingsStore store;
    SettingsStore::SetActive(&store);
    test::TestWorld world;
    auto& manager = world.CreateObject("LevelManager").AddComponent<LevelManager>();
    manager.SetGameStatus(GameState::OutOfSpace);
    world.Seconds(1);
    EXPECT_EQ(world.FindObjectOfType<CanvasManager>(), nullptr);
}

}  // namespace
}  // namespace tt
