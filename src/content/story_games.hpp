#pragma once

#include <span>
#include <string>

#include "common/tile_types.hpp"
#include "flow/mini_game.hpp"

namespace tt {

class GameObject;
class Transform;

// One story game: everything the game knows of it, in one row. The level list names the row's
// scene piece and board, the story start popup shows its texts and tile, the build's test list
// plays its level to a win and a loss, and the docs list it; each is read from or checked
// against this table.
struct StoryGameRow {
    // The 1-based level number.
    int level = 0;
    // The controller the level is about (the carrot-throw villain levels carry TigerHealth too).
    MiniGameKind kind{};
    // The scene piece's name; the level list reaches it as "Story/<name>".
    const char* name = "";
    GameObject& (*buildScene)(Transform* parent) = nullptr;
    // The board: assets/levels/<levelFile>.json.
    const char* levelFile = "";
    const char* objective = "";
    const char* introduction = "";
    // The story tile the level is played with (carrots are `normal`).
    TileType usingTile = TileType::normal;
    // The start popup's two pictures (emoji): the trouble before the level, and the story after it.
    const char* before = "🐯";
    const char* after = "🐰";
};

// Every story game shipped, in level order.
std::span<const StoryGameRow> StoryGames();
// "Story/<name>": where the row's scene piece is registered.
std::string ScenePath(const StoryGameRow& row);

}  // namespace tt
