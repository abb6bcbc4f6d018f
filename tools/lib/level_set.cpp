#include "lib/level_set.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "lib/board_model.hpp"
#include "lib/field.hpp"
#include "platform/random.hpp"

namespace tt {
namespace {

// The level start shows the board at this scale; covering must not depend on it.
constexpr float kLevelStartScale = 1.45f;
constexpr int kMaxFaces = 12;
// name_110 is the face the special kinds share; it never goes on a face tile.
constexpr int kFacePool = 109;

constexpr std::array<LayoutShape, 6> kShapeCycle = {LayoutShape::Diamond, LayoutShape::Pyramid, LayoutShape::Heart,
                                                    LayoutShape::Rings,   LayoutShape::Columns, LayoutShape::Rectangle};

uint32_t AttemptSeed(uint32_t seed, int number, int attempt) {
    uint64_t x = (static_cast<uint64_t>(seed) << 32) ^ (static_cast<uint64_t>(number) << 16) ^ static_cast<uint64_t>(attempt);
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return static_cast<uint32_t>((x ^ (x >> 31)) >> 16);
}

template <class T>
void Shuffle(std::vector<T>& items, SeededRandom& random) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(random.Next(i + 1))]);
}

// The shape the plan asks for, else the next ones of the cycle; a layer or two more if needed.
std::optional<Layout> LayoutFor(const LevelPlan& plan) {
    const auto start = std::find(kShapeCycle.begin(), kShapeCycle.end(), plan.shape);
    for (int extraLayers = 0; extraLayers <= 2; ++extraLayers) {
        for (std::size_t k = 0; k < kShapeCycle.size(); ++k) {
            const LayoutShape shape = kShapeCycle[(static_cast<std::size_t>(start - kShapeCycle.begin()) + k) % kShapeCycle.size()];
            if (auto layout = MakeLayout(shape, plan.TileCount(), plan.layers + extraLayers)) return layout;
        }
    }
    return std::nullopt;
}

// Per face and layer, how many of `faces` (one entry per tile) land on each layer's `slots`.
std::map<int, std::map<int, int>> SpreadOverLayers(std::vector<TileName> faces, const std::map<int, int>& slots,
                                                   SeededRandom& random) {
    Shuffle(faces, random);
    std::map<int, std::map<int, int>> counts;  // face -> layer -> count
    std::size_t next = 0;
    for (const auto& [layer, count] : slots)
        for (int i = 0; i < count; ++i) ++counts[static_cast<int>(faces[next++])][layer];
    return counts;
}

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

std::string LevelObjectName(int number) {
    char name[32];
    std::snprintf(name, sizeof name, "level_%03d", number);
    return name;
}

LevelPlan PlanLevel(int number) {
    LevelPlan plan;
    plan.number = number;
    plan.wholeTriples = number <= 10 ? number + 1 : 11 + 2 * (number - 10) / 3;
    plan.halfGroups = number < 16 ? 0 : 1 + (number - 16) / 8;
    plan.faces = std::min({2 + (number - 1) * 10 / 39, kMaxFaces, plan.wholeTriples + plan.halfGroups});
    plan.layers = number <= 2 ? 1 : number <= 6 ? 2 : number <= 14 ? 3 : number <= 26 ? 4 : 5;
    plan.shape = number <= 4 ? LayoutShape::Rectangle : kShapeCycle[static_cast<std::size_t>(number - 5) % kShapeCycle.size()];
    plan.bubbles = number < 9 ? 0 : 3 + (number - 9) / 4;
    plan.tutorial = number == 1 || number == 16;
    return plan;
}

