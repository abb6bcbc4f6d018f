#include "board/level_file.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "board/level_limits.hpp"
#include "common/enum_names.hpp"
#include "platform/file_reader.hpp"
#include "platform/json_parse.hpp"

namespace tt {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::array<std::string_view, 5> kWeaponLevelNames = {"level_1", "level_2", "level_3", "level_4",
                                                               "level_5"};

// The rules every level must meet; CheckLevelRules and the parser report by these numbers.
constexpr std::array<std::string_view, 10> kRuleTitles = {
    "not a level file",
    "board holds only tiles",
    "every tile complete",
    "faces clearable",
    "winnable kinds",
    "faces within the picture lists",
    "tutorial steps",
    "story levels",
    "return spacing",
    "within the size limits"};

constexpr std::string_view kTutorialLayer = "Tutorial";
// Tiles of one layer share one z; stored numbers are read back to the same float, so this only
// absorbs hand-edited files that wrote a few more digits.
constexpr float kSameDepth = 1e-5f;

// The shortest decimal that reads back as the same float, so files show 1.28 rather than
// 1.2799999713897705 and still round-trip exactly.
Json Number(float value) {
    if (value == 0) value = 0;  // no "-0.0" for the bottom layer
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return Json(static_cast<double>(value));
    double shortest = 0;
    std::from_chars(buffer, end, shortest);
    return Json(shortest);
}

Json Numbers(std::initializer_list<float> values) {
    Json array = Json::array();
    for (float value : values) array.push_back(Number(value));
    return array;
}

// A number that a float holds (a double past the float range would not convert soundly).
bool AsFloat(const Json& value, float& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(number);
    return true;
}

// Reads members of one JSON object, reporting each fault with the file, the place and the rule.
class Reader {
public:
    Reader(std::string_view file, std::vector<LevelIssue>& issues) : m_file(file), m_issues(issues) {}

    void Report(const std::string& where, int rule, std::string message) {
        m_issues.push_back(LevelIssue{m_file, where, rule, std::move(message)});
    }

    const Json* Member(const Json& object, const char* key, const std::string& where, int rule) {
        const auto it = object.find(key);
        if (it == object.end()) {
            Report(where, rule, std::string("missing field \"") + key + "\"");
            return nullptr;
        }
        return &*it;
    }

    bool Float(const Json& object, const char* key, float& out, const std::string& where, int rule) {
        const Json* value = Member(object, key, where, rule);
        if (!value) return false;
        if (!AsFloat(*value, out)) {
            Report(where, rule, std::string("\"") + key + "\" must be a finite number, found " + JsonExcerpt(*value));
            return false;
        }
        return true;
    }

    bool Int(const Json& object, const char* key, int& out, const std::string& where, int rule) {
        const Json* value = Member(object, key, where, rule);
        if (!value) return false;
        const bool fits = value->is_number_unsigned()
                              ? value->get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                              : value->is_number_integer() && value->get<int64_t>() >= std::numeric_limits<int>::min() &&
                                    value->get<int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            Report(where, rule, std::string("\"") + key + "\" must be an integer, found " + JsonExcerpt(*value));
            return false;
        }
        out = value->get<int>();
        return true;
    }

    bool Bool(const Json& object, const char* key, bool& out, const std::string& where, int rule) {
        const Json* value = Member(object, key, where, rule);
        if (!value) return false;
        if (!value->is_boolean()) {
            Report(where, rule, std::string("\"") + key + "\" must be true or false, found " + JsonExcerpt(*value));
            return false;
        }
        out = value->get<bool>();
        return true;
    }

    bool String(const Json& object, const char* key, std::string& out, const std::string& where, int rule) {
        const Json* value = Member(object, key, where, rule);
        if (!value) return false;
        if (!value->is_string()) {
            Report(where, rule, std::string("\"") + key + "\" must be a string, found " + JsonExcerpt(*value));
            return false;
        }
        out = value->get<std::string>();
        return true;
    }

    template <class E, class Parse>
    bool Enum(const Json& object, const char* key, E& out, Parse parse, const std::string& where, int rule,
              std::string_view what) {
        std::string text;
        if (!String(object, key, text, where, rule)) return false;
        const std::optional<E> parsed = parse(text);
        if (!parsed) {
            Report(where, rule, std::string("unknown ") + std::string(what) + " \"" + TextExcerpt(text) + "\"");
            return false;
        }
        out = *parsed;
        return true;
    }

