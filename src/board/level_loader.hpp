#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "board/level_file.hpp"

namespace tt {

class GameObject;
class Transform;

// Level content on disk: the level list (level_holder.json) and one file per board. The game reads
// the list at start and a board when its level is first started; tools and tests read them all.
// A board is checked against the level rules as it is read; a refused one is reported (file, tile,
// rule) and its entry stays in the list, marked unusable, so the other levels play on.
struct LevelContent {
    std::filesystem::path dir;
    LevelHolder holder;
    std::vector<bool> read;             // per list entry: its board has been read (or the list refused the entry)
    std::vector<bool> usable;           // per list entry: its board was read and passed the rules
    std::vector<std::string> problems;  // every refusal, readable
};

// Reads the list in `levelsDir` and keeps it as the "LevelHolder/LevelHolder" asset; no board is
// read yet. Boards registered from an earlier list are dropped.
const LevelContent& RegisterLevelList(const std::filesystem::path& levelsDir);

// Reads, checks and registers (under LevelObjectPath(entry)) the board of a level of the list
// unless that was done; whether the level can be played. A board registered by other means counts
// as read; an entry that is not in the list cannot be played.
bool ReadLevelBoard(const LevelHolderObject& entry);

// The list and every board in `levelsDir` at once.
const LevelContent& RegisterLevelContent(const std::filesystem::path& levelsDir);

// The list registered last ("LevelHolder/LevelHolder"); empty before RegisterLevelList.
const LevelContent& LevelHolderAsset();

// Builds a checked level's board object under `parent`, as its prefab does: a root named after the
// entry's LevelObject carrying Levels (the entry's levelType, the level's return-strip spacing)
// and, for a lesson level, TutorialItems with its steps; its first and only child, "Tiles", is
// the tile container holding exactly the level's tiles in file order.
GameObject& BuildLevelObject(const LevelFile& level, const LevelHolderObject& entry, Transform* parent);

}  // namespace tt
