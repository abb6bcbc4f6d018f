#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "board/level_file.hpp"

namespace tt {

class GameObject;
class Transform;

// Level content on disk: the level list (level_holder.json) and one file per board. Loading
// checks every file against the level rules; a refused file is reported (file, tile, rule) and
// its entry stays in the list, marked unusable, so the other levels play on.
struct LevelContent {
    LevelHolder holder;
    std::vector<bool> usable;           // per list entry: its board file was read and passed the rules
    std::vector<std::string> problems;  // every refusal, readable
};

// The same, in steps for a loading screen: the list when made, then one board per ReadBoard.
class LevelContentReader {
public:
    explicit LevelContentReader(std::filesystem::path levelsDir);
    std::size_t BoardCount() const;
    // Reads and registers the board of list entry `index`; a refused board is reported.
    void ReadBoard(std::size_t index);

private:
    std::filesystem::path m_dir;
    std::vector<bool> m_entryOk;
};

// Reads the list and the boards in `levelsDir`, registers each usable board as a prefab under
// LevelObjectPath(entry) and keeps the list as the "LevelHolder/LevelHolder" asset.
const LevelContent& RegisterLevelContent(const std::filesystem::path& levelsDir);

// The list registered last ("LevelHolder/LevelHolder"); empty before RegisterLevelContent.
const LevelContent& LevelHolderAsset();

// Builds a checked level's board object under `parent`, as its prefab does: a root named after the
// entry's LevelObject carrying Levels (the entry's levelType, the level's return-strip spacing)
// and, for a lesson level, TutorialItems with its steps; its first and only child, "Tiles", is
// the tile container holding exactly the level's tiles in file order.
GameObject& BuildLevelObject(const LevelFile& level, const LevelHolderObject& entry, Transform* parent);

}  // namespace tt