std::optional<BuiltLevel> BuildLevel(const LevelPlan& plan, uint32_t seed, std::string* failure) {
    const std::optional<Layout> layout = LayoutFor(plan);
    if (!layout) {
        *failure = "no board of " + std::to_string(kMaxLayoutColumns) + " x " + std::to_string(kMaxLayoutRows) +
                   " holds " + std::to_string(plan.TileCount()) + " tiles in " + std::to_string(plan.layers) + " layers";
        return std::nullopt;
    }
    BuiltLevel built;
    LevelFile& level = built.level;
    level = LayoutToLevel(*layout);
    built.shape = layout->shape;
    const BoardModel model(level);
    SeededRandom random(seed);

    // Faces from the pool; half groups first, then every face gets a triple, then the rest at random.
    std::vector<int> pool(kFacePool);
    for (int i = 0; i < kFacePool; ++i) pool[static_cast<std::size_t>(i)] = i;
    Shuffle(pool, random);
    std::vector<TileName> faces;
    for (int i = 0; i < plan.faces; ++i) faces.push_back(static_cast<TileName>(pool[static_cast<std::size_t>(i)]));
    std::map<int, int> wholeOf, halvesOf;
    for (int g = 0; g < plan.halfGroups; ++g) {
        const int face = static_cast<int>(faces[static_cast<std::size_t>(g % plan.faces)]);
        wholeOf[face] += 2;
        halvesOf[face] += 2;
    }
    for (int t = 0; t < plan.wholeTriples; ++t) {
        const int index = plan.halfGroups + t < plan.faces ? plan.halfGroups + t : random.Next(plan.faces);
        wholeOf[static_cast<int>(faces[static_cast<std::size_t>(index)])] += 3;
    }

    Field field(level, random.Next(1 << 30));
    // The lesson tiles get their face (and kind) before Field runs, so Field leaves them alone.
    std::vector<int> lesson;
    if (plan.tutorial) {
        const int face = static_cast<int>(faces.front());
        const bool half = halvesOf[face] > 0;
        std::vector<int> free;
        for (int tile = 0; tile < model.TileCount(); ++tile)
            if (model.CoveredBy(tile).empty()) free.push_back(tile);
        Shuffle(free, random);
        const int count = half ? 2 : 3;
        if (static_cast<int>(free.size()) < count) {
            *failure = "too few free tiles for the lesson step";
            return std::nullopt;
        }
        for (int i = 0; i < count; ++i) {
            const int tile = free[static_cast<std::size_t>(i)];
            lesson.push_back(tile);
            level.tiles[static_cast<std::size_t>(tile)].tileName = faces.front();
            field.alreadyUsed.push_back(tile);
            if (half) {
                field.convertToVariationTile.push_back(tile);
                field.VariationTileGenerate(TileType::half, tile);
            }
        }
        (half ? halvesOf : wholeOf)[face] -= count;
    }

    // Which layer each remaining tile slot lies on, and which of them turn half.
    std::vector<int> open;
    for (int tile = 0; tile < model.TileCount(); ++tile)
        if (std::find(lesson.begin(), lesson.end(), tile) == lesson.end()) open.push_back(tile);
    Shuffle(open, random);
    int halfCount = 0;
    for (const auto& [face, count] : halvesOf) halfCount += count;
    std::map<int, int> halfSlots, wholeSlots;
    for (std::size_t i = 0; i < open.size(); ++i)
        ++(static_cast<int>(i) < halfCount ? halfSlots : wholeSlots)[level.tiles[static_cast<std::size_t>(open[i])].layerNo];

    std::vector<TileName> wholeFaces, halfFaces;
    for (const auto& [face, count] : wholeOf) wholeFaces.insert(wholeFaces.end(), static_cast<std::size_t>(count), static_cast<TileName>(face));
    for (const auto& [face, count] : halvesOf) halfFaces.insert(halfFaces.end(), static_cast<std::size_t>(count), static_cast<TileName>(face));

    // First run: whole faces, then the half kind on tiles left without a face.
    Level& record = field.level;
    record.levelNumber = plan.number;
    record.totalTiles = model.TileCount();
    std::map<int, int> layerSizes;
    for (const TileRecord& tile : level.tiles) ++layerSizes[tile.layerNo];
    for (const auto& [layer, size] : layerSizes) record.totalLayers.push_back(TotalLayer{"", size});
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
        record.VariationTileDatas.clear();
        record.RenameLabels();
        problems = field.TileNameAssign();
    }
    if (!problems.empty()) {
        *failure = "Field refused the distribution: " + problems.front();
        return std::nullopt;
    }

    // Bubbles on whole tiles that some take can pop.
    std::vector<bool> reachable(static_cast<std::size_t>(model.TileCount()), false);
    for (int tile = 0; tile < model.TileCount(); ++tile)
        for (int other : model.Reaches(tile)) reachable[static_cast<std::size_t>(other)] = true;
    std::vector<int> bubbleCandidates;
    for (int tile : open)
        if (level.tiles[static_cast<std::size_t>(tile)].tileType == TileType::normal && reachable[static_cast<std::size_t>(tile)])
            bubbleCandidates.push_back(tile);
    if (static_cast<int>(bubbleCandidates.size()) < plan.bubbles) {
        *failure = "too few tiles with a neighbour for " + std::to_string(plan.bubbles) + " bubbles";
        return std::nullopt;
    }
    for (int i = 0; i < plan.bubbles; ++i) field.VariationTileGenerate(TileType::bubble, bubbleCandidates[static_cast<std::size_t>(i)]);

    if (!lesson.empty()) {
        TutorialItemsRecord tutorial;
        tutorial.tutorialSteps.emplace_back();
        for (int tile : lesson) {
            TileRecord& lessonTile = level.tiles[static_cast<std::size_t>(tile)];
            lessonTile.sortingLayer = "Tutorial";
            lessonTile.tutorialObject = true;
            tutorial.tutorialSteps.front().tutorialItems.push_back(lessonTile.name);
            built.lessonTaps.push_back(lessonTile.name);
        }
        for (int tile = 0; tile < model.TileCount(); ++tile)
            if (std::find(lesson.begin(), lesson.end(), tile) == lesson.end())
                tutorial.tilesOtherThenTutorial.push_back(level.tiles[static_cast<std::size_t>(tile)].name);
        level.tutorialItems = std::move(tutorial);
    }

    built.entry.levelNumber = std::to_string(plan.number);
    built.entry.LevelObject = LevelObjectName(plan.number);
    built.entry.hasTutorial = !lesson.empty();
    return built;
}

std::optional<GeneratedLevel> GenerateLevel(const LevelPlan& plan, uint32_t seed, const GenerateOptions& options,
                                            std::string* failure, const std::function<void(int)>& onAttempt) {
    SolveOptions solveOptions;
    solveOptions.nodeBudget = options.nodeBudget;
    int undecided = 0, unwinnable = 0;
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
        if (attempt == 1 && !SameRelations(BoardModel(built->level), BoardModel(built->level, kLevelStartScale))) {
            *failure = "the layout's covering changes at the level start's scale";
            return std::nullopt;
        }
        solveOptions.firstTaps = built->lessonTaps;
        SolveResult solve = Solve(built->level, solveOptions);
        if (solve.verdict == SolveVerdict::Winnable)
            return GeneratedLevel{std::move(*built), std::move(solve), attempt};
        ++(solve.verdict == SolveVerdict::Undecided ? undecided : unwinnable);
    }
    *failure = "no attempt of " + std::to_string(options.maxAttempts) + " was proven winnable (" +
               std::to_string(unwinnable) + " cannot be won, " + std::to_string(undecided) + " undecided)";
    return std::nullopt;
}

}  // namespace tt
