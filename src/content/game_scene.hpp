#pragma once

#include <memory>
#include <string_view>

#include "services/game_services.hpp"

namespace tt {

class AllTileController;
class Camera;
class MatchObject;
class Transform;
class IAnalytics;
class GameManager;
class LevelManager;
class World;

// The game scene's long-lived pieces, as the program and the tests reach them.
struct GameScene {
    Camera& camera;
    GameManager& gameManager;
    LevelManager& levelManager;
};

// Portrait placement, in world units, for a 540 x 960 window: a level's board (scaled 1.45 by the
// level start, up to about 7.7 x 10 units) fills the upper middle under the top bar, the strip of
// tiles returned from the tray lies under it, around y = -4.4, and the tray's tiles (1.7 times a
// board tile, in slots from x = -4.02 to 4.02) sit at y = -5.98 over the wooden tray.
namespace game_scene {
constexpr float kCameraSize = 9;
constexpr float kCameraY = 0.6f;
constexpr float kLevelBoardY = 2.0f;
// The room a board has at 9:16: the largest boards (7.72 units wide, 10 tall at the most) reach
// from kBoardRoomBottom, over the strip of returned tiles, up to under the top bar. A taller screen
// gives the board more room above (BoardFitsTheRoom).
constexpr float kBoardRoomBottom = -2.8f;
constexpr float kBoardRoomHeight = 10;
constexpr float kWidestBoard = 7.72f;
// The least space between a grown board and a side of the view.
constexpr float kBoardSideMargin = 0.25f;
}  // namespace game_scene

// The board's part of the scene, as the game and the board's tests both build it.
struct BoardScene {
    GameManager& gameManager;
    Transform& levelBoard;
    MatchObject& tray;
    Transform& coinTarget;
    AllTileController& board;
    LevelManager& levelManager;
};

// The game manager with every tile picture, the level board, the tray with its wood, the coin
// holder and its landing point, the board controller (with the board's side of BoardControl) and
// the level manager.
BoardScene BuildBoardScene(World& world);

// Builds the game scene in `world`: camera, background, level board, tray and coin holders with
// their components, the board controller, the level and game managers (every picture list filled),
// the sound controller with our synthesized clips, the popup manager, and a canvas with the top
// bar (level number, coin counter). Registers the burst effects, the UI root and the result
// screens. A level is started with levelManager.LoadLevel once level content is registered.
// `services` connects the remote values and the ads (the house provider).
GameScene BuildGameScene(World& world, std::shared_ptr<IAnalytics> analytics = nullptr, const GameServices& services = {});

}  // namespace tt