    // An array of exactly `count` finite numbers.
    bool Floats(const Json& value, std::size_t count, float* out, const std::string& what, const std::string& where,
                int rule) {
        bool ok = value.is_array() && value.size() == count;
        for (std::size_t i = 0; ok && i < count; ++i) ok = AsFloat(value[i], out[i]);
        if (!ok) Report(where, rule, what + " must be " + std::to_string(count) + " numbers, found " + JsonExcerpt(value));
        return ok;
    }

    bool Names(const Json& object, const char* key, std::vector<std::string>& out, const std::string& where,
               int rule) {
        const Json* value = Member(object, key, where, rule);
        if (!value) return false;
        bool ok = value->is_array();
        if (ok) {
            for (const Json& name : *value) {
                if (!name.is_string()) {
                    ok = false;
                    break;
                }
                out.push_back(name.get<std::string>());
            }
        }
        if (!ok) Report(where, rule, std::string("\"") + key + "\" must be a list of tile names, found " + JsonExcerpt(*value));
        return ok;
    }

private:
    std::string m_file;
    std::vector<LevelIssue>& m_issues;
};

// Names come from the file: a NUL or an escape sequence in one must not cut or garble the log line.
std::string TileWhere(const std::string& name) { return "tile '" + TextExcerpt(name) + "'"; }

void ReadTile(Reader& reader, const Json& json, std::size_t index, TileRecord& tile) {
    std::string where = "tiles[" + std::to_string(index) + "]";
    if (!json.is_object()) {
        reader.Report(where, 1, "the tile container holds something that is not a tile: " + JsonExcerpt(json));
        return;
    }
    if (reader.String(json, "name", tile.name, where, 2) && !tile.name.empty()) where = TileWhere(tile.name);

    if (const Json* position = reader.Member(json, "localPosition", where, 2)) {
        float xyz[3];
        if (reader.Floats(*position, 3, xyz, "\"localPosition\"", where, 2)) tile.localPosition = {xyz[0], xyz[1], xyz[2]};
    }
    reader.Int(json, "layerNo", tile.layerNo, where, 2);
    reader.Enum(json, "TileType", tile.tileType, ParseTileType, where, 2, "tile type");
    reader.Enum(json, "tileName", tile.tileName, ParseTileName, where, 5, "face (the picture lists hold name_1 ... name_110)");
    reader.Enum(json, "goldValue", tile.goldValue, ParseGoldValue, where, 2, "gold value");
    reader.Enum(json, "weapon_type", tile.weapon_type, ParseWeaponType, where, 2, "weapon type");
    reader.Enum(json, "weapon_level", tile.weapon_level, ParseWeaponLevel, where, 2, "weapon level");
    if (const Json* col = reader.Member(json, "col", where, 2)) {
        float rgba[4];
        if (reader.Floats(*col, 4, rgba, "\"col\"", where, 2)) tile.col = {rgba[0], rgba[1], rgba[2], rgba[3]};
    }
    reader.Bool(json, "face_up", tile.face_up, where, 2);
    reader.Bool(json, "isClickable", tile.isClickable, where, 2);
    if (const Json* probes = reader.Member(json, "overlap_small", where, 2)) {
        if (!probes->is_array()) {
            reader.Report(where, 2, "\"overlap_small\" must be a list of [x, y] points, found " + JsonExcerpt(*probes));
        } else if (probes->size() > level_limits::kMaxProbePoints) {
            reader.Report(where, 9, "\"overlap_small\" holds " + std::to_string(probes->size()) + " points, more than the " +
                                        std::to_string(level_limits::kMaxProbePoints) + " allowed");
        } else {
            for (std::size_t i = 0; i < probes->size(); ++i) {
                float xy[2];
                if (reader.Floats((*probes)[i], 2, xy, "\"overlap_small[" + std::to_string(i) + "]\"", where, 2))
                    tile.overlap_small.push_back({xy[0], xy[1]});
            }
        }
    }
    reader.Float(json, "small_radius", tile.small_radius, where, 2);
    reader.Float(json, "big_radius", tile.big_radius, where, 2);
    reader.Bool(json, "tutorialObject", tile.tutorialObject, where, 2);
    reader.String(json, "sortingLayer", tile.sortingLayer, where, 2);
}

