// A frame of the game scene must not walk the scene for what it can know: the main camera, or
// whether an object is active. Neither cost may grow with the board.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "board/all_tile_controller.hpp"
#include "board/tile_builder.hpp"
#include "board/tile_geometry.hpp"
#include "content/game_scene.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/render_list_builder.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

struct Walks {
    std::uint64_t searches;
    std::uint64_t activityUpdates;
};

// What 30 frames of the game scene with a board of `tiles` tiles at rest cost in walks, each
// frame stepped and listed as the window would.
Walks FramesWithABoardOf(int tiles) {
    test::ActiveSettings settings;
    World world;
    HeadlessBackend backend(world);
    GameScene scene = BuildGameScene(world);
    auto& controller = world.CreateObject("AllTileController").AddComponent<AllTileController>();
    GameObject& level = world.CreateObject("Level", &world.CreateObject("LevelBoard").transform());
    Transform& container = world.CreateObject("Tiles", &level.transform()).transform();
    controller.StartLevel(level.transform(), 1.1f, 0.1f);
    for (int n = 0; n < tiles; ++n) {
        TileDescription tile;
        tile.name = "tile_" + std::to_string(n + 1);
        tile.localPosition = {TileGeometry::kTileWidth * static_cast<float>(n % 10 - 5),
                              TileGeometry::kTileHeight * static_cast<float>(n / 10 % 12 - 6), TileGeometry::LayerZ(n / 120)};
        tile.layerNo = n / 120 + 1;
        BuildTile(tile, container);
    }
    controller.FindTotalTilesOnBoard();
    backend.StepSeconds(1);

    RenderListBuilder builder;
    RenderList list;
    const Walks before{world.sceneSearches(), world.activityUpdates()};
    for (int frame = 0; frame < 30; ++frame) {
        backend.Step();
        builder.Build(world, list);
    }
    const std::uint64_t searches = world.sceneSearches();
    EXPECT_EQ(Camera::main(world), &scene.camera);
    EXPECT_EQ(world.sceneSearches(), searches) << "the world knows its camera";
    return {world.sceneSearches() - before.searches, world.activityUpdates() - before.activityUpdates};
}

TEST(SceneWalks, AFrameWalksTheSceneNoMoreForALargerBoard) {
    const Walks small = FramesWithABoardOf(20);
    const Walks large = FramesWithABoardOf(600);
    // The frame's list of sprites is the one walk a frame makes; the camera and the behaviours'
    // activity are known, so a board at rest changes no activity flag.
    EXPECT_EQ(small.searches, 30u);
    EXPECT_EQ(large.searches, small.searches);
    EXPECT_EQ(small.activityUpdates, 0u);
    EXPECT_EQ(large.activityUpdates, 0u);
}

}  // namespace
}  // namespace tt
