/*
 * Turns a level plan into a finished level and keeps trying new seeds until the solver proves one
 * winnable. GenerateLevel drives the loop: BuildLevel makes a board, the level rules are checked,
 * the covering is compared at two scales, and the solver has the last word. BuildLevel fixes the
 * lesson tiles and the special kinds itself, then gives Field the remaining faces as counts per
 * layer. Tiles are known by their index in level.tiles throughout. Errors come back as text
 * through failure, which must point to a string.
 */
#include "lib/level_set.hpp"

#include <algorithm>
#include <cstdio>
#include <map>

#include "board/level_limits.hpp"
#include "lib/board_model.hpp"
#include "lib/field.hpp"
#include "platform/random.hpp"

namespace tt {
namespace {

// The level start shows the board at this scale (times the board's own); covering must not
// depend on it.
constexpr float kLevelStartScale = 1.45f;
// name_110 is the face the special kinds share; it never goes on a face tile.
constexpr int kFacePool = 109;

// Derives a separate seed for each attempt, so one run can be repeated from the plan and the base
// seed. Seed, number and attempt are laid into different bits (attempt below 65536 stays clear of
// number), then mixed so that neighbouring attempts get unrelated seeds.
uint32_t AttemptSeed(uint32_t seed, int number, int attempt) {
    uint64_t x = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(number) << 16) ^ static_cast<uint64_t>(attempt);
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>((x ^ (x >> 31)) >> 16);
}

// Swaps from the end downwards, drawing a partner among the items not yet settled, itself
// included. Lists of 0 or 1 items use no random draw.
template <class T>
void Shuffle(std::vector<T>& items, SeededRandom& random) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(random.Next(i + 1))]);
}

// Per face and layer, how many of `faces` (one entry per tile) land on each layer's `slots`.
std::map<int, std::map<int, int>> SpreadOverLayers(std::vector<TileName> faces, const std::map<int, int>& slots,
                                                   SeededRandom& random) {
    // The shuffle decides which face lands on which layer, while the layer totals stay exactly
    // those of slots. There must be at least as many faces as slots, since they are read without a
    // check. Three tiles of one face over slots {1: 2, 2: 1} give that face 2 on layer 1 and 1 on
    // layer 2.
    Shuffle(faces, random);
    std::map<int, std::map<int, int>> counts;  // face -> layer -> count
    std::size_t next = 0;
    for (const auto& [layer, count] : slots)
        for (int i = 0; i < count; ++i) ++counts[static_cast<int>(faces[next++])][layer];
    return counts;
}