void ReadTutorial(Reader& reader, const Json& json, TutorialItemsRecord& tutorial) {
    const std::string where = "TutorialItems";
    if (!json.is_object()) {
        reader.Report(where, 6, "\"TutorialItems\" must be an object, found " + JsonExcerpt(json));
        return;
    }
    if (const Json* steps = reader.Member(json, "tutorialSteps", where, 6)) {
        if (!steps->is_array()) {
            reader.Report(where, 6, "\"tutorialSteps\" must be a list, found " + JsonExcerpt(*steps));
        } else {
            for (std::size_t i = 0; i < steps->size(); ++i) {
                const std::string stepWhere = where + ".tutorialSteps[" + std::to_string(i) + "]";
                TutorialItemListRecord step;
                if (!(*steps)[i].is_object())
                    reader.Report(stepWhere, 6, "a step must be an object, found " + JsonExcerpt((*steps)[i]));
                else
                    reader.Names((*steps)[i], "tutorialItems", step.tutorialItems, stepWhere, 6);
                tutorial.tutorialSteps.push_back(std::move(step));
            }
        }
    }
    reader.Int(json, "currentCount", tutorial.currentCount, where, 6);
    reader.Names(json, "tilesOtherThenTutorial", tutorial.tilesOtherThenTutorial, where, 6);
}

bool IsStoryKind(TileType type) {
    return type == TileType::formation || type == TileType::deFormation || type == TileType::enemy ||
           type == TileType::special_magic;
}

// Kinds whose face shows a picture of tileSprites (frozen keeps the picture the data gave it).
bool ShowsFace(TileType type) {
    return type == TileType::normal || type == TileType::bubble || type == TileType::question ||
           type == TileType::frozen;
}

std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + TextExcerpt(name);
    return text;
}

void CheckComplete(const LevelFile& level, Reader& reader) {
    std::map<int, float> layerDepth;
    std::map<int, std::string> layerFirstTile;
    for (const TileRecord& tile : level.tiles) {
        const std::string where = TileWhere(tile.name);
        if (!tile.isClickable) reader.Report(where, 2, "\"isClickable\" must be true in the level data");
        if (tile.layerNo < 1) reader.Report(where, 2, "\"layerNo\" must be 1 or more, found " + std::to_string(tile.layerNo));
        if (tile.small_radius < 0 || tile.big_radius < 0) reader.Report(where, 2, "probe radii must not be negative");
        const std::array<float, 4> rgba = {tile.col.r, tile.col.g, tile.col.b, tile.col.a};
        if (std::any_of(rgba.begin(), rgba.end(), [](float c) { return c < 0 || c > 1; }))
            reader.Report(where, 2, "\"col\" components must lie in 0 ... 1");
        const auto [it, first] = layerDepth.emplace(tile.layerNo, tile.localPosition.z);
        if (first) {
            layerFirstTile[tile.layerNo] = tile.name;
        } else if (std::fabs(it->second - tile.localPosition.z) > kSameDepth) {
            std::ostringstream message;
            message << "layer " << tile.layerNo << " lies at z " << it->second << " (tile '"
                    << layerFirstTile[tile.layerNo] << "') but this tile is at z " << tile.localPosition.z;
            reader.Report(where, 2, message.str());
        }
    }
    if (layerDepth.empty()) return;
    for (auto lower = layerDepth.begin(), upper = std::next(lower); upper != layerDepth.end(); ++lower, ++upper) {
        if (upper->second < lower->second) continue;
        std::ostringstream message;
        message << "layer " << upper->first << " (z " << upper->second << ") must lie nearer than layer "
                << lower->first << " (z " << lower->second << "): upper layers take smaller z";
        reader.Report(TileWhere(layerFirstTile[upper->first]), 2, message.str());
    }
}

