// The level rules: what every level file must meet before the game builds its board, checked by
// the game when it reads the levels and by the level tool's validator alike.
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "board/level_file.hpp"
#include "board/level_limits.hpp"
#include "board/level_report.hpp"
#include "platform/json_parse.hpp"

namespace tt {
namespace {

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

// Compared exactly with each tile's sortingLayer in CheckTutorial, so another spelling or letter
// case counts as a different layer.
constexpr std::string_view kTutorialLayer = "Tutorial";
// Tiles of one layer share one z; stored numbers are read back to the same float, so this only
// absorbs hand-edited files that wrote a few more digits.
constexpr float kSameDepth = 1e-5f;

// Serves rule 7 only. Three of these kinds, formation, enemy and special_magic, are also counted
// in threes by CheckClearable; deFormation is not, so adding a kind here does not make its number
// checked.
bool IsStoryKind(TileType type) {
    return type == TileType::formation || type == TileType::deFormation || type == TileType::enemy ||
           type == TileType::special_magic;
}

// Kinds whose face shows a picture of tileSprites (frozen keeps the picture the data gave it).
bool ShowsFace(TileType type) {
    // Half tiles are left out on purpose: CheckLevelRules tests them apart, against the shorter or
    // longer list of half pictures. Kinds not named here may carry any face number without a rule
    // 5 report.
    return type == TileType::normal || type == TileType::bubble || type == TileType::question ||
           type == TileType::frozen;
}

// Each name passes through TextExcerpt on its own, so one overlong name cannot crowd the others
// out of the message.
std::string JoinNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + TextExcerpt(name);
    return text;
}

// Works in two passes. The first checks each tile alone and records the depth of each layer from
// the first tile met on it; the second walks the recorded layers upwards and checks that z falls
// from each one to the next.
void CheckComplete(const LevelFile& level, LevelReport& reader) {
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
        // emplace keeps the depth of the layer's first tile, and later tiles are compared with
        // that one rather than with their predecessor, so small differences cannot add up along
        // the file. With a first tile at z -0.2, a later one at -0.3 is reported, while one at
        // -0.200001 passes.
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
    // A board without tiles records no layer, and std::next on the begin of an empty map would be
    // undefined. The empty board itself is reported under rule 1.
    if (layerDepth.empty()) return;
    // The map is ordered by layer number, so neighbours here are the next layers in use. Gaps are
    // allowed: on a board with layers 1 and 3 only, those two are compared directly.
    for (auto lower = layerDepth.begin(), upper = std::next(lower); upper != layerDepth.end(); ++lower, ++upper) {
        // Strictly smaller is required. Layer 1 at z 0 under layer 2 at z -0.1 passes, while two
        // layers that both lie at z 0 fall through and are reported.
        if (upper->second < lower->second) continue;
        std::ostringstream message;
        message << "layer " << upper->first << " (z " << upper->second << ") must lie nearer than layer "
                << lower->first << " (z " << lower->second << "): upper layers take smaller z";
        // A fault between two layers belongs to no single tile, so it is placed on the upper
        // layer's first tile, which gives a reader of the message somewhere to look.
        reader.Report(TileWhere(layerFirstTile[upper->first]), 2, message.str());
    }
}

// Counts in two ways. Kinds matched by their picture are summed per face, with two halves worth
// one whole; the other grouped kinds are counted per kind, whatever face their data holds. Two
// whole tiles and two halves of one face give 2 + 2 / 2 = 3 and pass. Kinds in neither branch,
// such as stone, frozen and magic, do not enter the sums.
void CheckClearable(const LevelFile& level, LevelReport& reader) {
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
        // Odd halves must be caught before the sum, because the integer division would hide the
        // one left over: two whole tiles and three halves give 2 + 3 / 2 = 3, which looks like a
        // multiple of three.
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
        // front() needs a tile to exist, and one does: a face enters the map only together with
        // its first tile.
        reader.Report(TileWhere(count.tiles.front()), 3, message.str());
    }
    for (const auto& [type, names] : groups) {
        // A kind that is absent from the board has no entry at all, so only kinds with at least
        // one tile are tested. Four empty tiles are reported, three or six are not.
        if (names.size() % 3 == 0) continue;
        reader.Report(TileWhere(names.front()), 3,
                      std::to_string(names.size()) + " " + std::string(ToString(type)) +
                          " tiles: they must come in threes (tiles: " + JoinNames(names) + ")");
    }
}