// Entries come out in order of face number, because the map is sorted. Names stay empty here;
// RenameLabels fills them in later.
std::vector<NormalTileData> FaceEntries(const std::map<int, std::map<int, int>>& counts) {
    std::vector<NormalTileData> entries;
    for (const auto& [face, layers] : counts) {
        NormalTileData entry;
        entry.tileName = static_cast<TileName>(face);
        for (const auto& [layer, count] : layers) {
            entry.LayerDetails.push_back(LayerDetail{std::to_string(layer), count});
            entry.tileCount += count;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Both models must hold the same tiles in the same order. The covering lists are sorted first, so
// their order does not matter, while the Reaches lists must match in order too.
bool SameRelations(const BoardModel& a, const BoardModel& b) {
    for (int tile = 0; tile < a.TileCount(); ++tile) {
        std::vector<int> overA = a.CoveredBy(tile), overB = b.CoveredBy(tile);
        std::sort(overA.begin(), overA.end());
        std::sort(overB.begin(), overB.end());
        if (overA != overB || a.Reaches(tile) != b.Reaches(tile)) return false;
    }
    return true;
}

}  // namespace

// Pads to three digits, so 7 gives level_007; larger numbers simply grow, as 1234 gives
// level_1234.
std::string LevelObjectName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d", number);
    return name;
}

// Returns the first broken rule as text, or an empty string when the plan passes. BuildLevel
// relies on these limits: at least one face makes its modulo valid, and enough groups let each
// face appear.
std::string PlanProblem(const LevelPlan& plan) {
    const int whole = plan.WholeTiles();
    if (plan.layers < 1 || plan.layers > level_limits::kMaxLayers)
        return std::to_string(plan.layers) + " layers; a board has 1 to " + std::to_string(level_limits::kMaxLayers);
    if (plan.halves % 2 != 0) return std::to_string(plan.halves) + " half tiles; halves come in pairs";
    if (plan.empty % 3 != 0) return std::to_string(plan.empty) + " empty tiles; they come in threes";
    if (whole < 0 || whole % 3 != 0)
        return std::to_string(plan.tiles) + " tiles leave " + std::to_string(whole) +
               " whole tiles for the faces' triples (after the halves with their whole partners, magic, gold and "
               "empty tiles), not a multiple of three";
    // A group is a triple of whole tiles, or a pair of halves with two whole partners. With 12
    // whole tiles and 4 halves there are 12 / 3 + 4 / 2 = 6 groups, so at most 6 faces.
    const int groups = whole / 3 + plan.halves / 2;
    if (plan.faces < 1 || plan.faces > std::min(groups, kFacePool))
        return std::to_string(plan.faces) + " faces for " + std::to_string(groups) +
               " groups of tiles (triples and half pairs); each face needs a group, and there are " +
               std::to_string(kFacePool) + " faces";
    if (plan.bubbles + plan.question > whole)
        return std::to_string(plan.bubbles) + " bubble and " + std::to_string(plan.question) + " mystery tiles but " +
               std::to_string(whole) + " whole tiles to hold them";
    if (plan.lesson == LessonKind::Halves && plan.halves < 2) return "a lesson of halves on a level without half tiles";
    if (plan.lesson == LessonKind::Tiles && whole < 3) return "a lesson of whole tiles on a level without a triple";
    if (!MakeLayout(plan.shape, plan.tiles, plan.layers))
        return "no board of at most " + std::to_string(kMaxGridColumns) + " x " + std::to_string(kMaxGridRows) +
               " tiles holds " + std::to_string(plan.tiles) + " tiles in " + std::to_string(plan.layers) +
               " layers as a " + std::string(ToString(plan.shape));
    return "";
}

// The random choices draw from one generator, and Field's seed is drawn from it too, so the order
// of the draws is part of the result: an added or moved draw changes the levels that existing
// seeds give.
std::optional<BuiltLevel> BuildLevel(const LevelPlan& plan, uint32_t seed, std::string* failure) {
    if (std::string problem = PlanProblem(plan); !problem.empty()) {
        *failure = std::move(problem);
        return std::nullopt;
    }
    const std::optional<Layout> layout = MakeLayout(plan.shape, plan.tiles, plan.layers);
    if (!layout) {
        *failure = "no board of " + std::to_string(kMaxGridColumns) + " x " + std::to_string(kMaxGridRows) + " holds " +
                   std::to_string(plan.tiles) + " tiles in " + std::to_string(plan.layers) + " layers as a " +
                   std::string(ToString(plan.shape));
        return std::nullopt;
    }
    BuiltLevel built;
    LevelFile& level = built.level;
    level = LayoutToLevel(*layout);
    const BoardModel model(level);
    SeededRandom random(seed);
    // The reference goes straight into the level that Field works on, so later reads see the faces
    // and kinds Field has set.
    const auto tileAt = [&level](int tile) -> TileRecord& { return level.tiles[static_cast<std::size_t>(tile)]; };

    // Faces from the pool; half groups first, then every face gets a triple, then the rest at random.
    const int halfGroups = plan.halves / 2;
    const int wholeTriples = plan.WholeTiles() / 3;
    std::vector<int> pool(kFacePool);
    for (int i = 0; i < kFacePool; ++i) pool[static_cast<std::size_t>(i)] = i;
    Shuffle(pool, random);
    std::vector<TileName> faces;
    // Taking the front of a shuffled pool gives distinct faces.
    for (int i = 0; i < plan.faces; ++i) faces.push_back(static_cast<TileName>(pool[static_cast<std::size_t>(i)]));
    std::map<int, int> wholeOf, halvesOf;
    // Half groups go round the faces in turn, so with more groups than faces a face gets several.
    for (int g = 0; g < halfGroups; ++g) {
        const int face = static_cast<int>(faces[static_cast<std::size_t>(g % plan.faces)]);
        wholeOf[face] += 2;
        halvesOf[face] += 2;
    }
    for (int t = 0; t < wholeTriples; ++t) {
        // With 4 halves, 3 faces and 4 triples, the two half groups serve faces 0 and 1, triple 0
        // goes to index 2, and triples 1 to 3 fall on random faces. Because there are never more
        // faces than groups, no face is left out.
        const int index = halfGroups + t < plan.faces ? halfGroups + t : random.Next(plan.faces);
        wholeOf[static_cast<int>(faces[static_cast<std::size_t>(index)])] += 3;
    }

    Field field(level, random.Next(1 << 30));
    // Tiles that get their face or kind before Field runs, so that Field leaves them alone.
    std::vector<bool> placed(static_cast<std::size_t>(model.TileCount()), false);
    // Marks the tile in both books: placed keeps pick and the open list away from it, alreadyUsed
    // does the same for Field. A normal tile needs no conversion, so its face must be set by the
    // caller.
    const auto place = [&](int tile, TileType type) {
        placed[static_cast<std::size_t>(tile)] = true;
        field.alreadyUsed.push_back(tile);
        if (type != TileType::normal) {
            field.convertToVariationTile.push_back(tile);
            field.VariationTileGenerate(type, tile);
        }
    };
    // Up to `count` of the unplaced tiles that pass `fits`, in random order.
    const auto pick = [&](int count, const auto& fits) {
        // May return fewer tiles than asked for when too few fit, so callers compare the size with
        // their count.
        std::vector<int> chosen;
        for (int tile = 0; tile < model.TileCount(); ++tile)
            if (!placed[static_cast<std::size_t>(tile)] && fits(tile)) chosen.push_back(tile);
        Shuffle(chosen, random);
        if (static_cast<int>(chosen.size()) > count) chosen.resize(static_cast<std::size_t>(count));
        return chosen;
    };
    const auto freeAtStart = [&model](int tile) { return model.CoveredBy(tile).empty(); };

    std::vector<int> lesson;
    if (plan.lesson != LessonKind::None) {
        const int face = static_cast<int>(faces.front());
        const bool half = plan.lesson == LessonKind::Halves;
        const int count = half ? 2 : 3;
        // The lesson picks before the special kinds do, which gives it first claim on the
        // uncovered tiles that gold also needs.
        lesson = pick(count, freeAtStart);
        if (static_cast<int>(lesson.size()) < count) {
            *failure = "too few free tiles for the lesson step";
            return std::nullopt;
        }
        for (int tile : lesson) {
            // Field passes over placed tiles, so the face is written here, and the lesson's share
            // is taken off the counts below to keep it from being dealt twice.
            tileAt(tile).tileName = faces.front();
            place(tile, half ? TileType::half : TileType::normal);
        }
        (half ? halvesOf : wholeOf)[face] -= count;
    }

    // The kinds that need a place of their own.
    std::vector<bool> reachable(static_cast<std::size_t>(model.TileCount()), false);
    // Turns the relation round: a tile is marked when at least one other tile lists it in Reaches,
    // not when it has a list of its own. Empty tiles and bubbles both depend on this.
    for (int tile = 0; tile < model.TileCount(); ++tile)
        for (int other : model.Reaches(tile)) reachable[static_cast<std::size_t>(other)] = true;
    // The last member is a piece of the failure text, not a rule; fits alone decides which tiles
    // qualify.
    struct Placement {
        TileType type;
        int count;
        std::function<bool(int)> fits;
        const char* where;
    };
    // Order matters, as each kind picks only among tiles the earlier ones left. On a one-layer
    // board gold and magic compete for the same tiles. A count of 0 picks nothing and passes.
    const std::vector<Placement> placements = {
        {TileType::gold, plan.gold, freeAtStart, "free from the start"},
        {TileType::magic, plan.magic, [&](int tile) { return tileAt(tile).layerNo == 1; }, "on the bottom layer"},
        {TileType::empty, plan.empty, [&](int tile) { return reachable[static_cast<std::size_t>(tile)]; },
         "beside a tile that can be taken"},
    };
    for (const Placement& placement : placements) {
        const std::vector<int> tiles = pick(placement.count, placement.fits);
        if (static_cast<int>(tiles.size()) < placement.count) {
            *failure = "too few tiles " + std::string(placement.where) + " for " + std::to_string(placement.count) + " " +
                       std::string(ToString(placement.type)) + " tiles";
            return std::nullopt;
        }
        for (int tile : tiles) place(tile, placement.type);
    }

    // Which layer each remaining tile slot lies on, and which of them turn half.
    std::vector<int> open;
    // What is left here must match the counts in wholeOf and halvesOf together, since each open
    // tile takes one face.
    for (int tile = 0; tile < model.TileCount(); ++tile)
        if (!placed[static_cast<std::size_t>(tile)]) open.push_back(tile);
    Shuffle(open, random);
    int halfCount = 0;
    for (const auto& [face, count] : halvesOf) halfCount += count;
    std::map<int, int> halfSlots, wholeSlots;
    // The first halfCount tiles of the shuffled list only settle how many halves each layer gets;
    // Field chooses the actual tiles. With 3 halves and open tiles starting on layers 1, 2, 1,
    // halfSlots becomes {1: 2, 2: 1}.
    for (std::size_t i = 0; i < open.size(); ++i)
        ++(static_cast<int>(i) < halfCount ? halfSlots : wholeSlots)[tileAt(open[i]).layerNo];

    std::vector<TileName> wholeFaces, halfFaces;
    // Expands the counts to one entry per tile, the form SpreadOverLayers needs: a face with count
    // 5 is listed five times.
    for (const auto& [face, count] : wholeOf) wholeFaces.insert(wholeFaces.end(), static_cast<std::size_t>(count), static_cast<TileName>(face));
    for (const auto& [face, count] : halvesOf) halfFaces.insert(halfFaces.end(), static_cast<std::size_t>(count), static_cast<TileName>(face));

    // First run: whole faces, then the half kind on tiles left without a face.
    Level& record = field.level;
    record.levelNumber = plan.number;
    record.totalTiles = model.TileCount();
    std::map<int, int> layerSizes;
    // Layer sizes and totalTiles cover the whole board, placed tiles included, while the face
    // entries below cover only the open ones.
    for (const TileRecord& tile : level.tiles) ++layerSizes[tile.layerNo];
    for (const auto& [layer, size] : layerSizes) record.totalLayers.push_back(TotalLayer{"", size});
    // The record lists faces and kinds apart and cannot say which face belongs on a half. Half
    // faces are therefore held back until the whole tiles have theirs.
    record.TotalUniqueTile = FaceEntries(SpreadOverLayers(wholeFaces, wholeSlots, random));
    if (halfCount > 0) {
        VariationTileData halves;
        halves.tileType = TileType::half;
        for (const auto& [layer, count] : halfSlots) {
            halves.LayerDetails.push_back(LayerDetail{std::to_string(layer), count});
            halves.tileCount += count;
        }
        record.VariationTileDatas.push_back(std::move(halves));
    }
    record.RenameLabels();
    std::vector<std::string> problems = field.TileNameAssign();
    // Second run: the halves are the only tiles still without a face.
    if (problems.empty() && halfCount > 0) {
        record.TotalUniqueTile = FaceEntries(SpreadOverLayers(halfFaces, halfSlots, random));
        // The halves were already made in the first run; leaving their entry in would ask Field
        // for the same conversions again.
        record.VariationTileDatas.clear();
        record.RenameLabels();
        problems = field.TileNameAssign();
    }
    if (!problems.empty()) {
        *failure = "Field refused the distribution: " + problems.front();
        return std::nullopt;
    }

    // Bubbles on whole tiles that some take can pop; mystery tiles on other whole tiles.
    std::vector<int> wholeTiles;
    // Open already leaves out lesson tiles and the kinds placed earlier, and the type test drops
    // the tiles that Field turned into halves.
    for (int tile : open)
        if (tileAt(tile).tileType == TileType::normal) wholeTiles.push_back(tile);
    std::vector<int> bubbleCandidates, others;
    for (int tile : wholeTiles) (reachable[static_cast<std::size_t>(tile)] ? bubbleCandidates : others).push_back(tile);
    if (static_cast<int>(bubbleCandidates.size()) < plan.bubbles) {
        *failure = "too few tiles with a neighbour for " + std::to_string(plan.bubbles) + " bubbles";
        return std::nullopt;
    }
    // Taking the first ones is still a random choice, because open was shuffled and its order
    // carries over.
    for (int i = 0; i < plan.bubbles; ++i) field.VariationTileGenerate(TileType::bubble, bubbleCandidates[static_cast<std::size_t>(i)]);
    // Reachable tiles not used for bubbles go back among the candidates. With 10 whole tiles, 6 of
    // them reachable, and 2 bubbles, 4 + 4 = 8 tiles remain for mystery tiles.
    others.insert(others.end(), bubbleCandidates.begin() + plan.bubbles, bubbleCandidates.end());
    Shuffle(others, random);
    if (static_cast<int>(others.size()) < plan.question) {
        *failure = "too few whole tiles for " + std::to_string(plan.question) + " mystery tiles";
        return std::nullopt;
    }
    for (int i = 0; i < plan.question; ++i) field.VariationTileGenerate(TileType::question, others[static_cast<std::size_t>(i)]);

    if (!lesson.empty()) {
        TutorialItemsRecord tutorial;
        tutorial.tutorialSteps.emplace_back();
        // The tutorial items and lessonTaps are filled in the same order, so the solver is given
        // the taps the lesson lists. The loop after this one puts each remaining tile in the other
        // list, so no tile is in both or in neither.
        for (int tile : lesson) {
            TileRecord& lessonTile = tileAt(tile);
            lessonTile.sortingLayer = "Tutorial";
            lessonTile.tutorialObject = true;
            tutorial.tutorialSteps.front().tutorialItems.push_back(lessonTile.name);
            built.lessonTaps.push_back(lessonTile.name);
        }
        for (int tile = 0; tile < model.TileCount(); ++tile)
            if (std::find(lesson.begin(), lesson.end(), tile) == lesson.end())
                tutorial.tilesOtherThenTutorial.push_back(tileAt(tile).name);
        level.tutorialItems = std::move(tutorial);
    }

    built.entry.levelNumber = std::to_string(plan.number);
    built.entry.LevelObject = LevelObjectName(plan.number);
    built.entry.hasTutorial = !lesson.empty();
    return built;
}

// The lesson's taps go in as the solver's first taps; the list is empty for a level without a
// lesson.
SolveResult ProveWinnable(const LevelFile& level, const std::vector<std::string>& lessonTaps, int64_t nodeBudget) {
    SolveOptions options;
    options.nodeBudget = nodeBudget;
    options.firstTaps = lessonTaps;
    return Solve(level, options);
}

std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, uint32_t seed, const GenerateOptions& options,
                                            std::string* failure, const std::function<void(int)>& onAttempt) {
    int undecided = 0, unwinnable = 0;
    // Only a board that is not proven winnable leads to another attempt. A failed build, a broken
    // rule or a changed covering ends the search at once with its own message.
    for (int attempt = 1; attempt <= options.maxAttempts; ++attempt) {
        if (onAttempt) onAttempt(attempt);
        std::optional<BuiltLevel> built = BuildLevel(plan, AttemptSeed(seed, plan.number, attempt), failure);
        if (!built) return std::nullopt;
        const std::string fileName = built->entry.LevelObject + ".json";
        const std::vector<LevelIssue> issues = CheckLevelRules(built->level, fileName, &built->entry);
        if (!issues.empty()) {
            *failure = "the generator broke a level rule: " + issues.front().ToString();
            return std::nullopt;
        }
        // Checked on the first attempt only, since MakeLayout depends on shape, tile count and
        // layers and not on the seed. The board's own scale counts too: 0.8 is compared at 1.45 *
        // 0.8 = 1.16.
        if (attempt == 1 && !SameRelations(BoardModel(built->level),
                                           BoardModel(built->level, kLevelStartScale * built->level.boardScale))) {
            *failure = "the layout's covering changes at the level start's scale";
            return std::nullopt;
        }
        SolveResult solve = ProveWinnable(built->level, built->lessonTaps, options.nodeBudget);
        // The attempt number is returned with the level, so AttemptSeed can give the same seed
        // again.
        if (solve.verdict == SolveVerdict::Winnable)
            return GeneratedLevel{std::move(*built), std::move(solve), attempt};
        // Undecided boards are counted apart, so the final message shows whether the solver gave
        // no answer or found the boards impossible to win.
        ++(solve.verdict == SolveVerdict::Undecided ? undecided : unwinnable);
    }
    *failure = "no attempt of " + std::to_string(options.maxAttempts) + " was proven winnable (" +
               std::to_string(unwinnable) + " cannot be won, " + std::to_string(undecided) + " undecided)";
    return std::nullopt;
}

}  // namespace tt