void CheckClearable(const LevelFile& level, Reader& reader) {
    struct FaceCount {
        int whole = 0;
        int half = 0;
        std::vector<std::string> tiles;
    };
    std::map<int, FaceCount> faces;
    std::map<TileType, std::vector<std::string>> groups;  // kinds that must come in threes
    for (const TileRecord& tile : level.tiles) {
        const TileType type = tile.tileType;
        if (type == TileType::normal || type == TileType::bubble || type == TileType::question ||
            type == TileType::half) {
            if (tile.tileName == TileName::None) continue;  // reported under the picture lists
            FaceCount& face = faces[static_cast<int>(tile.tileName)];
            (type == TileType::half ? face.half : face.whole) += 1;
            face.tiles.push_back(tile.name);
        } else if (type == TileType::empty || type == TileType::formation || type == TileType::enemy ||
                   type == TileType::special_magic) {
            groups[type].push_back(tile.name);
        }
    }
    for (const auto& [face, count] : faces) {
        const std::string faceName = ToString(static_cast<TileName>(face));
        std::ostringstream message;
        if (count.half % 2 != 0) {
            message << "face " << faceName << " has " << count.half
                    << " half tiles; halves merge in pairs, so their number must be even";
        } else if ((count.whole + count.half / 2) % 3 != 0) {
            message << "face " << faceName << " has " << count.whole << " whole and " << count.half
                    << " half tiles, " << count.whole + count.half / 2
                    << " whole after merging, which is not a multiple of 3";
        } else {
            continue;
        }
        message << " (tiles: " << JoinNames(count.tiles) << ")";
        reader.Report(TileWhere(count.tiles.front()), 3, message.str());
    }
    for (const auto& [type, names] : groups) {
        if (names.size() % 3 == 0) continue;
        reader.Report(TileWhere(names.front()), 3,
                      std::to_string(names.size()) + " " + std::string(ToString(type)) +
                          " tiles: they must come in threes (tiles: " + JoinNames(names) + ")");
    }
}

void CheckTutorial(const LevelFile& level, const LevelHolderObject* entry, Reader& reader) {
    if (!level.tutorialItems) {
        if (entry && entry->hasTutorial)
            reader.Report("", 6, "the level list marks this level hasTutorial but the board has no TutorialItems");
        for (const TileRecord& tile : level.tiles)
            if (tile.sortingLayer == kTutorialLayer)
                reader.Report(TileWhere(tile.name), 6, "on the \"Tutorial\" sorting layer but the board has no tutorial");
        return;
    }
    const TutorialItemsRecord& tutorial = *level.tutorialItems;
    std::map<std::string, const TileRecord*> byName;
    for (const TileRecord& tile : level.tiles) byName.emplace(tile.name, &tile);
    std::set<std::string> inSteps;
    const int stepCount = static_cast<int>(tutorial.tutorialSteps.size());
    if (stepCount == 0) reader.Report("TutorialItems", 6, "a tutorial needs at least one step");
    if (tutorial.currentCount < 0 || (stepCount > 0 && tutorial.currentCount >= stepCount))
        reader.Report("TutorialItems", 6,
                      "\"currentCount\" " + std::to_string(tutorial.currentCount) + " names no step");
    for (int s = 0; s < stepCount; ++s) {
        const std::string stepWhere = "TutorialItems.tutorialSteps[" + std::to_string(s) + "]";
        const std::vector<std::string>& names = tutorial.tutorialSteps[s].tutorialItems;
        if (names.empty()) reader.Report(stepWhere, 6, "a step must name at least one tile");
        for (const std::string& name : names) {
            const auto it = byName.find(name);
            if (it == byName.end()) {
                reader.Report(stepWhere, 6, "names " + TileWhere(name) + ", which is not on the board");
                continue;
            }
            inSteps.insert(name);
            if (it->second->sortingLayer != kTutorialLayer)
                reader.Report(TileWhere(name), 6, "a tutorial tile's face must be on the \"Tutorial\" sorting layer");
            if (!it->second->tutorialObject)
                reader.Report(TileWhere(name), 6, "a tutorial tile must carry its tutorialObject marker");
        }
    }
    for (const std::string& name : tutorial.tilesOtherThenTutorial) {
        if (!byName.contains(name))
            reader.Report("TutorialItems.tilesOtherThenTutorial", 6, "names " + TileWhere(name) + ", which is not on the board");
        else if (inSteps.contains(name))
            reader.Report(TileWhere(name), 6, "listed both in a tutorial step and in tilesOtherThenTutorial");
    }
    for (const TileRecord& tile : level.tiles)
        if (tile.sortingLayer == kTutorialLayer && !inSteps.contains(tile.name))
            reader.Report(TileWhere(tile.name), 6, "on the \"Tutorial\" sorting layer but in no tutorial step");
}

