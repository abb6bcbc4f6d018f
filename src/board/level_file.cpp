/*
 * Turns level files and the level list from JSON text into records and back. A size-capped file
 * read feeds ParseJson, and a Reader then fills the record, adding faults to the result's issue
 * list and carrying on, so one pass can report many. A level goes through the rule check once its
 * record has been read without fault, and is handed out if no issue is left; the level list is
 * handed out with its faulty entries flagged. Writing builds ordered JSON and puts the text in
 * place through a temporary file and a rename.
 */
#include "board/level_file.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <set>
#include <system_error>

#include "board/level_limits.hpp"
#include "board/level_report.hpp"
#include "common/enum_names.hpp"
#include "platform/file_reader.hpp"
#include "platform/json_parse.hpp"

namespace tt {
namespace {

using Json = nlohmann::ordered_json;

// The position in the table is the enum's numeric value, so the order must follow WeaponLevel. The
// same names are written and read back, so renaming one makes files that hold the old name fail to
// parse.
constexpr std::array<std::string_view, 5> kWeaponLevelNames = {"level_1", "level_2", "level_3", "level_4",
                                                               "level_5"};

// The shortest decimal that reads back as the same float, so files show 1.28 rather than
// 1.2799999713897705 and still round-trip exactly.
Json Number(float value) {
    if (value == 0) value = 0;  // no "-0.0" for the bottom layer
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return Json(static_cast<double>(value));
    double shortest = 0;
    // The digits go through a double because that is what a JSON number stores here: the double
    // nearest to 1.28 prints as 1.28 again, while the widened float would print its full tail.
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
    // A JSON integer counts as a number too, but a quoted "1" does not. On any failure `out` keeps
    // the value it had.
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    // The range is checked on the double, before the cast: 1e39 is finite as a double but lies
    // past the largest float, about 3.4e38, so it is refused.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(number);
    return true;
}

// Reads members of one JSON object, reporting each fault with the file, the place and the rule.
class Reader : public LevelReport {
public:
    using LevelReport::LevelReport;

    // Returns null after reporting a missing key, so callers just stop. A key that holds JSON null
    // counts as present and is left to the caller's type check. The pointer leads into `object`
    // and is good for as long as that document lives unchanged.
    const Json* Member(const Json& object, const char* key, const std::string& where, int rule) {
        const auto it = object.find(key);
        if (it == object.end()) {
            Report(where, rule, std::string("missing field \"") + key + "\"");
            return nullptr;
        }
        return &*it;
    }

    // Like the other single-value readers below, this reports its own fault and writes `out` on
    // success alone, so a record keeps its default for a field that could not be read.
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
        // The parser keeps non-negative integers as unsigned and negative ones as signed, so the
        // bounds are compared in the value's own type before it is narrowed. 2147483648 is refused
        // rather than wrapped, and 3.0 is refused because it is stored as a floating-point number.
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

    // Reads the text through String, which has already reported a missing or non-string value, so
    // one fault gives one issue. `parse` returns an empty optional for an unknown name, and `what`
    // names the kind of value in the message.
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
        // The size is compared before any element is read, so the index stays inside the array. A
        // bad element ends the loop with the earlier ones already stored: callers pass
        // uninitialised arrays and may use them only when this returns true.
        bool ok = value.is_array() && value.size() == count;
        for (std::size_t i = 0; ok && i < count; ++i) ok = AsFloat(value[i], out[i]);
        if (!ok) Report(where, rule, what + " must be " + std::to_string(count) + " numbers, found " + JsonExcerpt(value));
        return ok;
    }

