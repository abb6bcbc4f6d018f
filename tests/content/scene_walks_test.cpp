// A frame of the game scene must not walk the scene for what it can know: the main camera, whether
// an object is active, the sprites it shows, the UI among the world's objects, which components
// have frame calls, which world placements changed. None of these costs may grow with the board.
#include <gtest/gtest.h>

#include <cstddef>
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
#include "platform/ui/ui_system.hpp"
#include "platform/world.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

struct Costs {
    std::uint64_t searches;
    std::uint64_t activityUpdates;
    std::uint64_t uiVisits;
    std::uint64_t worldMatrices;
    std::size_t frameCallers;
};

// What 30 frames of the game scene with a board of `tiles` tiles at rest cost, each frame stepped
// and listed as the window would. The top bar's avatar bobs all the while, so placements change
// every frame.
Costs FramesWithABoardOf(int tiles) {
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
    builder.Build(world, list);
    const UiSystem& ui = world.GetSystem<UiSystem>();
    const std::uint64_t placements = Transform::PlacementVersion();
    const Costs before{world.sceneSearches(), world.activityUpdates(), ui.visits(), Transform::WorldMatricesMade(), 0};
    for (int frame = 0; frame < 30; ++frame) {
        backend.Step();
        builder.Build(world, list);
    }
    EXPECT_GT(Transform::PlacementVersion(), placements) << "something moved";
    const std::uint64_t searches = world.sceneSearches();
    EXPECT_EQ(Camera::main(world), &scene.camera);
    EXPECT_EQ(world.sceneSearches(), searches) << "the world knows its camera";
    return {world.sceneSearches() - before.searches, world.activityUpdates() - before.activityUpdates,
            ui.visits() - before.uiVisits, Transform::WorldMatricesMade() - before.worldMatrices, world.frameCallers()};
}

TEST(SceneWalks, AFrameCostsNoMoreForALargerBoard) {
    const Costs small = FramesWithABoardOf(20);
    const Costs large = FramesWithABoardOf(600);
    // The sprites' list is kept while no object comes, goes or moves among the others; the
    // camera and the behaviours' activity are known, so a board at rest changes no activity flag.
    EXPECT_EQ(small.searches, 0u);
    EXPECT_EQ(large.searches, 0u);
    EXPECT_EQ(small.activityUpdates, 0u);
    EXPECT_EQ(large.activityUpdates, 0u);
    // The UI's layout and walks pass the board by; a tile that started has no frame call left;
    // the avatar's bob makes its own matrices again, not the tiles'.
    EXPECT_GT(small.uiVisits, 0u);
    EXPECT_EQ(large.uiVisits, small.uiVisits);
    EXPECT_EQ(large.frameCallers, small.frameCallers);
    EXPECT_GT(small.worldMatrices, 0u);
    EXPECT_EQ(large.worldMatrices, small.worldMatrices);
}

}  // namespace
}  // namespace tt
