#pragma once

#include <string>
#include <vector>

#include "board/tile_geometry.hpp"
#include "common/tile_types.hpp"
#include "flow/level_manager.hpp"
#include "platform/object.hpp"
#include "platform/settings_store.hpp"
#include "support/test_world.hpp"

namespace tt {
class AllTileController;
class GameManager;
class GoldCollector;
class Levels;
class MatchObject;
class SoundController;
class Tile;
class Transform;
}  // namespace tt

namespace tt::test {

// Face name_N.
constexpr TileName Face(int number) { return TileNameFromNumber(number); }

// One tile step across and down; test boards are laid out in these.
constexpr float kW = TileGeometry::kTileWidth;
constexpr float kH = TileGeometry::kTileHeight;

// One tile of a test board, positioned in tile steps (neighbours of one layer sit whole steps
// apart, an upper layer half a step off).
struct TileSpec {
    std::string name;
    float x = 0;
    float y = 0;
    int layer = 0;
    TileType type = TileType::normal;
    TileName face = Face(1);
    GoldValue gold = GoldValue::None;
    WeaponType weapon = WeaponType::none;
    // false: no probe points, so only the centre circle finds covering tiles.
    bool probes = true;
};

// A headless scene with the board's part of the game scene, built by the game's own BuildBoardScene
// (game manager, level board, tray, coin holder, board controller, level manager), then given the
// test's pictures (plain cards named "face_N", "half_N", "gold_3"... for faces up to kFaces; the
// special kinds keep the game's), a level object with an empty tile container, the state Playing,
// the coin counter and the sound controller with one-second silent clips named after their fields.
// Settings live in memory.
class BoardFixture {
public:
    static constexpr int kFaces = 12;

    BoardFixture();
    ~BoardFixture();
    BoardFixture(const BoardFixture&) = delete;
    BoardFixture& operator=(const BoardFixture&) = delete;

    // Lays the tiles out in the container (in this order), rebuilds the board list and lets
    // every tile start and run its first covering test.
    void Build(const std::vector<TileSpec>& tiles);
    // Free tiles of layer 0 in a row, named by their faces: "A" (face 1) ... with a running number
    // when a face repeats ("A", "A2", "A3").
    void BuildRow(const std::string& faces);
    // Pictures for faces up to name_<count> in tileSprites and halfTileSprites.
    void AddFacePictures(int count);
    // Replaces the fixture's board with an instance of the level prefab at `path`, made under the
    // level board as the level start makes it, and gives the game manager a picture for every
    // face. The new board takes the board controller over as it is created; its tiles start on
    // the next frame. Throws when the path has no prefab.
    Levels& LoadLevelObject(const std::string& path);

    // A tap as the input would deliver it: only a tile with an enabled tap collider on an active
    // object can be touched.
    void Tap(const std::string& name);
    // Taps and lets everything that tap started finish.
    void TapAndSettle(const std::string& name);

    void Seconds(double seconds) { world.Seconds(seconds); }
    void Frames(int count) { world.Frames(count); }
    void Settle() { world.Seconds(1.5); }

    Tile& tile(const std::string& name) const;
    bool Has(const std::string& name) const;
    // On the board: an active child of the tile container.
    bool OnBoard(const std::string& name) const;
    std::vector<std::string> TrayNames() const;
    std::vector<TileName> TrayFaces() const;
    std::vector<TileType> TrayTypes() const;
    GameState state() const;
    // Clips the sound controller is playing now, as "name@volume".
    std::vector<std::string> PlayingSounds() const;

    SettingsStore settings;
    TestWorld world;
    GameManager* gm = nullptr;
    MatchObject* tray = nullptr;
    AllTileController* board = nullptr;
    LevelManager* levelManager = nullptr;
    Levels* level = nullptr;
    GoldCollector* gold = nullptr;
    SoundController* sound = nullptr;
    Transform* container = nullptr;
    Transform* coinTarget = nullptr;

private:
    Tile* Find(const std::string& name) const;
    std::vector<Ref<Tile>> m_tiles;
};

}  // namespace tt::test
