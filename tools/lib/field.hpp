#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/level_file.hpp"
#include "lib/level.hpp"
#include "platform/random.hpp"

namespace tt {

// Applies a Level record to the tiles of a level file: faces first, at random places within the
// layers the record names, then special kinds on tiles that got no face. alreadyUsed and
// convertToVariationTile persist between runs, so a second run only reaches tiles the first one
// left alone. Tiles are named by their index in the file.
//
// Unlike a blind random draw, each step first checks that every layer it draws from has enough
// tiles left and that every layer string is a decimal number, and refuses (changing nothing in
// that step) with a report naming the entry and the layer.
class Field {
public:
    // totalTilesOnField starts as every tile of the board; the board must outlive the Field.
    Field(LevelFile& board, uint32_t seed);

    Level level;
    std::vector<int> totalTilesOnField;
    std::vector<int> alreadyUsed;
    int tempNo = 0;
    std::vector<int> convertToVariationTile;

    // Faces, then special kinds (VariationTileDataGet). Returns the problems that stopped it;
    // empty when all was assigned.
    std::vector<std::string> TileNameAssign();
    std::vector<int> layerWiseTempTile(int layerNo) const;
    std::vector<int> layerWiseUnUsedTile(int layerNo) const;
    std::vector<std::string> VariationTileDataGet();
    // Gives the tile the kind (a gold tile is worth three coins) and names it after it, keeping
    // the number that makes names unique ("bubble_12").
    void VariationTileGenerate(TileType tileType, int tile);

private:
    bool Used(int tile) const;
    bool Converted(int tile) const;
    int Draw(const std::vector<int>& candidates, const std::vector<int>& taken);

    LevelFile* m_board;
    SeededRandom m_random;
};

}  // namespace tt
