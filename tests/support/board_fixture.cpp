/*
 * Builds a headless board that tests can lay out, tap and inspect by tile name. The constructor
 * makes the scene once, and Build, BuildRow or LoadLevelObject then fill m_tiles, the list that
 * Find searches on behalf of tile, Has, Tap and OnBoard. The tray queries skip that list and read
 * the children of the tray's transform, so a tile that has moved there is still found by name and
 * also shows up in the tray. Time passes only when a method steps the world, so a result that
 * takes frames needs Settle, Seconds or Frames first.
 */
#include "support/board_fixture.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "board/all_tile_controller.hpp"
#include "board/gold_collector.hpp"
#include "board/level_file.hpp"
#include "board/levels.hpp"
#include "board/match_object.hpp"
#include "board/tile.hpp"
#include "board/tile_board_control.hpp"
#include "board/tile_builder.hpp"
#include "board/tile_geometry.hpp"
#include "content/effects.hpp"
#include "content/game_scene.hpp"
#include "flow/game_manager.hpp"
#include "flow/sound_controller.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/transform.hpp"
#include "platform/world.hpp"

namespace tt::test {
namespace {

SpritePtr Picture(const std::string& name) {
    return MakeShapeSprite(name, Sprite::Shape::RoundedRect, {128, 144}, Color::White());
}

}  // namespace

BoardFixture::BoardFixture() {
    // The store goes active before the scene is built, so a component that asks for the active
    // store while being created gets this one.
    SettingsStore::SetActive(&settings);
    RegisterEffects();

    // The board's part of the game scene, as the game builds it; then the test's own pictures
    // (plain cards named after their faces) and a level object without a prefab.
    BoardScene scene = BuildBoardScene(world);
    gm = &scene.gameManager;
    gm->tileSprites.clear();
    gm->halfTileSprites.clear();
    // Faces count from 1 and list positions from 0, so face N lands at index N - 1. Clearing the
    // scene's own pictures first is what makes the positions fit.
    for (int face = 1; face <= kFaces; ++face) {
        gm->tileSprites.push_back(Picture("face_" + std::to_string(face)));
        gm->halfTileSprites.push_back(Picture("half_" + std::to_string(face)));
    }
    gm->goldTileSprite = {Picture("gold_3"), Picture("gold_6"), Picture("gold_8")};
    gm->tileDeactiveColor = Color::Rgb(120, 120, 120);
    tray = &scene.tray;
    coinTarget = &scene.coinTarget;
    board = &scene.board;
    levelManager = &scene.levelManager;

    GameObject& levelObject = world.CreateObject("Level", &scene.levelBoard);
    level = &levelObject.AddComponent<Levels>();
    container = &world.CreateObject("Tiles", &levelObject.transform()).transform();
    board->board = &levelObject.transform();
    levelManager->SetGameStatus(GameState::Playing);

    GameObject& counter = world.CreateObject("GoldCollector");
    gold = &counter.AddComponent<GoldCollector>();

    GameObject& soundObject = world.CreateObject("SoundController");
    sound = &soundObject.AddComponent<SoundController>();
    // One sample rate's worth of zeros gives a clip with real length, so it can still be playing,
    // and be seen by PlayingSounds, some frames after it starts.
    auto silence = [](const char* name) {
        return SoundInfo{std::make_shared<AudioClip>(name, std::vector<float>(AudioClip::kSampleRate, 0.0f)), 1};
    };
    sound->tapOnTile = silence("tapOnTile");
    sound->solveTile = silence("solveTile");
    sound->bubblePop = silence("bubblePop");

    // The objects made above get a frame of their own before a test adds the first tile.
    world.Frames(1);
}

BoardFixture::~BoardFixture() {
    // The check leaves alone a store that someone else has activated since. Members are destroyed
    // after this body, world before settings, so the pointer is cleared while the store still
    // exists.
    if (SettingsStore::Active() == &settings) SettingsStore::SetActive(nullptr);
}

// Calls add up: a second Build appends to m_tiles and to the same container without removing
// earlier tiles.
void BoardFixture::Build(const std::vector<TileSpec>& tiles) {
    for (const TileSpec& spec : tiles) {
        TileDescription description;
        description.name = spec.name;
        description.localPosition = {spec.x, spec.y, TileGeometry::LayerZ(spec.layer)};
        description.layerNo = spec.layer;
        description.type = spec.type;
        description.face = spec.face;
        description.gold = spec.gold;
        description.weapon = spec.weapon;
        if (!spec.probes) description.probePoints.clear();
        m_tiles.push_back(BuildTile(description, *container).GetComponent<Tile>());
    }
    // The controller counts the tiles after the whole list is in place, not once per tile. The 0.2
    // seconds that follow are 12 frames of 1/60 second.
    board->FindTotalTilesOnBoard();
    world.Seconds(0.2);
}

// "AAB" gives A at x = 0, A2 one tile width along and B at two widths, with faces 1, 1 and 2.
void BoardFixture::BuildRow(const std::string& faces) {
    std::vector<TileSpec> tiles;
    std::map<char, int> seen;
    for (char letter : faces) {
        const int count = ++seen[letter];
        std::string name(1, letter);
        if (count > 1) name += std::to_string(count);
        TileSpec spec;
        spec.name = name;
        // The size before the push is the number of tiles already placed, which is this tile's
        // column.
        spec.x = TileGeometry::kTileWidth * static_cast<float>(tiles.size());
        // 'A' becomes 1 and 'L' becomes 12, the last face the constructor has a picture for; later
        // letters need AddFacePictures first.
        spec.face = Face(letter - 'A' + 1);
        tiles.push_back(spec);
    }
    Build(tiles);
}

// Each list continues from its own length, so the index rule of face - 1 holds even if the two
// differ. With 12 pictures, a count of 15 adds faces 13 to 15, and a count of 12 or less adds
// none.
void BoardFixture::AddFacePictures(int count) {
    for (int face = static_cast<int>(gm->tileSprites.size()) + 1; face <= count; ++face)
        gm->tileSprites.push_back(Picture("face_" + std::to_string(face)));
    for (int face = static_cast<int>(gm->halfTileSprites.size()) + 1; face <= count; ++face)
        gm->halfTileSprites.push_back(Picture("half_" + std::to_string(face)));
}

Levels& BoardFixture::LoadLevelObject(const std::string& path) {
    AddFacePictures(std::max(kTileSpriteCount, kHalfTileSpriteCount));
    // The path is checked before the old level is destroyed, so a throw leaves the current board
    // in place, though the extra pictures have been added by then.
    if (!Resources::Has(path)) throw std::invalid_argument("no level prefab at " + path);
    DestroyImmediate(level->gameObject());
    GameObject* object = Instantiate(path, gm->levelBoard.Get());
    level = object->GetComponent<Levels>();
    // The prefab's first child is taken as the tile container, so its child order matters here.
    container = object->transform().GetChild(0);
    m_tiles.clear();
    for (Transform* child : container->children()) m_tiles.push_back(child->gameObject().GetComponent<Tile>());
    return *level;
}

// Returns the first match in build order, so a repeated name hides the later tiles. Entries whose
// Ref tests false are skipped, which gives nullptr when no live tile bears the name.
Tile* BoardFixture::Find(const std::string& name) const {
    for (const Ref<Tile>& t : m_tiles)
        if (t && t->gameObject().name == name) return t.Get();
    return nullptr;
}

bool BoardFixture::Has(const std::string& name) const { return Find(name) != nullptr; }

// Throws with the name in the message, so a misspelt name ends the test there instead of passing
// on a null pointer.
Tile& BoardFixture::tile(const std::string& name) const {
    Tile* t = Find(name);
    if (!t) throw std::invalid_argument("no tile named " + name);
    return *t;
}

// A tile that can't be touched ignores the tap without any error; an unknown name throws.
void BoardFixture::Tap(const std::string& name) {
    Tile& t = tile(name);
    const Collider2D* collider = t.TapCollider();
    if (collider && collider->enabled() && t.gameObject().activeInHierarchy()) t.OnMouseDown();
}

void BoardFixture::TapAndSettle(const std::string& name) {
    Tap(name);
    Settle();
}

// A tile that has been given another parent, such as the tray, counts as off the board. A name
// that is no longer found throws, so ask Has first when the tile may be gone.
bool BoardFixture::OnBoard(const std::string& name) const {
    const Tile& t = tile(name);
    return t.transform().parent() == container && t.gameObject().activeSelf();
}

std::vector<std::string> BoardFixture::TrayNames() const {
    std::vector<std::string> names;
    for (Transform* child : tray->transform().children()) names.push_back(child->gameObject().name);
    return names;
}

// Expects a Tile on each child of the tray. Entry i here, in TrayNames and in TrayTypes describes
// the same child, as long as no frame runs between the calls.
std::vector<TileName> BoardFixture::TrayFaces() const {
    std::vector<TileName> faces;
    for (Transform* child : tray->transform().children()) faces.push_back(child->gameObject().GetComponent<Tile>()->tileName);
    return faces;
}

std::vector<TileType> BoardFixture::TrayTypes() const {
    std::vector<TileType> types;
    for (Transform* child : tray->transform().children()) types.push_back(child->gameObject().GetComponent<Tile>()->tileType);
    return types;
}

GameState BoardFixture::state() const { return levelManager->gameStatus(); }

std::vector<std::string> BoardFixture::PlayingSounds() const {
    std::vector<std::string> playing;
    // The volume is cut to three characters, not rounded: 1 becomes "1.0" and 0.75 becomes "0.7".
    for (const AudioSource* source : sound->gameObject().GetComponentsInChildren<AudioSource>())
        if (source->isPlaying() && source->clip())
            playing.push_back(source->clip()->name() + "@" + std::to_string(source->volume()).substr(0, 3));
    return playing;
}

}  // namespace tt::test