// Checks the link between steps and tiles from both ends: each name in a step must be a tile that
// is set up for a tutorial, and each tile on the tutorial layer must be named by a step. entry may
// be null, and then the comparison with the level list is skipped.
void CheckTutorial(const LevelFile& level, const LevelHolderObject* entry, LevelReport& reader) {
    if (!level.tutorialItems) {
        if (entry && entry->hasTutorial)
            reader.Report("", 6, "the level list marks this level hasTutorial but the board has no TutorialItems");
        // Without steps nothing would account for a tile on this layer, so each one is reported
        // before the early return.
        for (const TileRecord& tile : level.tiles)
            if (tile.sortingLayer == kTutorialLayer)
                reader.Report(TileWhere(tile.name), 6, "on the \"Tutorial\" sorting layer but the board has no tutorial");
        return;
    }
    const TutorialItemsRecord& tutorial = *level.tutorialItems;
    std::map<std::string, const TileRecord*> byName;
    // The map points into level.tiles, which stays unchanged during the check. When two tiles
    // share a name the first one is kept; the clash itself is reported under rule 1.
    for (const TileRecord& tile : level.tiles) byName.emplace(tile.name, &tile);
    std::set<std::string> inSteps;
    const int stepCount = static_cast<int>(tutorial.tutorialSteps.size());
    if (stepCount == 0) reader.Report("TutorialItems", 6, "a tutorial needs at least one step");
    // currentCount is a zero-based index: with three steps 0, 1 and 2 are accepted and 3 is
    // refused. With no steps only a negative value is reported here, since the missing steps have
    // already been reported.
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
                // An unknown name has no tile to look at, so the checks below, which go through
                // the iterator, must be skipped.
                continue;
            }
            // The name is recorded before the layer and marker are tested, so a tile that is set
            // up wrongly still counts as part of a step and is not also reported as being in none.
            inSteps.insert(name);
            if (it->second->sortingLayer != kTutorialLayer)
                reader.Report(TileWhere(name), 6, "a tutorial tile's face must be on the \"Tutorial\" sorting layer");
            if (!it->second->tutorialObject)
                reader.Report(TileWhere(name), 6, "a tutorial tile must carry its tutorialObject marker");
        }
    }
    // This list must be disjoint from the steps, so it can be checked only after the loop above
    // has filled inSteps from all of them.
    for (const std::string& name : tutorial.tilesOtherThenTutorial) {
        if (!byName.contains(name))
            reader.Report("TutorialItems.tilesOtherThenTutorial", 6, "names " + TileWhere(name) + ", which is not on the board");
        else if (inSteps.contains(name))
            reader.Report(TileWhere(name), 6, "listed both in a tutorial step and in tilesOtherThenTutorial");
    }
    // The reverse direction: a tile on the tutorial layer that no step names.
    for (const TileRecord& tile : level.tiles)
        if (tile.sortingLayer == kTutorialLayer && !inSteps.contains(tile.name))
            reader.Report(TileWhere(tile.name), 6, "on the \"Tutorial\" sorting layer but in no tutorial step");
}

// Each limit is tested independently, so a tile that breaks several gets a report for each. Lower
// bounds that belong to a complete tile, such as layerNo being at least 1, are left to
// CheckComplete.
void CheckLimits(const LevelFile& level, LevelReport& reader) {
    namespace limits = level_limits;
    if (level.tiles.size() > limits::kMaxTiles)
        reader.Report("", 9, "the board holds " + std::to_string(level.tiles.size()) + " tiles, more than the " +
                                 std::to_string(limits::kMaxTiles) + " allowed");
    // Written as a negated range test because comparisons with NaN are false: a NaN scale fails
    // the inner test and is reported, whereas testing for below or above the limits would let it
    // through.
    if (!(level.boardScale >= limits::kMinBoardScale && level.boardScale <= limits::kMaxBoardScale)) {
        std::ostringstream message;
        message << "\"boardScale\" " << level.boardScale << " lies outside " << limits::kMinBoardScale << " ... "
                << limits::kMaxBoardScale;
        reader.Report("", 9, message.str());
    }
    // Takes the absolute value, which covers both signs with one limit, and is negated for the
    // same reason as the scale test: NaN counts as outside.
    const auto outside = [](float value, float limit) { return !(std::fabs(value) <= limit); };
    for (const TileRecord& tile : level.tiles) {
        const std::string where = TileWhere(tile.name);
        if (tile.name.size() > limits::kMaxNameLength)
            reader.Report(where, 9, "the name is " + std::to_string(tile.name.size()) + " characters long, more than the " +
                                        std::to_string(limits::kMaxNameLength) + " allowed");
        // The top layer itself is allowed; only numbers above kMaxLayers are refused.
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
        // any_of stops at the first stray point, so a tile gets one report here however many of
        // its probe points lie too far out.
        if (std::any_of(tile.overlap_small.begin(), tile.overlap_small.end(), [&](Vec2 probe) {
                return outside(probe.x, limits::kMaxProbeOffset) || outside(probe.y, limits::kMaxProbeOffset);
            }))
            reader.Report(where, 9, "a probe point lies more than " + std::to_string(static_cast<int>(limits::kMaxProbeOffset)) +
                                        " from the tile's centre");
        // Negative radii are already a rule 2 fault; since outside ignores the sign, a large
        // negative one is reported here as well.
        if (outside(tile.small_radius, limits::kMaxProbeRadius) || outside(tile.big_radius, limits::kMaxProbeRadius))
            reader.Report(where, 9, "probe radii must not exceed " + std::to_string(static_cast<int>(limits::kMaxProbeRadius)));
    }
}


}  // namespace