void CheckLimits(const LevelFile& level, Reader& reader) {
    namespace limits = level_limits;
    if (level.tiles.size() > limits::kMaxTiles)
        reader.Report("", 9, "the board holds " + std::to_string(level.tiles.size()) + " tiles, more than the " +
                                 std::to_string(limits::kMaxTiles) + " allowed");
    const auto outside = [](float value, float limit) { return !(std::fabs(value) <= limit); };
    for (const TileRecord& tile : level.tiles) {
        const std::string where = TileWhere(tile.name);
        if (tile.name.size() > limits::kMaxNameLength)
            reader.Report(where, 9, "the name is " + std::to_string(tile.name.size()) + " characters long, more than the " +
                                        std::to_string(limits::kMaxNameLength) + " allowed");
        if (tile.layerNo > limits::kMaxLayers)
            reader.Report(where, 9, "\"layerNo\" " + std::to_string(tile.layerNo) + " is above the top layer " +
                                        std::to_string(limits::kMaxLayers));
        const Vec3 p = tile.localPosition;
        if (outside(p.x, limits::kMaxCoordinate) || outside(p.y, limits::kMaxCoordinate) ||
            outside(p.z, limits::kMaxCoordinate)) {
            std::ostringstream message;
            message << "\"localPosition\" (" << p.x << ", " << p.y << ", " << p.z << ") lies outside -"
                    << limits::kMaxCoordinate << " ... " << limits::kMaxCoordinate;
            reader.Report(where, 9, message.str());
        }
        if (tile.overlap_small.size() > limits::kMaxProbePoints)
            reader.Report(where, 9, std::to_string(tile.overlap_small.size()) + " probe points, more than the " +
                                        std::to_string(limits::kMaxProbePoints) + " allowed");
        if (std::any_of(tile.overlap_small.begin(), tile.overlap_small.end(), [&](Vec2 probe) {
                return outside(probe.x, limits::kMaxProbeOffset) || outside(probe.y, limits::kMaxProbeOffset);
            }))
            reader.Report(where, 9, "a probe point lies more than " + std::to_string(static_cast<int>(limits::kMaxProbeOffset)) +
                                        " from the tile's centre");
        if (outside(tile.small_radius, limits::kMaxProbeRadius) || outside(tile.big_radius, limits::kMaxProbeRadius))
            reader.Report(where, 9, "probe radii must not exceed " + std::to_string(static_cast<int>(limits::kMaxProbeRadius)));
    }
}

bool StoryObjectMissing(const LevelHolderObject& entry) {
    return !entry.LevelTypeObject || entry.LevelTypeObject->empty();
}

}  // namespace

std::string_view ToString(WeaponLevel level) { return kWeaponLevelNames.at(static_cast<std::size_t>(level)); }
std::optional<WeaponLevel> ParseWeaponLevel(std::string_view text) {
    return EnumFromName<WeaponLevel>(kWeaponLevelNames, text);
}

std::string_view LevelRuleTitle(int rule) {
    if (rule < 0 || rule >= static_cast<int>(kRuleTitles.size())) return "unknown rule";
    return kRuleTitles[static_cast<std::size_t>(rule)];
}

std::string LevelIssue::ToString() const {
    std::string text = file + ": ";
    if (!where.empty()) text += where + ": ";
    if (rule > 0) text += "rule " + std::to_string(rule) + " ";
    text += "(" + std::string(LevelRuleTitle(rule)) + "): " + message;
    return text;
}

