/*
 * Builds mirror-symmetric boards of an exact tile count in a given outline and turns them into
 * level files. MakeLayout tries every grid size: Build fills the bottom layer and stacks the
 * others on it, Trim takes off the surplus, and the best-scoring grid wins. LayoutToLevel then
 * makes tile records from the chosen cells. Positions are in half-tile steps from the board's
 * middle, so neighbours in a layer are 2 apart, and five columns lie at -4, -2, 0, 2, 4 and four
 * at -3, -1, 1, 3.
 */
#include "lib/layout_generator.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <set>
#include <tuple>

#include "board/tile_geometry.hpp"
#include "lib/board_model.hpp"

namespace tt {
namespace {

using Cell = std::pair<int, int>;  // X, Y

// Whether a point of the shape's outline, in coordinates scaled to the bottom layer's extent
// (u, v in -1 ... 1, v up), belongs to the shape on `layer` (1 is the bottom). Every layer of the
// offset shapes is cut by the same outline.
bool InShape(LayoutShape shape, float u, float v, int layer) {
    switch (shape) {
        case LayoutShape::Rectangle: return true;
        // The outline passes through |u| + |v| = 1; the extra 0.05 keeps tiles exactly on it from
        // being lost to float rounding.
        case LayoutShape::Diamond: return std::fabs(u) + std::fabs(v) <= 1.05f;
        case LayoutShape::Heart: {
            const float x = 1.25f * u, y = 1.3f * v + 0.25f;
            // The well-known heart curve (x² + y² - 1)³ = x²y³, with x and y stretched and shifted
            // to fit the grid.
            const float a = x * x + y * y - 1;
            return a * a * a - x * x * y * y * y <= 0.02f;
        }
        // Half the width at height v: 0.125 in the top row, 0.625 in the middle and 1.125, so the
        // full row, at the bottom.
        case LayoutShape::Pyramid: return std::fabs(u) <= (1.15f - v) / 2 + 0.05f;
        case LayoutShape::Rings: {
            const float r = std::sqrt(u * u + v * v);
            // The corners of the grid lie at about 1.41, inside the outer limit, so only the hole
            // in the middle is cut out.
            return r >= 0.38f && r <= 1.45f;
        }
        case LayoutShape::Columns: return std::fabs(u) <= 0.2f || std::fabs(u) >= 0.6f;  // a middle tower and two side ones
        case LayoutShape::Cross: return std::fabs(u) <= 0.4f || std::fabs(v) <= 0.3f;
        // Narrowest at the middle row, 0.3 to each side, and past the full width at the top and
        // bottom.
        case LayoutShape::Hourglass: return std::fabs(u) <= 0.3f + 0.75f * std::fabs(v);
        case LayoutShape::Towers: {
            // A floor, and on it stacks in every other column and row, lower towards the sides.
            if (layer == 1) return true;
            const float height = 1.2f - 0.5f * (std::fabs(u) + std::fabs(v));
            // In the middle 8 * 1.2 = 9.6 allows layers up to 10; at a corner 8 * 0.2 = 1.6 allows
            // only layer 2.
            return static_cast<float>(layer - 1) <= 8 * height;
        }
    }
    return true;
}

// Where a tile of the layer above rests, relative to the one it is placed over.
const std::vector<std::pair<int, int>>& Supports(LayoutShape shape) {
    // Build uses these offsets to look down and Trim to look up. One table serves both because
    // each offset's opposite is in it too.
    static const std::vector<std::pair<int, int>> offset = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    static const std::vector<std::pair<int, int>> straight = {{0, 0}};
    return StacksStraight(shape) ? straight : offset;
}

struct Built {
    std::vector<std::vector<Cell>> layers;
    int Total() const {
        int total = 0;
        for (const auto& layer : layers) total += static_cast<int>(layer.size());
        return total;
    }
};

// Stops early when a layer comes out empty, so the result can have fewer layers than asked for;
// MakeLayout checks that.
Built Build(LayoutShape shape, int columns, int rows, int layerCount) {
    Built built;
    const bool straight = StacksStraight(shape);
    // With a single column X is 0, and dividing by 1 instead of 0 keeps u at 0.
    const float uScale = columns > 1 ? static_cast<float>(columns - 1) : 1.0f;
    const float vScale = rows > 1 ? static_cast<float>(rows - 1) : 1.0f;
    std::vector<Cell> bottom;
    for (int Y = rows - 1; Y >= -(rows - 1); Y -= 2)
        for (int X = -(columns - 1); X <= columns - 1; X += 2)
            if (InShape(shape, static_cast<float>(X) / uScale, static_cast<float>(Y) / vScale, 1)) bottom.push_back({X, Y});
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
        const auto inShape = [&](const Cell& cell) {
            return InShape(shape, static_cast<float>(cell.first) / uScale, static_cast<float>(cell.second) / vScale, layer);
        };
        if (straight) {
            // A tower tile stands on one below, in every other column and row of the floor counted
            // from the middle, so the towers mirror each other.
            const auto towerLine = [](int halfSteps) { return ((std::abs(halfSteps) + 1) / 2) % 2 == 0; };
            // towerLine keeps 0, ±4, ±8 when the floor has an odd number of columns or rows and
            // ±3, ±7 when it is even. From layer 3 on the cells below already pass it, so only the
            // outline still thins the towers.
            for (const Cell& cell : below)
                if (towerLine(cell.first) && towerLine(cell.second) && inShape(cell)) upper.push_back(cell);
        } else {
            // An upper tile rests on at least two tiles below and stays within the layer below.
            for (int Y = maxY - 1; Y >= minY + 1; Y -= 2) {
                // Starting one half step inside the layer below shifts the grid: over tiles at -4
                // to 4 the upper ones lie at -3 to 3.
                for (int X = minX + 1; X <= maxX - 1; X += 2) {
                    int support = 0;
                    for (const auto& [dx, dy] : Supports(shape)) support += under.contains({X + dx, Y + dy}) ? 1 : 0;
                    if (support >= 2 && inShape({X, Y})) upper.push_back({X, Y});
                }
            }
        }
        if (upper.empty()) break;
        built.layers.push_back(upper);
    }
    return built;
}

// Removes `excess` tiles, keeping the mirror symmetry (a tile on the axis alone, any other with its
// mirror image), never one that an upper tile rests on, and never a layer's last: from the top
// layer down, the outermost first.
bool Trim(Built& built, int excess, LayoutShape shape) {
    // Distance is counted in half steps from the middle; at equal distance the higher tile goes
    // first, which makes the choice the same on every run.
    const auto outermostFirst = [](const Cell& a, const Cell& b) {
        return std::make_tuple(std::abs(a.first) + std::abs(a.second), a.second) >
               std::make_tuple(std::abs(b.first) + std::abs(b.second), b.second);
    };
    const auto bearsLoad = [&built, shape](std::size_t layer, const Cell& cell) {
        if (layer + 1 >= built.layers.size()) return false;
        const std::vector<Cell>& above = built.layers[layer + 1];
        for (const auto& [dx, dy] : Supports(shape))
            if (std::find(above.begin(), above.end(), Cell{cell.first + dx, cell.second + dy}) != above.end()) return true;
        return false;
    };
    while (excess > 0) {
        bool removed = false;
        // Starts again from the top after each removal, since taking an upper tile may free the
        // ones it rested on.
        for (std::size_t layer = built.layers.size(); layer-- > 0 && !removed;) {
            std::vector<Cell>& cells = built.layers[layer];
            std::vector<Cell> choices;
            for (const Cell& cell : cells) {
                const bool onAxis = cell.first == 0;
                // An odd excess takes one tile from the axis, and the even rest goes in pairs: 5
                // is 1 + 2 + 2. Of a pair only the right-hand tile is listed, so it is not
                // considered twice.
                if ((excess % 2 == 1) != onAxis || (!onAxis && cell.first < 0)) continue;
                if (cells.size() <= (onAxis ? 1u : 2u)) continue;  // a layer keeps a tile or two
                if (bearsLoad(layer, cell) || (!onAxis && bearsLoad(layer, {-cell.first, cell.second}))) continue;
                choices.push_back(cell);
            }
            if (choices.empty()) continue;
            std::sort(choices.begin(), choices.end(), outermostFirst);
            const Cell cell = choices.front();
            cells.erase(std::find(cells.begin(), cells.end(), cell));
            if (cell.first != 0) {
                // Searched for only after the first erase, which would have made an earlier
                // iterator invalid.
                const auto mirror = std::find(cells.begin(), cells.end(), Cell{-cell.first, cell.second});
                assert(mirror != cells.end() && "every layer is mirror-symmetric");
                cells.erase(mirror);
            }
            excess -= cell.first == 0 ? 1 : 2;
            removed = true;
        }
        // Nothing more can go, and `built` is left half trimmed, so the caller has to discard it.
        if (!removed) return false;
    }
    while (!built.layers.empty() && built.layers.back().empty()) built.layers.pop_back();
    return true;
}

}  // namespace

