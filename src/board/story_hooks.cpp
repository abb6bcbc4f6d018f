/*
 * Turns one removed tile into the effects and calls that a story level's mini-game reacts to. The
 * tile's kind picks the branch: an effect from the game manager's paths may be placed at the
 * tile's world position, and the last tile of a formation, special_magic or enemy triple also
 * notifies the mini-game found for it. Without a game manager nothing happens at all, not even the
 * notification.
 */
#include "board/story_hooks.hpp"

#include <string>

#include "board/tile.hpp"
#include "flow/game_manager.hpp"
#include "flow/mini_game.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"

namespace tt {
namespace {

void MakeMarker(const std::string& path, const Tile& tile) {
    if (path.empty() || !Resources::Has(path)) {
        Log::Error("story tile ", tile.name(), ": no effect registered at '", path, "'");
        return;
    }
    if (GameObject* marker = Instantiate(path)) marker->transform().SetPosition(tile.transform().position());
}

}  // namespace

void SendToMiniGame(const Tile& tile, bool lastOfTriple) {
    const auto* gm = GameManager::instance.Get();
    if (!gm) return;
    namespace order = mini_game_order;
    switch (tile.tileType) {
        case TileType::formation:
            // The effect and the step are looked up under separate keys, so either can happen
            // without the other.
            if (mini_games::Find(order::kFormation)) MakeMarker(gm->formation_object, tile);
            if (lastOfTriple)
                if (MiniGame* game = mini_games::Find(order::kFormationStep)) game->BuildStep();
            return;
        case TileType::special_magic:
            if (mini_games::Find(order::kMagic)) MakeMarker(gm->magic_object, tile);
            if (lastOfTriple)
                if (MiniGame* game = mini_games::Find(order::kMagicStep)) game->BuildStep();
            return;
        case TileType::enemy:
            MakeMarker(gm->enemy_object, tile);
            if (lastOfTriple)
                if (MiniGame* game = mini_games::Find(order::kEnemy)) game->EnemyCalled();
            return;
        default:
            if (tile.weapon_type == WeaponType::carrot) MakeMarker(gm->weapon_carrot, tile);
            return;
    }
}

}  // namespace tt