// An absent object and one that is present but empty count alike. The level type is not looked at,
// so callers must test for Special first, as CheckLevelRules does.
bool StoryObjectMissing(const LevelHolderObject& entry) {
    return !entry.LevelTypeObject || entry.LevelTypeObject->empty();
}

// The same text serves as the place of a fault and inside messages that mention another tile, so a
// tile reads the same in both.
std::string TileWhere(const std::string& name) { return "tile '" + TextExcerpt(name) + "'"; }

// The rule number is the index into kRuleTitles, so a new rule's title must go at the position of
// its number. Numbers outside the table get a fixed text instead of reading past it.
std::string_view LevelRuleTitle(int rule) {
    if (rule < 0 || rule >= static_cast<int>(kRuleTitles.size())) return "unknown rule";
    return kRuleTitles[static_cast<std::size_t>(rule)];
}

// For example, file a.json, place tile 'x' and rule 3 give "a.json: tile 'x': rule 3 (faces
// clearable): " and then the message. An empty place is left out, and rule 0 shows its title
// without a number.
std::string LevelIssue::ToString() const {
    std::string text = file + ": ";
    if (!where.empty()) text += where + ": ";
    if (rule > 0) text += "rule " + std::to_string(rule) + " ";
    text += "(" + std::string(LevelRuleTitle(rule)) + "): " + message;
    return text;
}

// Runs all the rules without stopping at the first fault, so one call lists everything to mend; an
// empty result means the level passed. The helpers must therefore cope with boards that broke an
// earlier rule, such as one with no tiles or with repeated names. A null entry skips the
// comparisons with the level list.
std::vector<LevelIssue> CheckLevelRules(const LevelFile& level, std::string_view fileName,
                                        const LevelHolderObject* entry) {
    // Declared before the LevelReport, which keeps a reference to this vector and appends to it.
    std::vector<LevelIssue> issues;
    LevelReport reader(fileName, issues);

    // 1: the container holds exactly the level's tiles, each named once so steps and taps can name it.
    if (level.tiles.empty()) reader.Report("", 1, "the board holds no tiles");
    // insert fails on a name already seen, so the second and later holders of a name are reported
    // but the first is not: three tiles of one name give two reports. A nameless tile is reported
    // by its index and stays out of the set.
    std::set<std::string> names;
    for (std::size_t i = 0; i < level.tiles.size(); ++i) {
        const std::string& name = level.tiles[i].name;
        if (name.empty())
            reader.Report("tiles[" + std::to_string(i) + "]", 1, "a tile needs a name");
        else if (!names.insert(name).second)
            reader.Report(TileWhere(name), 1, "two tiles share this name");
    }
    // The list and the board file both store the type, and later rules read one or the other, so a
    // difference has to be reported.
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
        // Halves have a picture list of their own, with its own length, so the same face number
        // can be valid for a whole tile and out of range for a half.
        const bool half = tile.tileType == TileType::half;
        if (!half && !ShowsFace(tile.tileType)) continue;
        const int count = half ? kHalfTileSpriteCount : kTileSpriteCount;
        // The face None has no picture and is refused along with numbers past the end of the list.
        // CheckClearable leaves such faces out of its sums and relies on this report.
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
    // find_if yields the first story tile only, so a board full of them gets a single report: the
    // wrong level type is one fault, not one per tile.
    if (story != level.tiles.end() && level.levelType != LevelType::Special)
        reader.Report(TileWhere(story->name), 7,
                      "a " + std::string(ToString(story->tileType)) +
                          " tile belongs to a story level, which must be Special, not " +
                          std::string(ToString(level.levelType)));
    // Asks the list entry's type rather than the board's, because the scene piece is stored in the
    // list.
    if (entry && entry->levelType == LevelType::Special && StoryObjectMissing(*entry))
        reader.Report("", 7, "a Special level needs a LevelTypeObject in the level list");

    // 8: spacing of tiles returned from the tray.
    if (!std::isfinite(level.xValue) || level.xValue <= 0 || !std::isfinite(level.yValue) || level.yValue <= 0) {
        // The finite test is needed beside the sign test: NaN and positive infinity both answer
        // false to "<= 0" and would pass as spacing.
        std::ostringstream message;
        message << "xValue " << level.xValue << " and yValue " << level.yValue << " must be positive numbers";
        reader.Report("", 8, message.str());
    }

    // 9: within the size limits that the game can load.
    CheckLimits(level, reader);
    return issues;
}

}  // namespace tt