// These are also the names ParseLayoutShape accepts, so changing one changes what a campaign table
// must say.
std::string_view ToString(LayoutShape shape) {
    switch (shape) {
        case LayoutShape::Rectangle: return "rectangle";
        case LayoutShape::Diamond: return "diamond";
        case LayoutShape::Heart: return "heart";
        case LayoutShape::Pyramid: return "pyramid";
        case LayoutShape::Rings: return "rings";
        case LayoutShape::Columns: return "columns";
        case LayoutShape::Cross: return "cross";
        case LayoutShape::Hourglass: return "hourglass";
        case LayoutShape::Towers: return "towers";
    }
    return "?";
}

// A new shape has to be added here as well, or ParseLayoutShape will not find it.
const std::vector<LayoutShape>& AllLayoutShapes() {
    static const std::vector<LayoutShape> shapes = {LayoutShape::Rectangle, LayoutShape::Diamond, LayoutShape::Heart,
                                                    LayoutShape::Pyramid,   LayoutShape::Rings,   LayoutShape::Columns,
                                                    LayoutShape::Cross,     LayoutShape::Hourglass, LayoutShape::Towers};
    return shapes;
}

std::optional<LayoutShape> ParseLayoutShape(std::string_view text) {
    for (LayoutShape shape : AllLayoutShapes())
        if (ToString(shape) == text) return shape;
    return std::nullopt;
}