std::vector<LevelIssue> CheckLevelRules(const LevelFile& level, std::string_view fileName,
                                        const LevelHolderObject* entry) {
    std::vector<LevelIssue> issues;
    Reader reader(fileName, issues);

    // 1: the container holds exactly the level's tiles, each named once so steps and taps can name it.
    if (level.tiles.empty()) reader.Report("", 1, "the board holds no tiles");
    std::set<std::string> names;
    for (std::size_t i = 0; i < level.tiles.size(); ++i) {
        const std::string& name = level.tiles[i].name;
        if (name.empty())
            reader.Report("tiles[" + std::to_string(i) + "]", 1, "a tile needs a name");
        else if (!names.insert(name).second)
            reader.Report(TileWhere(name), 1, "two tiles share this name");
    }
    if (entry && entry->levelType != level.levelType)
        reader.Report("", 1, "the board's levelType " + std::string(ToString(level.levelType)) +
                                 " differs from the level list's " + std::string(ToString(entry->levelType)));

    // 2: every tile as the board needs it; one depth per layer, upper layers nearer.
    CheckComplete(level, reader);

    // 3: every face, half pair and grouped kind can be cleared.
    CheckClearable(level, reader);

    // 4: tiles that can never be taken keep a Normal board from being emptied.
    if (level.levelType == LevelType::Normal)
        for (const TileRecord& tile : level.tiles)
            if (tile.tileType == TileType::stone || tile.tileType == TileType::frozen)
                reader.Report(TileWhere(tile.name), 4,
                              std::string("a ") + std::string(ToString(tile.tileType)) +
                                  " tile can never be taken, so this Normal level cannot be won");

    // 5: faces within the picture lists.
    for (const TileRecord& tile : level.tiles) {
        const bool half = tile.tileType == TileType::half;
        if (!half && !ShowsFace(tile.tileType)) continue;
        const int count = half ? kHalfTileSpriteCount : kTileSpriteCount;
        if (tile.tileName == TileName::None || TileNumber(tile.tileName) > count)
            reader.Report(TileWhere(tile.name), 5,
                          "face " + ToString(tile.tileName) + " of a " + std::string(ToString(tile.tileType)) +
                              " tile is outside the picture list (name_1 ... name_" + std::to_string(count) + ")");
    }

    // 6: tutorial steps that name real tiles, drawn above the shade.
    CheckTutorial(level, entry, reader);

    // 7: story kinds belong to Special levels, which need their scene piece.
    const auto story = std::find_if(level.tiles.begin(), level.tiles.end(),
                                    [](const TileRecord& tile) { return IsStoryKind(tile.tileType); });
    if (story != level.tiles.end() && level.levelType != LevelType::Special)
        reader.Report(TileWhere(story->name), 7,
                      "a " + std::string(ToString(story->tileType)) +
                          " tile belongs to a story level, which must be Special, not " +
                          std::string(ToString(level.levelType)));
    if (entry && entry->levelType == LevelType::Special && StoryObjectMissing(*entry))
        reader.Report("", 7, "a Special level needs a LevelTypeObject in the level list");

    // 8: spacing of tiles returned from the tray.
    if (!std::isfinite(level.xValue) || level.xValue <= 0 || !std::isfinite(level.yValue) || level.yValue <= 0) {
        std::ostringstream message;
        message << "xValue " << level.xValue << " and yValue " << level.yValue << " must be positive numbers";
        reader.Report("", 8, message.str());
    }

    // 9: within the size limits that the game can load.
    CheckLimits(level, reader);
    return issues;
}

LevelReadResult ParseLevelFile(std::string_view text, std::string_view fileName, const LevelHolderObject* entry) {
    LevelReadResult result;
    Reader reader(fileName, result.issues);
    std::string error;
    const std::optional<Json> parsed = ParseJson(text, error);
    if (!parsed || !parsed->is_object()) {
        reader.Report("", 0, parsed ? "the top level must be an object" : error);
        return result;
    }
    const Json& json = *parsed;
    LevelFile level;
    reader.Enum(json, "levelType", level.levelType, ParseLevelType, "", 1, "level type");
    reader.Float(json, "xValue", level.xValue, "", 8);
    reader.Float(json, "yValue", level.yValue, "", 8);
    if (const Json* tiles = reader.Member(json, "tiles", "", 1)) {
        if (!tiles->is_array()) {
            reader.Report("", 1, "\"tiles\" must be a list of tiles, found " + JsonExcerpt(*tiles));
        } else if (tiles->size() > level_limits::kMaxTiles) {
            reader.Report("", 9, "the board holds " + std::to_string(tiles->size()) + " tiles, more than the " +
                                     std::to_string(level_limits::kMaxTiles) + " allowed");
        } else {
            level.tiles.resize(tiles->size());
            for (std::size_t i = 0; i < tiles->size(); ++i) ReadTile(reader, (*tiles)[i], i, level.tiles[i]);
        }
    }
    if (const auto tutorial = json.find("TutorialItems"); tutorial != json.end()) {
        level.tutorialItems.emplace();
        ReadTutorial(reader, *tutorial, *level.tutorialItems);
    }
    // The rules are judged only on a complete record: a half-read tile would raise echoes of its
    // own parse fault (a face count off by one, a layer at z 0).
    if (!result.issues.empty()) return result;
    result.issues = CheckLevelRules(level, fileName, entry);
    if (result.issues.empty()) result.level = std::move(level);
    return result;
}

