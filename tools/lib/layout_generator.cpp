#include "lib/layout_generator.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <tuple>

#include "board/tile_geometry.hpp"
#include "lib/board_model.hpp"

namespace tt {
namespace {

using Cell = std::pair<int, int>;  // X, Y

// Whether a point of the shape's outline, in coordinates scaled to the bottom layer's extent
// (u, v in -1 ... 1, v up), belongs to the shape. Every layer is cut by the same outline.
bool InShape(LayoutShape shape, float u, float v) {
    switch (shape) {
        case LayoutShape::Rectangle: return true;
        case LayoutShape::Diamond: return std::fabs(u) + std::fabs(v) <= 1.05f;
        case LayoutShape::Heart: {
            const float x = 1.25f * u, y = 1.3f * v + 0.25f;
            const float a = x * x + y * y - 1;
            return a * a * a - x * x * y * y * y <= 0.02f;
        }
        case LayoutShape::Pyramid: return std::fabs(u) <= (1.15f - v) / 2 + 0.05f;
        case LayoutShape::Rings: {
            const float r = std::sqrt(u * u + v * v);
            return r >= 0.38f && r <= 1.45f;
        }
        case LayoutShape::Columns: return std::fabs(u) <= 0.2f || std::fabs(u) >= 0.6f;  // a middle tower and two side ones
    }
    return true;
}

struct Built {
    std::vector<std::vector<Cell>> layers;
    int Total() const {
        int total = 0;
        for (const auto& layer : layers) total += static_cast<int>(layer.size());
        return total;
    }
};

Built Build(LayoutShape shape, int columns, int rows, int layerCount) {
    Built built;
    const float uScale = columns > 1 ? static_cast<float>(columns - 1) : 1.0f;
    const float vScale = rows > 1 ? static_cast<float>(rows - 1) : 1.0f;
    std::vector<Cell> bottom;
    for (int Y = rows - 1; Y >= -(rows - 1); Y -= 2)
        for (int X = -(columns - 1); X <= columns - 1; X += 2)
            if (InShape(shape, static_cast<float>(X) / uScale, static_cast<float>(Y) / vScale)) bottom.push_back({X, Y});
    if (bottom.empty()) return built;
    built.layers.push_back(bottom);
    for (int layer = 2; layer <= layerCount; ++layer) {
        const std::vector<Cell>& below = built.layers.back();
        const std::set<Cell> under(below.begin(), below.end());
        int minX = 1 << 20, maxX = -(1 << 20), minY = 1 << 20, maxY = -(1 << 20);
        for (const auto& [X, Y] : below) {
            minX = std::min(minX, X), maxX = std::max(maxX, X), minY = std::min(minY, Y), maxY = std::max(maxY, Y);
        }
        std::vector<Cell> upper;
        // An upper tile rests on at least two tiles below and stays within the layer below.
        for (int Y = maxY - 1; Y >= minY + 1; Y -= 2) {
            for (int X = minX + 1; X <= maxX - 1; X += 2) {
                int support = 0;
                for (const auto& [dx, dy] : std::array<Cell, 4>{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}})
                    support += under.contains({X + dx, Y + dy}) ? 1 : 0;
                if (support >= 2 && InShape(shape, static_cast<float>(X) / uScale, static_cast<float>(Y) / vScale))
                    upper.push_back({X, Y});
            }
        }
        if (upper.empty()) break;
        built.layers.push_back(upper);
    }
    return built;
}

// Removes `excess` tiles, keeping the mirror symmetry (a tile on the axis alone, any other with its
// mirror image) and never one that an upper tile rests on: from the top layer down, the outermost
// first.
bool Trim(Built& built, int excess) {
    const auto outermostFirst = [](const Cell& a, const Cell& b) {
        return std::make_tuple(std::abs(a.first) + std::abs(a.second), a.second) >
               std::make_tuple(std::abs(b.first) + std::abs(b.second), b.second);
    };
    const auto bearsLoad = [&built](std::size_t layer, const Cell& cell) {
        if (layer + 1 >= built.layers.size()) return false;
        const std::vector<Cell>& above = built.layers[layer + 1];
        for (const auto& [dx, dy] : std::array<Cell, 4>{{{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}})
            if (std::find(above.begin(), above.end(), Cell{cell.first + dx, cell.second + dy}) != above.end()) return true;
        return false;
    };
    while (excess > 0) {
        bool removed = false;
        for (std::size_t layer = built.layers.size(); layer-- > 0 && !removed;) {
            std::vector<Cell>& cells = built.layers[layer];
            std::vector<Cell> choices;
            for (const Cell& cell : cells) {
                const bool onAxis = cell.first == 0;
                if ((excess % 2 == 1) != onAxis || (!onAxis && cell.first < 0)) continue;
                if (bearsLoad(layer, cell) || (!onAxis && bearsLoad(layer, {-cell.first, cell.second}))) continue;
                choices.push_back(cell);
            }
            if (choices.empty()) continue;
            std::sort(choices.begin(), choices.end(), outermostFirst);
            const Cell cell = choices.front();
            cells.erase(std::find(cells.begin(), cells.end(), cell));
            if (cell.first != 0) cells.erase(std::find(cells.begin(), cells.end(), Cell{-cell.first, cell.second}));
            excess -= cell.first == 0 ? 1 : 2;
            removed = true;
        }
        if (!removed) return false;
    }
    while (!built.layers.empty() && built.layers.back().empty()) built.layers.pop_back();
    return true;
}

}  // namespace

std::string_view ToString(LayoutShape shape) {
    switch (shape) {
        case LayoutShape::Rectangle: return "rectangle";
        case LayoutShape::Diamond: return "diamond";
        case LayoutShape::Heart: return "heart";
        case LayoutShape::Pyramid: return "pyramid";
        case LayoutShape::Rings: return "rings";
        case LayoutShape::Columns: return "columns";
    }
    return "?";
}

int Layout::LayerCount() const {
    int count = 0;
    for (const LayoutCell& cell : cells) count = std::max(count, cell.layer);
    return count;
}

std::optional<Layout> MakeLayout(LayoutShape shape, int tileCount, int layers) {
    std::optional<Layout> best;
    std::tuple<int, int> bestScore{};
    for (int columns = 1; columns <= kMaxLayoutColumns; ++columns) {
        for (int rows = 1; rows <= kMaxLayoutRows; ++rows) {
            Built built = Build(shape, columns, rows, layers);
            if (static_cast<int>(built.layers.size()) < layers || built.Total() < tileCount) continue;
            const int excess = built.Total() - tileCount;
            // Little to trim, then a portrait board a row taller than it is wide.
            const std::tuple<int, int> score{excess, std::abs(rows - columns - 1)};
            if (best && score >= bestScore) continue;
            if (!Trim(built, excess) || static_cast<int>(built.layers.size()) < layers) continue;
            Layout layout{shape, columns, rows, {}};
            for (std::size_t layer = 0; layer < built.layers.size(); ++layer)
                for (const auto& [X, Y] : built.layers[layer])
                    layout.cells.push_back(LayoutCell{static_cast<int>(layer) + 1, X, Y});
            best = std::move(layout);
            bestScore = score;
        }
    }
    return best;
}

LevelFile LayoutToLevel(const Layout& layout) {
    LevelFile level;
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const LayoutCell& cell = layout.cells[i];
        TileRecord tile;
        tile.name = "tile_" + std::to_string(i + 1);
        tile.localPosition = {static_cast<float>(cell.X) * TileGeometry::kTileWidth / 2,
                              static_cast<float>(cell.Y) * TileGeometry::kTileHeight / 2,
                              TileGeometry::LayerZ(cell.layer - 1)};
        tile.layerNo = cell.layer;
        tile.overlap_small.assign(TileGeometry::kProbePoints.begin(), TileGeometry::kProbePoints.end());
        tile.small_radius = TileGeometry::kSmallRadius;
        tile.big_radius = TileGeometry::kBigRadius;
        level.tiles.push_back(std::move(tile));
    }
    RefreshFaceUp(level);
    return level;
}

}  // namespace tt