bool StacksStraight(LayoutShape shape) { return shape == LayoutShape::Towers; }

// The highest layer number in use, which is the count because layers are numbered from 1; 0 for an
// empty layout.
int Layout::LayerCount() const {
    int count = 0;
    for (const LayoutCell& cell : cells) count = std::max(count, cell.layer);
    return count;
}

// Gives nothing when no grid within the limits holds the count in that many layers with its
// symmetry.
std::optional<Layout> MakeLayout(LayoutShape shape, int tileCount, int layers) {
    std::optional<Layout> best;
    std::tuple<float, int, int> bestScore{};
    for (int columns = 1; columns <= kMaxGridColumns; ++columns) {
        for (int rows = 1; rows <= kMaxGridRows; ++rows) {
            // Stays 1 until the grid outgrows the layout limits, then shrinks with whichever side
            // is further over.
            const float scale = std::min({1.0f, kMaxLayoutColumns / static_cast<float>(columns),
                                          kMaxLayoutRows / static_cast<float>(rows)});
            // The largest scale, then little to trim, then a portrait board a row taller than it is wide.
            if (best && std::get<0>(bestScore) < -scale) continue;
            Built built = Build(shape, columns, rows, layers);
            if (static_cast<int>(built.layers.size()) < layers || built.Total() < tileCount) continue;
            const int excess = built.Total() - tileCount;
            // Lower is better in every part, hence the minus on the scale. The last part is 0 for
            // a grid such as 6 columns by 7 rows.
            const std::tuple<float, int, int> score{-scale, excess, std::abs(rows - columns - 1)};
            // Compared before the costly Trim; on an equal score the grid found first stays.
            if (best && score >= bestScore) continue;
            // The score is stored only after this, so a grid that cannot be trimmed does not shut
            // out a worse-scoring one that can.
            if (!Trim(built, excess, shape) || static_cast<int>(built.layers.size()) < layers) continue;
            Layout layout{shape, columns, rows, scale, {}};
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
    level.boardScale = layout.scale;
    for (std::size_t i = 0; i < layout.cells.size(); ++i) {
        const LayoutCell& cell = layout.cells[i];
        TileRecord tile;
        tile.name = "tile_" + std::to_string(i + 1);
        // Half steps become board units: X = 3 lies one and a half tile widths right of the
        // middle. LayerZ is given a layer counted from 0, while cells count from 1.
        tile.localPosition = {static_cast<float>(cell.X) * TileGeometry::kTileWidth / 2,
                              static_cast<float>(cell.Y) * TileGeometry::kTileHeight / 2,
                              TileGeometry::LayerZ(cell.layer - 1)};
        tile.layerNo = cell.layer;
        tile.overlap_small.assign(TileGeometry::kProbePoints.begin(), TileGeometry::kProbePoints.end());
        tile.small_radius = TileGeometry::kSmallRadius * layout.scale;
        tile.big_radius = TileGeometry::kBigRadius * layout.scale;
        level.tiles.push_back(std::move(tile));
    }
    // Done once all tiles are in, because whether a tile is covered depends on the others.
    RefreshFaceUp(level);
    return level;
}

}  // namespace tt
