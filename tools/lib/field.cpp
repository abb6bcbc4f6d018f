/*
 * Hands out faces and special kinds to random tiles of a board, layer by layer as a level record
 * asks. Both steps work alike: SumDemand adds up what the entries want of each layer, the totals
 * are compared with the tiles still open, and only then does Draw pick tiles one at a time.
 * TileNameAssign runs first and ends by calling VariationTileDataGet, which leaves out tiles that
 * have a face. The two lists of taken tiles carry the state between the steps and between runs.
 */
#include "lib/field.hpp"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

namespace tt {
namespace {

// The whole text must be a number that fits an int. A minus sign is accepted here, and such a
// layer then simply has no tiles unless the board uses it.
std::optional<int> ParseLayer(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// What all entries together want of one layer.
struct Demand {
    std::string entry;  // the first entry asking for this layer, for the report
    int count = 0;
};

// Sums what the entries ask of each layer; reports bad layer strings and negative counts.
template <class Entries>
std::map<int, Demand> SumDemand(const Entries& entries, std::vector<std::string>& problems) {
    // Ordered by layer, so problems about missing tiles are reported from the lowest layer up.
    std::map<int, Demand> demand;
    for (const auto& entry : entries) {
        for (const LayerDetail& detail : entry.LayerDetails) {
            const std::optional<int> layer = ParseLayer(detail.layer);
            if (!layer) {
                problems.push_back(entry.name + ": layer \"" + detail.layer + "\" is not a decimal layer number");
                continue;
            }
            if (detail.tileCount < 0) {
                problems.push_back(entry.name + ": layer " + detail.layer + " asks for " +
                                   std::to_string(detail.tileCount) + " tiles");
                continue;
            }
            // Adding up over entries matters: two faces wanting 6 tiles each on a layer with 10
            // would both pass if checked alone, but 12 is refused.
            Demand& d = demand[*layer];
            if (d.entry.empty()) d.entry = entry.name;
            d.count += detail.tileCount;
        }
    }
    return demand;
}

}  // namespace

Field::Field(LevelFile& board, uint32_t seed) : m_board(&board), m_random(seed) {
    for (std::size_t i = 0; i < board.tiles.size(); ++i) totalTilesOnField.push_back(static_cast<int>(i));
}

bool Field::Used(int tile) const { return std::find(alreadyUsed.begin(), alreadyUsed.end(), tile) != alreadyUsed.end(); }

bool Field::Converted(int tile) const {
    return std::find(convertToVariationTile.begin(), convertToVariationTile.end(), tile) != convertToVariationTile.end();
}

// Tiles on the layer whether taken or not; layerWiseUnUsedTile narrows this to those without a
// face.
std::vector<int> Field::layerWiseTempTile(int layerNo) const {
    std::vector<int> tiles;
    for (int tile : totalTilesOnField)
        if (m_board->tiles[static_cast<std::size_t>(tile)].layerNo == layerNo) tiles.push_back(tile);
    return tiles;
}

std::vector<int> Field::layerWiseUnUsedTile(int layerNo) const {
    std::vector<int> tiles;
    for (int tile : layerWiseTempTile(layerNo))
        if (!Used(tile)) tiles.push_back(tile);
    return tiles;
}

// Draws again until it hits a candidate that is not in `taken`, so at least one must be left or
// the loop would not end. The callers' demand checks guarantee that. tempNo keeps the last
// position drawn, an index into `candidates` and not a tile.
int Field::Draw(const std::vector<int>& candidates, const std::vector<int>& taken) {
    do {
        tempNo = m_random.Next(static_cast<int>(candidates.size()));
    } while (std::find(taken.begin(), taken.end(), candidates[static_cast<std::size_t>(tempNo)]) != taken.end());
    return candidates[static_cast<std::size_t>(tempNo)];
}

std::vector<std::string> Field::TileNameAssign() {
    std::vector<std::string> problems;
    const std::map<int, Demand> demand = SumDemand(level.TotalUniqueTile, problems);
    for (const auto& [layer, d] : demand) {
        const int free = static_cast<int>(layerWiseUnUsedTile(layer).size());
        if (d.count > free)
            problems.push_back("faces ask for " + std::to_string(d.count) + " tiles on layer " + std::to_string(layer) +
                               " (first: " + d.entry + ") but it has " + std::to_string(free) + " without a face");
    }
    // Must come before the first draw: it keeps a refused step from changing the board and
    // protects the loop in Draw.
    if (!problems.empty()) return problems;

    for (const NormalTileData& face : level.TotalUniqueTile) {
        for (const LayerDetail& detail : face.LayerDetails) {
            // The optional can be read unchecked, since SumDemand has already refused every layer
            // string that does not parse.
            const std::vector<int> candidates = layerWiseTempTile(*ParseLayer(detail.layer));
            for (int n = 0; n < detail.tileCount; ++n) {
                const int tile = Draw(candidates, alreadyUsed);
                alreadyUsed.push_back(tile);
                m_board->tiles[static_cast<std::size_t>(tile)].tileName = face.tileName;
            }
        }
    }
    // Positions never change here, so the covering (face_up) stays as the board had it.
    return VariationTileDataGet();
}

// A refusal here undoes nothing from the face step, so the faces given before it stay on the
// board.
std::vector<std::string> Field::VariationTileDataGet() {
    std::vector<std::string> problems;
    const std::map<int, Demand> demand = SumDemand(level.VariationTileDatas, problems);
    for (const auto& [layer, d] : demand) {
        const std::vector<int> unused = layerWiseUnUsedTile(layer);
        const int free = static_cast<int>(
            std::count_if(unused.begin(), unused.end(), [this](int tile) { return !Converted(tile); }));
        if (d.count > free)
            problems.push_back("special kinds ask for " + std::to_string(d.count) + " tiles on layer " +
                               std::to_string(layer) + " (first: " + d.entry + ") but it has " + std::to_string(free) +
                               " with neither a face nor a kind");
    }
    if (!problems.empty()) return problems;

    for (const VariationTileData& variation : level.VariationTileDatas) {
        for (const LayerDetail& detail : variation.LayerDetails) {
            // Fixed before the draws, which works because this step gives out no faces; tiles
            // converted meanwhile are kept out by Draw.
            const std::vector<int> candidates = layerWiseUnUsedTile(*ParseLayer(detail.layer));
            for (int n = 0; n < detail.tileCount; ++n) {
                const int tile = Draw(candidates, convertToVariationTile);
                convertToVariationTile.push_back(tile);
                VariationTileGenerate(variation.tileType, tile);
            }
        }
    }
    return problems;
}

void Field::VariationTileGenerate(TileType tileType, int tile) {
    TileRecord& record = m_board->tiles[static_cast<std::size_t>(tile)];
    record.tileType = tileType;
    if (tileType == TileType::gold) record.goldValue = GoldValue::Three;
    // The number is the tile's index plus one, as in LayoutToLevel, so tile_12 at index 11 keeps
    // its 12 whatever its kind.
    record.name = std::string(ToString(tileType)) + "_" + std::to_string(tile + 1);
}

}  // namespace tt
