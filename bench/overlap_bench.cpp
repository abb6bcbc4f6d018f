// Cost of the board-wide covering refresh: every tile of a 500-tile, three-layer board probes the
// tiles above it with five circles (four near its corners, one at its centre).
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

// Our tile geometry: pictures on a grid of whole tiles, tap colliders a margin larger.
constexpr Vec2 kStep{1.28f, 1.44f};
constexpr Vec2 kCollider{1.38f, 1.54f};
constexpr float kLayerDepth = 0.1f;
constexpr float kBigRadius = 0.1f;
constexpr float kSmallRadius = 0.06f;
constexpr std::array<Vec2, 4> kProbes = {Vec2{-0.52f, 0.60f}, Vec2{0.52f, 0.60f}, Vec2{0.52f, -0.60f},
                                         Vec2{-0.52f, -0.60f}};

struct Layer {
    int columns, rows;
};
constexpr std::array<Layer, 3> kLayers = {Layer{12, 17}, Layer{11, 16}, Layer{10, 12}};  // 500 tiles

struct Board {
    World world;
    std::vector<GameObject*> tiles;

    Board() {
        GameObject& root = world.CreateObject("LevelBoard");
        GameObject& level = world.CreateObject("Level", &root.transform());
        GameObject& container = world.CreateObject("Tiles", &level.transform());
        for (int layer = 0; layer < static_cast<int>(kLayers.size()); ++layer) {
            const float shift = 0.5f * static_cast<float>(layer);
            for (int row = 0; row < kLayers[layer].rows; ++row)
                for (int column = 0; column < kLayers[layer].columns; ++column) {
                    GameObject& tile = world.CreateObject("tile", &container.transform());
                    tile.transform().SetLocalPosition({kStep.x * (static_cast<float>(column) + shift),
                                                       kStep.y * (static_cast<float>(row) + shift),
                                                       -kLayerDepth * static_cast<float>(layer)});
                    tile.AddComponent<BoxCollider2D>(kCollider);
                    tiles.push_back(&tile);
                }
        }
        world.Step(1.0f / 60);
    }

    // One covering refresh of the whole board; returns the number of hits so nothing is optimised away.
    std::size_t Refresh() const {
        std::size_t hits = 0;
        for (GameObject* tile : tiles) {
            const Vec2 centre = tile->transform().position().xy();
            for (Vec2 probe : kProbes) hits += Physics2D::OverlapCircleAll(centre + probe, kSmallRadius).size();
            hits += Physics2D::OverlapCircleAll(centre, kBigRadius).size();
        }
        return hits;
    }
};

void BM_CoveringRefresh(benchmark::State& state) {
    Board board;
    for (auto _ : state) benchmark::DoNotOptimize(board.Refresh());
    state.SetItemsProcessed(state.iterations() * static_cast<long>(board.tiles.size() * (kProbes.size() + 1)));
}
BENCHMARK(BM_CoveringRefresh)->Unit(benchmark::kMillisecond);

// A frame in which nothing moved: the price of keeping colliders and trigger pairs current.
void BM_IdleStep(benchmark::State& state) {
    Board board;
    for (auto _ : state) board.world.Step(1.0f / 60);
}
BENCHMARK(BM_IdleStep)->Unit(benchmark::kMicrosecond);

// A frame in which one tile was taken off the board and another put back.
void BM_StepAfterTap(benchmark::State& state) {
    Board board;
    Transform& tile = board.tiles.back()->transform();
    const Vec3 home = tile.localPosition();
    bool away = false;
    for (auto _ : state) {
        away = !away;
        tile.SetLocalPosition(away ? Vec3{-40, -40, 0} : home);
        board.world.Step(1.0f / 60);
    }
}
BENCHMARK(BM_StepAfterTap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tt