namespace {

std::optional<std::string> ReadText(const std::filesystem::path& path, std::size_t maxBytes, std::string* error) {
    std::string reason;
    std::optional<std::string> text = ReadRegularFile(path, maxBytes, reason);
    if (!text) *error = "cannot be read: " + reason;
    return text;
}

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string* error) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (code) {
        if (error) *error = "cannot replace " + path.string() + ": " + code.message();
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

}  // namespace

LevelReadResult ReadLevelFile(const std::filesystem::path& path, const LevelHolderObject* entry) {
    std::string error;
    const std::optional<std::string> text = ReadText(path, level_limits::kMaxLevelFileBytes, &error);
    if (!text) {
        LevelReadResult result;
        result.issues.push_back(LevelIssue{path.string(), "", 0, error});
        return result;
    }
    return ParseLevelFile(*text, path.string(), entry);
}

nlohmann::ordered_json LevelFileToJson(const LevelFile& level) {
    Json json = Json::object();
    json["levelType"] = ToString(level.levelType);
    json["xValue"] = Number(level.xValue);
    json["yValue"] = Number(level.yValue);
    Json tiles = Json::array();
    for (const TileRecord& tile : level.tiles) {
        Json t = Json::object();
        t["name"] = tile.name;
        t["localPosition"] = Numbers({tile.localPosition.x, tile.localPosition.y, tile.localPosition.z});
        t["layerNo"] = tile.layerNo;
        t["TileType"] = ToString(tile.tileType);
        t["tileName"] = ToString(tile.tileName);
        t["goldValue"] = ToString(tile.goldValue);
        t["weapon_type"] = ToString(tile.weapon_type);
        t["weapon_level"] = ToString(tile.weapon_level);
        t["col"] = Numbers({tile.col.r, tile.col.g, tile.col.b, tile.col.a});
        t["face_up"] = tile.face_up;
        t["isClickable"] = tile.isClickable;
        Json probes = Json::array();
        for (const Vec2& probe : tile.overlap_small) probes.push_back(Numbers({probe.x, probe.y}));
        t["overlap_small"] = std::move(probes);
        t["small_radius"] = Number(tile.small_radius);
        t["big_radius"] = Number(tile.big_radius);
        t["tutorialObject"] = tile.tutorialObject;
        t["sortingLayer"] = tile.sortingLayer;
        tiles.push_back(std::move(t));
    }
    json["tiles"] = std::move(tiles);
    if (level.tutorialItems) {
        Json tutorial = Json::object();
        Json steps = Json::array();
        for (const TutorialItemListRecord& step : level.tutorialItems->tutorialSteps)
            steps.push_back(Json{{"tutorialItems", step.tutorialItems}});
        tutorial["tutorialSteps"] = std::move(steps);
        tutorial["currentCount"] = level.tutorialItems->currentCount;
        tutorial["tilesOtherThenTutorial"] = level.tutorialItems->tilesOtherThenTutorial;
        json["TutorialItems"] = std::move(tutorial);
    }
    return json;
}

bool WriteLevelFile(const std::filesystem::path& path, const LevelFile& level, std::string* error) {
    // One line per tile, so a level reads and diffs by tile.
    const Json json = LevelFileToJson(level);
    std::string text = "{\n";
    bool first = true;
    for (const auto& [key, value] : json.items()) {
        text += first ? "" : ",\n";
        first = false;
        text += "  " + Json(key).dump() + ": ";
        if (key != "tiles") {
            text += value.dump();
            continue;
        }
        text += "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) text += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
        text += "  ]";
    }
    return WriteText(path, text + "\n}\n", error);
}