    bool Names(const Json& object, const char* key, std::vector<std::string>& out, const std::string& where,
               int rule) {
        // Names are appended to `out` without clearing it. A wrong element ends the reading and is
        // reported for the list as a whole, and the names ahead of it stay in `out`.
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
};

// Names come from the file: a NUL or an escape sequence in one must not cut or garble the log line.

void ReadTile(Reader& reader, const Json& json, std::size_t index, TileRecord& tile) {
    // The index is the tile's place in messages until its name is known.
    std::string where = "tiles[" + std::to_string(index) + "]";
    // The tile keeps its defaults here; its slot in the list already exists, so the tiles after it
    // keep their indices.
    if (!json.is_object()) {
        reader.Report(where, 1, "the tile container holds something that is not a tile: " + JsonExcerpt(json));
        return;
    }
    // From here on issues name the tile instead of its index. An empty name would point nowhere,
    // so such a tile keeps the "tiles[i]" form.
    if (reader.String(json, "name", tile.name, where, 2) && !tile.name.empty()) where = TileWhere(tile.name);

    // The three numbers go through a local array so that the record takes the position whole or
    // not at all. "col" below works the same way.
    if (const Json* position = reader.Member(json, "localPosition", where, 2)) {
        float xyz[3];
        if (reader.Floats(*position, 3, xyz, "\"localPosition\"", where, 2)) tile.localPosition = {xyz[0], xyz[1], xyz[2]};
    }
    // The results are ignored on purpose: each failed read has left its issue in the list, and
    // ParseLevelFile hands out no level while an issue is there. Reading on collects the tile's
    // other faults in the same pass.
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
            // An oversized list is refused before any point is read, so it costs one issue and
            // leaves the tile without points.
            reader.Report(where, 9, "\"overlap_small\" holds " + std::to_string(probes->size()) + " points, more than the " +
                                        std::to_string(level_limits::kMaxProbePoints) + " allowed");
        } else {
            for (std::size_t i = 0; i < probes->size(); ++i) {
                // A bad point is reported under its own index and skipped, and the points after it
                // are still read.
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
                // The step is appended below even when it is faulty, so positions in tutorialSteps
                // stay those of the file.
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

// Serves as the key for reading and for writing and as the place named in messages, so the three
// cannot drift apart.
constexpr const char* kBigCarrotKey = "BigCarrotWeapon";

void ReadBigCarrots(Reader& reader, const Json& json, std::vector<BigCarrotRecord>& carrots) {
    if (!json.is_array()) {
        reader.Report(kBigCarrotKey, 7, std::string("\"") + kBigCarrotKey + "\" must be a list, found " + JsonExcerpt(json));
        return;
    }
    // The cap is compared before the loop, so a list that is too long gives one issue and adds no
    // carrots.
    if (json.size() > static_cast<std::size_t>(kMaxBigCarrots)) {
        reader.Report(kBigCarrotKey, 9, std::to_string(json.size()) + " big carrots, more than the " +
                                            std::to_string(kMaxBigCarrots) + " a board may hide");
        return;
    }
    for (std::size_t i = 0; i < json.size(); ++i) {
        const std::string where = std::string(kBigCarrotKey) + "[" + std::to_string(i) + "]";
        const Json& item = json[i];
        // Unlike a tile or a tutorial step, an item that is not an object leaves no placeholder:
        // carrots after it move up in the vector, while messages still use the index from the
        // file.
        if (!item.is_object()) {
            reader.Report(where, 7, "a big carrot must be an object, found " + JsonExcerpt(item));
            continue;
        }
        BigCarrotRecord carrot;
        if (const Json* position = reader.Member(item, "localPosition", where, 7)) {
            float xyz[3];
            if (reader.Floats(*position, 3, xyz, "\"localPosition\"", where, 7)) {
                carrot.localPosition = {xyz[0], xyz[1], xyz[2]};
                for (float v : xyz)
                    if (!(std::fabs(v) <= level_limits::kMaxCoordinate)) {
                        reader.Report(where, 9, "\"localPosition\" lies outside -" +
                                                    std::to_string(static_cast<int>(level_limits::kMaxCoordinate)) + " ... " +
                                                    std::to_string(static_cast<int>(level_limits::kMaxCoordinate)));
                        // One coordinate outside the range is enough to report the position, so a
                        // carrot with three bad coordinates still gives one issue.
                        break;
                    }
            }
        }
        // The range is judged only after the number was read, so a missing or mistyped count is
        // not reported a second time as out of range. Both ends are allowed: 1 passes and 0 is
        // refused.
        if (reader.Int(item, "totalCarrotToFire", carrot.totalCarrotToFire, where, 7) &&
            (carrot.totalCarrotToFire < 1 || carrot.totalCarrotToFire > kMaxBigCarrotCarrots))
            reader.Report(where, 9, "\"totalCarrotToFire\" must be 1 ... " + std::to_string(kMaxBigCarrotCarrots) + ", found " +
                                        std::to_string(carrot.totalCarrotToFire));
        // A carrot with a faulty field is still added; the issue it left is what keeps the level
        // from being handed out.
        carrots.push_back(carrot);
    }
}

}  // namespace

// The lookup uses at(), so a value outside the table throws std::out_of_range instead of reading
// past its end.
std::string_view ToString(WeaponLevel level) { return kWeaponLevelNames.at(static_cast<std::size_t>(level)); }
std::optional<WeaponLevel> ParseWeaponLevel(std::string_view text) {
    return EnumFromName<WeaponLevel>(kWeaponLevelNames, text);
}

// On return `level` is set exactly when `issues` is empty. `entry` is not looked at here, just
// handed on to the rule check.
LevelReadResult ParseLevelFile(std::string_view text, std::string_view fileName, const LevelHolderObject* entry) {
    LevelReadResult result;
    // The reader writes straight into result.issues, and the stop ahead of the rule check depends
    // on finding its reports there.
    Reader reader(fileName, result.issues);
    std::string error;
    const std::optional<Json> parsed = ParseJson(text, error);
    // Text that does not parse and text whose top level is, say, a list both end here, since no
    // member could be read. Rule 0 marks a fault of the document as a whole, as it does for a file
    // that cannot be read.
    if (!parsed || !parsed->is_object()) {
        reader.Report("", 0, parsed ? "the top level must be an object" : error);
        return result;
    }
    const Json& json = *parsed;
    LevelFile level;
    reader.Enum(json, "levelType", level.levelType, ParseLevelType, "", 1, "level type");
    reader.Float(json, "xValue", level.xValue, "", 8);
    reader.Float(json, "yValue", level.yValue, "", 8);
    // The scale may be left out, and the record then keeps its default. When the key is present it
    // must hold a number like the other fields.
    if (json.contains("boardScale")) reader.Float(json, "boardScale", level.boardScale, "", 9);
    if (const Json* tiles = reader.Member(json, "tiles", "", 1)) {
        if (!tiles->is_array()) {
            reader.Report("", 1, "\"tiles\" must be a list of tiles, found " + JsonExcerpt(*tiles));
        } else if (tiles->size() > level_limits::kMaxTiles) {
            reader.Report("", 9, "the board holds " + std::to_string(tiles->size()) + " tiles, more than the " +
                                     std::to_string(level_limits::kMaxTiles) + " allowed");
        } else {
            // The cap has been checked by now, so the list's length can size the vector. Record i
            // belongs to element i of the file, whether or not that element can be read.
            level.tiles.resize(tiles->size());
            for (std::size_t i = 0; i < tiles->size(); ++i) ReadTile(reader, (*tiles)[i], i, level.tiles[i]);
        }
    }
    // A level without this key is not at fault. The record is created before reading, so its
    // presence tells that the file had the key.
    if (const auto tutorial = json.find("TutorialItems"); tutorial != json.end()) {
        level.tutorialItems.emplace();
        ReadTutorial(reader, *tutorial, *level.tutorialItems);
    }
    if (const auto carrots = json.find(kBigCarrotKey); carrots != json.end()) ReadBigCarrots(reader, *carrots, level.bigCarrots);
    // The rules are judged only on a complete record: a half-read tile would raise echoes of its
    // own parse fault (a face count off by one, a layer at z 0).
    if (!result.issues.empty()) return result;
    // The issue list is empty at this point, so replacing it loses nothing.
    result.issues = CheckLevelRules(level, fileName, entry);
    if (result.issues.empty()) result.level = std::move(level);
    return result;
}

namespace {

// `error` must not be null here, while WriteText accepts null. `maxBytes` is the caller's cap, one
// for level files and another for the level list.
std::optional<std::string> ReadText(const std::filesystem::path& path, std::size_t maxBytes, std::string* error) {
    std::string reason;
    std::optional<std::string> text = ReadRegularFile(path, maxBytes, reason);
    if (!text) *error = "cannot be read: " + reason;
    return text;
}

bool WriteText(const std::filesystem::path& path, const std::string& text, std::string* error) {
    std::filesystem::path temporary = path;
    // The suffix is appended to the whole name, so a.json becomes a.json.tmp in the same
    // directory. Staying there keeps the rename within one file system, where it can replace the
    // target in one step.
    temporary += ".tmp";
    {
        // Binary mode keeps "\n" as a single byte on Windows too, so the same level gives the same
        // bytes on each platform. The block closes the stream before the rename, as Windows does
        // not let a file opened this way be renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing first brings out write errors, such as a full disk, that buffered text would
        // hide until the stream closes. The check after it also catches a file that could not be
        // opened.
        out.flush();
        if (!out) {
            if (error) *error = "cannot write " + temporary.string();
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code code;
    // Until this succeeds the target keeps its old content. An existing file is replaced, and the
    // error_code form reports failure without throwing.
    std::filesystem::rename(temporary, path, code);
    if (code) {
        if (error) *error = "cannot replace " + path.string() + ": " + code.message();
        // The message has to be built before this call, because it overwrites `code`.
        std::filesystem::remove(temporary, code);
        return false;
    }
    return true;
}

}  // namespace

LevelReadResult ReadLevelFile(const std::filesystem::path& path, const LevelHolderObject* entry) {
    std::string error;
    const std::optional<std::string> text = ReadText(path, level_limits::kMaxLevelFileBytes, &error);
    // A read failure is returned as a single issue with no place inside the file, so callers
    // handle it the same way as a parse fault.
    if (!text) {
        LevelReadResult result;
        result.issues.push_back(LevelIssue{path.string(), "", 0, error});
        return result;
    }
    return ParseLevelFile(*text, path.string(), entry);
}

// Keys come out in the order they are inserted here. Those written without a condition are the
// ones the reader requires, and the three written under a condition are the ones it lets a file
// omit; a new field needs the same choice on both sides.
nlohmann::ordered_json LevelFileToJson(const LevelFile& level) {
    Json json = Json::object();
    json["levelType"] = ToString(level.levelType);
    json["xValue"] = Number(level.xValue);
    json["yValue"] = Number(level.yValue);
    // The key is dropped only at exactly 1, and reading such a file keeps the record's default, so
    // the round trip depends on that default being 1.
    if (level.boardScale != 1.0f) json["boardScale"] = Number(level.boardScale);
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
        // A tile without probes still gets an empty list, because ReadTile reports a missing
        // "overlap_small".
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
    // Presence is what decides, not content: a tutorial with no steps is written with empty lists
    // and reads back as present.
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
    // An empty list is left out, which reads back the same, since a file without the key also
    // gives no carrots.
    if (!level.bigCarrots.empty()) {
        Json carrots = Json::array();
        for (const BigCarrotRecord& carrot : level.bigCarrots)
            carrots.push_back(Json{{"localPosition", Numbers({carrot.localPosition.x, carrot.localPosition.y, carrot.localPosition.z})},
                                   {"totalCarrotToFire", carrot.totalCarrotToFire}});
        json[kBigCarrotKey] = std::move(carrots);
    }
    return json;
}

bool WriteLevelFile(const std::filesystem::path& path, const LevelFile& level, std::string* error) {
    // One line per tile, so a level reads and diffs by tile.
    const Json json = LevelFileToJson(level);
    // The outer frame is put together by hand because dump() would either put the whole level on
    // one line or spread a tile over many. The pieces come from dump(), so quoting and escaping
    // stay correct.
    std::string text = "{\n";
    bool first = true;
    for (const auto& [key, value] : json.items()) {
        // The comma goes in front of each member but the first, so none trails after the last,
        // whichever optional keys are there.
        text += first ? "" : ",\n";
        first = false;
        // Wrapping the key in a JSON value makes dump() add the quotes and any escapes.
        text += "  " + Json(key).dump() + ": ";
        if (key != "tiles") {
            text += value.dump();
            continue;
        }
        text += "[\n";
        // The last tile gets a line break without a comma: of two tiles, the first ends in ",\n"
        // and the second in "\n". With no tiles the brackets close around nothing, which is still
        // valid JSON.
        for (std::size_t i = 0; i < value.size(); ++i) text += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
        text += "  ]";
    }
    // The text is complete before the disk is touched. dump() throws on a string that is not valid
    // UTF-8, and the old file is then still in place.
    return WriteText(path, text + "\n}\n", error);
}

// Unlike a level, the list is handed out despite faulty entries, so one bad entry does not cost
// the others. `entryOk` runs parallel to totalLevelObject and tells which entries were read
// without an issue.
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
    // Past this cap no entry is read and `holder` stays unset, the same outcome as for a missing
    // or mistyped list.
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
            // Comparing the issue count before and after tells whether this entry added any: 3
            // before and 4 after marks it as not ok, whatever earlier entries reported.
            const std::size_t issuesBefore = result.issues.size();
            LevelHolderObject entry;
            if (!e.is_object()) {
                reader.Report(where, 1, "a level entry must be an object, found " + JsonExcerpt(e));
                // A default entry takes the place of the unreadable one, so that index i means the
                // same level in the file, in the list and in `entryOk`.
                holder.totalLevelObject.push_back(std::move(entry));
                result.entryOk.push_back(false);
                continue;
            }
            reader.String(e, "levelNumber", entry.levelNumber, where, 1);
            if (reader.String(e, "LevelObject", entry.LevelObject, where, 1)) {
                // LevelFilePath joins this name to the levels directory, so it must not be empty,
                // hold a separator or start with a dot: "level_12" passes, "../level_12" does not.
                // A refused name is not put in the set, and a repeated one marks the later entry
                // while the first stays ok.
                if (entry.LevelObject.empty() || entry.LevelObject.find_first_of("/\\") != std::string::npos ||
                    entry.LevelObject.starts_with("."))
                    reader.Report(where, 1, "\"LevelObject\" must be a plain file name, found \"" + TextExcerpt(entry.LevelObject) + "\"");
                else if (!files.insert(entry.LevelObject).second)
                    reader.Report(where, 1, "\"" + TextExcerpt(entry.LevelObject) + "\" is listed twice");
            }
            reader.Enum(e, "levelType", entry.levelType, ParseLevelType, where, 1, "level type");
            // The key is required but may hold null, which leaves the optional empty; that way a
            // file states openly that a level has no such object.
            if (const Json* object = reader.Member(e, "LevelTypeObject", where, 7)) {
                if (object->is_string())
                    entry.LevelTypeObject = object->get<std::string>();
                else if (!object->is_null())
                    reader.Report(where, 7, "\"LevelTypeObject\" must be a resource path or null, found " + JsonExcerpt(*object));
            }
            reader.Enum(e, "levelGoal", entry.levelGoal, ParseLevelGoal, where, 1, "level goal");
            reader.Bool(e, "hasTutorial", entry.hasTutorial, where, 6);
            reader.Enum(e, "customTarget", entry.customTarget, ParseCustomTarget, where, 1, "custom target");
            // The last condition keeps a missing key from being reported twice, as Member has
            // already named it.
            if (entry.levelType == LevelType::Special && StoryObjectMissing(entry) && e.contains("LevelTypeObject"))
                reader.Report(where, 7, "a Special level needs a LevelTypeObject");
            holder.totalLevelObject.push_back(std::move(entry));
            result.entryOk.push_back(result.issues.size() == issuesBefore);
        }
    }
    // A list of no entries still gives a holder, an empty one.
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
        // Written as null rather than left out, because the reader insists on the key.
        e["LevelTypeObject"] = entry.LevelTypeObject ? Json(*entry.LevelTypeObject) : Json(nullptr);
        e["levelGoal"] = ToString(entry.levelGoal);
        e["hasTutorial"] = entry.hasTutorial;
        e["customTarget"] = ToString(entry.customTarget);
        entries.push_back(std::move(e));
    }
    // The inner braces hold a string and a value, which the JSON library takes as one key with its
    // value, so this builds an object and not an array.
    return Json{{"totalLevelObject", std::move(entries)}};
}

bool WriteLevelHolder(const std::filesystem::path& path, const LevelHolder& holder, std::string* error) {
    // The list is indented by two spaces throughout, with none of the one-line treatment tiles
    // get, and is put in place through the same temporary file.
    return WriteText(path, LevelHolderToJson(holder).dump(2) + "\n", error);
}

std::filesystem::path LevelFilePath(const std::filesystem::path& levelsDir, const LevelHolderObject& entry) {
    // The extension is added here, so the list holds bare names: "level_12" leads to
    // level_12.json, and a name that already ended in .json would get it twice.
    return levelsDir / (entry.LevelObject + ".json");
}

}  // namespace tt
