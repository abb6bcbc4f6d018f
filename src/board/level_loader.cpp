/*
 * Turns the level list and the level files on disk into boards that the resource registry can
 * build by path. One static record holds the list, its folder, the problems found and two flags
 * per entry, read and usable. Registering the list resets that record; each board file is then
 * read at most once, singly on demand or all together. A board that passes the rules stays as
 * parsed data behind a factory, and its object tree is built when the factory runs. The list has
 * to be registered first, because boards are looked up in it.
 */
#include "board/level_loader.hpp"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <map>
#include <memory>
#include <utility>

#include "board/levels.hpp"
#include "board/tile.hpp"
#include "board/tile_builder.hpp"
#include "board/tutorial_items.hpp"
#include "flow/level_hooks.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/resources.hpp"
#include "platform/transform.hpp"

namespace tt {
namespace {

constexpr const char* kHolderFile = "level_holder.json";
constexpr const char* kTileContainerName = "Tiles";

LevelContent& Registered() {
    static LevelContent content;
    return content;
}

// Copied field by field: a field added to TileRecord reaches the built tile only if it gets a line
// here.
TileDescription Describe(const TileRecord& record) {
    TileDescription d;
    d.name = record.name;
    d.localPosition = record.localPosition;
    d.layerNo = record.layerNo;
    d.type = record.tileType;
    d.face = record.tileName;
    d.gold = record.goldValue;
    d.weapon = record.weapon_type;
    d.weaponLevel = record.weapon_level;
    d.col = record.col;
    d.faceUp = record.face_up;
    d.clickable = record.isClickable;
    d.probePoints = record.overlap_small;
    d.bigRadius = record.big_radius;
    d.smallRadius = record.small_radius;
    d.tutorialMarker = record.tutorialObject;
    d.sortingLayer = record.sortingLayer;
    return d;
}

// Keeps the order of the names, repeats included. Where asserts are compiled out, an unknown name
// is skipped and the result is shorter than the list.
std::vector<Ref<Tile>> TilesNamed(const std::vector<std::string>& names, const std::map<std::string, Ref<Tile>>& tiles) {
    std::vector<Ref<Tile>> found;
    for (const std::string& name : names) {
        const auto it = tiles.find(name);
        // The level rules let no step name a tile the board does not hold.
        assert(it != tiles.end());
        if (it != tiles.end()) found.push_back(it->second);
    }
    return found;
}

void Refuse(LevelContent& content, const LevelIssue& issue) {
    std::string text = issue.ToString();
    Log::Error("level refused: ", text);
    // Moved only after the log line has used the text.
    content.problems.push_back(std::move(text));
}

// The board of list entry `i`, read once: registered when it passes the rules, reported when not.
void ReadBoard(LevelContent& content, std::size_t i) {
    if (content.read[i]) return;
    // Set before the file is read, so a refused board is not read again and its issues are
    // reported once; later calls return here with usable still false.
    content.read[i] = true;
    const LevelHolderObject& entry = content.holder.totalLevelObject[i];
    LevelReadResult read = ReadLevelFile(LevelFilePath(content.dir, entry), &entry);
    if (!read.level) {
        for (const LevelIssue& issue : read.issues) Refuse(content, issue);
        return;
    }
    auto level = std::make_shared<const LevelFile>(std::move(*read.level));
    // The factory holds its own copy of the entry and a share of the parsed level, so it stays
    // valid after this function returns and after the list in the record is replaced.
    Resources::Register(LevelObjectPath(entry), [level, entry](Transform* parent) -> GameObject& {
        return BuildLevelObject(*level, entry, parent);
    });
    content.usable[i] = true;
}

}  // namespace

GameObject& BuildLevelObject(const LevelFile& level, const LevelHolderObject& entry, Transform* parent) {
    GameObject& root = GameObject::Create(entry.LevelObject, parent);
    // Held inactive while the tree grows: Levels takes the board controller over when it wakes,
    // and the tiles wake with their board complete around them.
    root.SetActive(false);
    auto& levels = root.AddComponent<Levels>();
    levels.levelType = entry.levelType;
    levels.xValue = level.xValue;
    levels.yValue = level.yValue;

    Transform& container = GameObject::Create(kTileContainerName, &root.transform()).transform();
    container.SetLocalScale(Vec3::One() * level.boardScale);
    std::map<std::string, Ref<Tile>> tiles;
    for (const TileRecord& record : level.tiles)
        tiles[record.name] = BuildTile(Describe(record), container).GetComponent<Tile>();

    // Comes after the tiles, since the steps hold references to them looked up by name.
    if (level.tutorialItems) {
        auto& items = root.AddComponent<TutorialItems>();
        for (const TutorialItemListRecord& step : level.tutorialItems->tutorialSteps)
            items.tutorialSteps.push_back({TilesNamed(step.tutorialItems, tiles)});
        items.currentCount = level.tutorialItems->currentCount;
        items.tilesOtherThenTutorial = TilesNamed(level.tutorialItems->tilesOtherThenTutorial, tiles);
    }
    // The big carrots lie beside the tile container, never in it: its children are the board's tiles.
    for (const BigCarrotRecord& record : level.bigCarrots) {
        // A missing piece ends the loop with one log line; the board is still built, without its
        // carrots.
        if (!Resources::Has(kBigCarrotWeaponPath)) {
            Log::Error("level '", entry.LevelObject, "': no big carrot registered at '", kBigCarrotWeaponPath, "'");
            break;
        }
        GameObject* carrot = Instantiate(kBigCarrotWeaponPath, &root.transform());
        if (!carrot) continue;
        carrot->transform().SetLocalPosition(container.localPosition() + record.localPosition);
        if (auto* weapon = carrot->GetComponent<HiddenWeapon>()) weapon->SetCarrotsToFire(record.totalCarrotToFire);
    }
    // Whatever must be in place when the components wake has to be set above this line.
    root.SetActive(true);
    return root;
}

const LevelContent& RegisterLevelList(const std::filesystem::path& levelsDir) {
    LevelContent& content = Registered();
    // Must run while the old list can still name its paths. Left registered, an old board would
    // make ReadLevelBoard answer true without reading the new file.
    for (const LevelHolderObject& entry : content.holder.totalLevelObject)
        Resources::Unregister(LevelObjectPath(entry));
    content = LevelContent{};
    content.dir = levelsDir;

    const HolderReadResult list = ReadLevelHolder(levelsDir / kHolderFile);
    for (const LevelIssue& issue : list.issues) Refuse(content, issue);
    if (!list.holder) {
        Log::Error("level list ", (levelsDir / kHolderFile).string(), " cannot be used: no level can be played");
        return content;
    }
    content.holder = *list.holder;
    content.usable.assign(content.holder.totalLevelObject.size(), false);
    // An entry the list itself refused has nothing more to read.
    content.read.resize(content.holder.totalLevelObject.size());
    // Marking a refused entry as read makes ReadBoard skip it, with usable left false. For three
    // entries and an entryOk of {true, false}, read becomes {false, true, true}.
    for (std::size_t i = 0; i < content.read.size(); ++i)
        content.read[i] = i >= list.entryOk.size() || !list.entryOk[i];
    return content;
}

bool ReadLevelBoard(const LevelHolderObject& entry) {
    // A registered path answers at once, without a look at the list.
    if (Resources::Has(LevelObjectPath(entry))) return true;
    LevelContent& content = Registered();
    const auto& entries = content.holder.totalLevelObject;
    const auto found = std::find(entries.begin(), entries.end(), entry);
    if (found == entries.end()) return false;
    const auto i = static_cast<std::size_t>(found - entries.begin());
    ReadBoard(content, i);
    return content.usable[i];
}

const LevelContent& RegisterLevelContent(const std::filesystem::path& levelsDir) {
    LevelContent& content = Registered();
    // Refills the same static record, so the reference taken above shows the new list.
    RegisterLevelList(levelsDir);
    for (std::size_t i = 0; i < content.holder.totalLevelObject.size(); ++i) ReadBoard(content, i);
    return content;
}

// A false usable flag can also mean that the board has not been read yet.
const LevelContent& LevelHolderAsset() { return Registered(); }

}  // namespace tt