HolderReadResult ParseLevelHolder(std::string_view text, std::string_view fileName) {
    HolderReadResult result;
    Reader reader(fileName, result.issues);
    std::string error;
    const std::optional<Json> parsed = ParseJson(text, error);
    if (!parsed || !parsed->is_object()) {
        reader.Report("", 0, parsed ? "the top level must be an object" : error);
        return result;
    }
    const Json& json = *parsed;
    LevelHolder holder;
    const Json* entries = reader.Member(json, "totalLevelObject", "", 1);
    if (entries && !entries->is_array()) reader.Report("", 1, "\"totalLevelObject\" must be a list of levels");
    if (entries && entries->is_array() && entries->size() > level_limits::kMaxLevels) {
        reader.Report("", 9, "the list holds " + std::to_string(entries->size()) + " levels, more than the " +
                                 std::to_string(level_limits::kMaxLevels) + " that progress is kept for");
        return result;
    }
    if (entries && entries->is_array()) {
        std::set<std::string> files;
        for (std::size_t i = 0; i < entries->size(); ++i) {
            const Json& e = (*entries)[i];
            const std::string where = "totalLevelObject[" + std::to_string(i) + "]";
            const std::size_t issuesBefore = result.issues.size();
            LevelHolderObject entry;
            if (!e.is_object()) {
                reader.Report(where, 1, "a level entry must be an object, found " + JsonExcerpt(e));
                holder.totalLevelObject.push_back(std::move(entry));
                result.entryOk.push_back(false);
                continue;
            }
            reader.String(e, "levelNumber", entry.levelNumber, where, 1);
            if (reader.String(e, "LevelObject", entry.LevelObject, where, 1)) {
                if (entry.LevelObject.empty() || entry.LevelObject.find_first_of("/\\") != std::string::npos ||
                    entry.LevelObject.starts_with("."))
                    reader.Report(where, 1, "\"LevelObject\" must be a plain file name, found \"" + TextExcerpt(entry.LevelObject) + "\"");
                else if (!files.insert(entry.LevelObject).second)
                    reader.Report(where, 1, "\"" + TextExcerpt(entry.LevelObject) + "\" is listed twice");
            }
            reader.Enum(e, "levelType", entry.levelType, ParseLevelType, where, 1, "level type");
            if (const Json* object = reader.Member(e, "LevelTypeObject", where, 7)) {
                if (object->is_string())
                    entry.LevelTypeObject = object->get<std::string>();
                else if (!object->is_null())
                    reader.Report(where, 7, "\"LevelTypeObject\" must be a resource path or null, found " + JsonExcerpt(*object));
            }
            reader.Enum(e, "levelGoal", entry.levelGoal, ParseLevelGoal, where, 1, "level goal");
            reader.Bool(e, "hasTutorial", entry.hasTutorial, where, 6);
            reader.Enum(e, "customTarget", entry.customTarget, ParseCustomTarget, where, 1, "custom target");
            if (entry.levelType == LevelType::Special && StoryObjectMissing(entry) && e.contains("LevelTypeObject"))
                reader.Report(where, 7, "a Special level needs a LevelTypeObject");
            holder.totalLevelObject.push_back(std::move(entry));
            result.entryOk.push_back(result.issues.size() == issuesBefore);
        }
    }
    if (entries && entries->is_array()) result.holder = std::move(holder);
    return result;
}

HolderReadResult ReadLevelHolder(const std::filesystem::path& path) {
    std::string error;
    const std::optional<std::string> text = ReadText(path, level_limits::kMaxLevelListBytes, &error);
    if (!text) {
        HolderReadResult result;
        result.issues.push_back(LevelIssue{path.string(), "", 0, error});
        return result;
    }
    return ParseLevelHolder(*text, path.string());
}

nlohmann::ordered_json LevelHolderToJson(const LevelHolder& holder) {
    Json entries = Json::array();
    for (const LevelHolderObject& entry : holder.totalLevelObject) {
        Json e = Json::object();
        e["levelNumber"] = entry.levelNumber;
        e["LevelObject"] = entry.LevelObject;
        e["levelType"] = ToString(entry.levelType);
        e["LevelTypeObject"] = entry.LevelTypeObject ? Json(*entry.LevelTypeObject) : Json(nullptr);
        e["levelGoal"] = ToString(entry.levelGoal);
        e["hasTutorial"] = entry.hasTutorial;
        e["customTarget"] = ToString(entry.customTarget);
        entries.push_back(std::move(e));
    }
    return Json{{"totalLevelObject", std::move(entries)}};
}

bool WriteLevelHolder(const std::filesystem::path& path, const LevelHolder& holder, std::string* error) {
    return WriteText(path, LevelHolderToJson(holder).dump(2) + "\n", error);
}

std::filesystem::path LevelFilePath(const std::filesystem::path& levelsDir, const LevelHolderObject& entry) {
    return levelsDir / (entry.LevelObject + ".json");
}

}  // namespace tt
