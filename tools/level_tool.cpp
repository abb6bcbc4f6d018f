// level_tool: checks, solves and generates the game's level files.
//
//   level_tool validate FILE...        level files or the level list (which checks every level it names)
//   level_tool solve FILE...           proves a Normal level winnable (a Special board clearable) by taps
//                                      and prints the tap order
//   level_tool generate --campaign assets/levels/campaign.tsv --out assets/levels --seed 7
//                                      builds every level the campaign table names and the level list,
//                                      every Normal level checked and proven winnable
//   level_tool report --out levels.tsv [--plot score.png] [--list assets/levels/level_holder.json]
//                                      one row of difficulty figures per level of the list, and a chart
//                                      of the score by level

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <set>

#include <CLI/CLI.hpp>

#include "board/level_file.hpp"
#include "board/level_limits.hpp"
#include "platform/file_reader.hpp"
#include "platform/json_parse.hpp"
#include "lib/difficulty.hpp"
#include "lib/campaign.hpp"
#include "lib/lesson_check.hpp"
#include "lib/level_set.hpp"
#include "lib/progress_bar.hpp"
#include "lib/score_chart.hpp"
#include "lib/solver.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;

// The list has this name both where it is looked up beside a level file and where generate writes
// it, so validate and solve find the list of a freshly generated folder without being told its
// path.
constexpr const char* kHolderFile = "level_holder.json";

std::optional<std::string> ReadAll(const fs::path& path, std::string& error) {
    return ReadRegularFile(path, level_limits::kMaxLevelFileBytes, error);
}

// Decides by content, not by file name: a JSON object with the key totalLevelObject is a list.
// Text that does not parse gives false and its error is dropped here, so Validate passes such a
// file on to ValidateLevel, which prints the problems the level reader finds.
bool LooksLikeHolder(const std::string& text) {
    std::string error;
    const auto json = ParseJson(text, error);
    return json && json->is_object() && json->contains("totalLevelObject");
}

// The list entry of a level file, from the level list beside it, if there is one that names it.
std::optional<LevelHolderObject> EntryBeside(const fs::path& levelPath) {
    // A bare file name has an empty parent path, and joining that with the list's name gives a
    // relative path, so the list is then looked for in the current folder.
    const fs::path holderPath = levelPath.parent_path() / kHolderFile;
    if (!fs::exists(holderPath)) return std::nullopt;
    const HolderReadResult holder = ReadLevelHolder(holderPath);
    // A list that cannot be read counts the same as no list: the level is handled without an
    // entry, and the list's own problems are not printed from here.
    if (!holder.holder) return std::nullopt;
    // An entry matches when its LevelObject equals the file name without its extension, so
    // level_7.json matches "level_7". The first match wins, and it is returned as a copy because
    // the list it sits in ends with this call.
    for (const LevelHolderObject& entry : holder.holder->totalLevelObject)
        if (entry.LevelObject == levelPath.stem().string()) return entry;
    return std::nullopt;
}

// The sets keep each face and layer number once, so their sizes are the distinct counts: twelve
// tiles of four faces on one layer give "12 tiles, 4 faces, 1 layer". The face of every tile
// counts here whatever its kind, while the tables of Generate and Report leave some kinds out.
std::string Summary(const LevelFile& level) {
    std::set<int> faces, layers;
    for (const TileRecord& tile : level.tiles) {
        faces.insert(static_cast<int>(tile.tileName));
        layers.insert(tile.layerNo);
    }
    const auto count = [](std::size_t n, const char* what) {
        return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
    };
    return count(level.tiles.size(), "tile") + ", " + count(faces.size(), "face") + ", " + count(layers.size(), "layer");
}

void PrintIssues(const std::string& name, const std::vector<LevelIssue>& issues) {
    std::cout << name << ": " << issues.size() << (issues.size() == 1 ? " problem\n" : " problems\n");
    for (const LevelIssue& issue : issues) std::cout << "  " << issue.ToString() << "\n";
}

// Returns the number of files with problems.
int ValidateLevel(const fs::path& path, const LevelHolderObject* entry) {
    const LevelReadResult result = ReadLevelFile(path, entry);
    if (!result.level) {
        PrintIssues(path.string(), result.issues);
        return 1;
    }
    // The lesson check compares the board with its list entry, so a level file that no list beside
    // it names is judged by the reader alone.
    if (entry) {
        const std::vector<std::string> lesson = LessonProblems(*result.level, *entry);
        if (!lesson.empty()) {
            std::cout << path.string() << ": " << lesson.size() << (lesson.size() == 1 ? " problem\n" : " problems\n");
            for (const std::string& problem : lesson)
                std::cout << "  rule 6 (" << LevelRuleTitle(6) << "): " << problem << "\n";
            return 1;
        }
    }
    std::cout << path.string() << ": ok (" << Summary(*result.level) << ")\n";
    return 0;
}

// Returns the number of failures, not of problems: the list itself adds at most one, and each
// level that is missing or fails adds one. A list with three problems of its own and two missing
// levels gives 3.
int ValidateHolder(const fs::path& path) {
    const HolderReadResult result = ReadLevelHolder(path);
    int bad = 0;
    if (!result.issues.empty()) {
        PrintIssues(path.string(), result.issues);
        ++bad;
    }
    // A list can have problems and still be parsed; the levels of its good entries are then
    // checked too, so one run shows as much as possible.
    if (!result.holder) return bad;
    if (result.issues.empty())
        std::cout << path.string() << ": ok (" << result.holder->totalLevelObject.size() << " levels)\n";
    for (std::size_t i = 0; i < result.holder->totalLevelObject.size(); ++i) {
        // entryOk runs parallel to totalLevelObject, one flag per entry in the same order. No
        // level file is looked up for an entry that is not ok.
        if (!result.entryOk[i]) continue;
        const LevelHolderObject& entry = result.holder->totalLevelObject[i];
        const fs::path levelPath = LevelFilePath(path.parent_path(), entry);
        if (!fs::exists(levelPath)) {
            std::cout << path.string() << ": totalLevelObject[" << i << "]: rule 1 (" << LevelRuleTitle(1)
                      << "): its LevelObject " << levelPath.string() << " does not exist\n";
            ++bad;
            continue;
        }
        // The entry is passed straight from this list rather than searched for again by name, so
        // each level is judged against the very entry that led to it.
        bad += ValidateLevel(levelPath, &entry);
    }
    return bad;
}

int Validate(const std::vector<std::string>& files) {
    int bad = 0;
    for (const std::string& file : files) {
        std::string error;
        // This read only serves to tell a list from a level; the functions called below take the
        // path and read the file again themselves.
        const std::optional<std::string> text = ReadAll(file, error);
        if (!text) {
            std::cout << file << ": cannot be read: " << error << "\n";
            ++bad;
        } else if (LooksLikeHolder(*text)) {
            bad += ValidateHolder(file);
        } else {
            const std::optional<LevelHolderObject> entry = EntryBeside(file);
            // The pointer leads into the local optional above, so it is good only during this
            // call; null tells ValidateLevel that there is no entry.
            bad += ValidateLevel(file, entry ? &*entry : nullptr);
        }
    }
    // The number can be larger than the number of arguments, since a single list adds one for each
    // of its failing levels. For one argument the lines already printed say enough.
    if (files.size() > 1) std::cout << (bad == 0 ? "all files ok\n" : std::to_string(bad) + " with problems\n");
    return bad == 0 ? 0 : 1;
}

int SolveFiles(const std::vector<std::string>& files, int64_t budget, float scale) {
    int failed = 0;
    for (const std::string& file : files) {
        const std::optional<LevelHolderObject> entry = EntryBeside(file);
        const LevelReadResult read = ReadLevelFile(file, entry ? &*entry : nullptr);
        if (!read.level) {
            PrintIssues(file, read.issues);
            ++failed;
            continue;
        }
        // The options are built anew for each file, so the budget counts per file and the lesson
        // taps of one level do not carry over to the next.
        SolveOptions options;
        options.nodeBudget = budget;
        options.scale = scale;
        // The lesson's steps are joined into one sequence in their order: steps {a, b} and {c}
        // become the first taps a, b, c.
        if (read.level->tutorialItems)
            for (const TutorialItemListRecord& step : read.level->tutorialItems->tutorialSteps)
                options.firstTaps.insert(options.firstTaps.end(), step.tutorialItems.begin(), step.tutorialItems.end());
        // steady_clock does not jump when the system time is set, and the span covers only the
        // search, not the reading of the file.
        const auto start = std::chrono::steady_clock::now();
        const SolveResult result = Solve(*read.level, options);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        char timing[64];
        // The cast makes the argument match %lld whatever integer type nodes has; snprintf cuts
        // the text at the buffer's size rather than writing past it.
        std::snprintf(timing, sizeof timing, "%lld takes searched, %.2f ms", static_cast<long long>(result.nodes), ms);
        std::cout << file << ": " << ToString(result.verdict) << " (" << timing << ")";
        // Any verdict other than Winnable counts as a failure and turns the exit code to 1, but
        // the remaining files are still solved.
        if (result.verdict != SolveVerdict::Winnable) {
            std::cout << ": " << result.reason << "\n";
            ++failed;
            continue;
        }
        std::cout << "\n  tap order (" << result.tapOrder.size() << "):";
        for (const std::string& name : result.tapOrder) std::cout << " " << name;
        std::cout << "\n";
    }
    return failed == 0 ? 0 : 1;
}

// A kept board: its file is there, passes the level rules and is proven winnable. Fills its list
// entry; returns what is wrong, or "".
std::string CheckKept(const fs::path& out, int number, LevelHolderObject& entry) {
    // The number and object name must be set first, because the file's path is worked out from the
    // entry.
    entry = LevelHolderObject{std::to_string(number), LevelObjectName(number)};
    const fs::path path = LevelFilePath(out, entry);
    if (!fs::exists(path)) return "a kept board, but " + path.string() + " is not there";
    LevelReadResult read = ReadLevelFile(path, &entry);
    // front() needs at least one issue, so this relies on the reader giving one whenever it
    // returns no level.
    if (!read.level) return read.issues.front().ToString();
    // Whether the board has a lesson is known only from its file, so the flag is copied into the
    // entry after the read; the list written later then agrees with the board.
    entry.hasTutorial = read.level->tutorialItems.has_value();
    std::vector<std::string> lessonTaps;
    if (read.level->tutorialItems)
        for (const TutorialItemListRecord& step : read.level->tutorialItems->tutorialSteps)
            lessonTaps.insert(lessonTaps.end(), step.tutorialItems.begin(), step.tutorialItems.end());
    // The proof uses the default budget of GenerateOptions, so the --budget option affects the
    // search for generated levels but not this one.
    const SolveResult proof = ProveWinnable(*read.level, lessonTaps, GenerateOptions{}.nodeBudget);
    if (proof.verdict != SolveVerdict::Winnable) return "the kept board is not proven winnable: " + proof.reason;
    return "";
}

// Writes every level of the campaign table and the level list, or nothing when the table or a
// level fails.
int Generate(const fs::path& campaignPath, const fs::path& out, uint32_t seed, const GenerateOptions& options) {
    const CampaignReadResult campaign = ReadCampaign(campaignPath);
    if (!campaign.errors.empty()) {
        for (const std::string& error : campaign.errors) std::cerr << error << "\n";
        std::cerr << "generate: nothing written\n";
        return 1;
    }

    // A story board is made by hand; until its file is there, a Normal level like the next one of
    // the table holds its place, so the numbers after it stay where the table puts them.
    std::vector<LevelPlan> plans;
    // One slot per row of the table. Kept and story boards fill theirs in the loop below, while
    // the slots of planned levels stay blank until their files are written.
    std::vector<LevelHolderObject> entries(campaign.levels.size());
    const auto where = [&campaignPath](const CampaignLevel& level) {
        return campaignPath.string() + ":" + std::to_string(level.line) + ": level " + std::to_string(level.number) + ": ";
    };
    // Each row takes one of three ways: a plan is queued for generation, a kept board is checked
    // where it lies, and what remains must be a story level, whose story is read without a test.
    // Nothing is written in this loop, so a return from it leaves the folder as it was.
    for (std::size_t i = 0; i < campaign.levels.size(); ++i) {
        const CampaignLevel& level = campaign.levels[i];
        if (level.plan) {
            plans.push_back(*level.plan);
        } else if (level.kept) {
            if (const std::string problem = CheckKept(out, level.number, entries[i]); !problem.empty()) {
                std::cerr << where(level) << problem << "\ngenerate: nothing written\n";
                return 1;
            }
        } else if (fs::exists(LevelFilePath(out, *level.story))) {
            entries[i] = *level.story;
            // As for a kept board, the entry has a lesson exactly when the hand-made board holds one.
            const LevelReadResult read = ReadLevelFile(LevelFilePath(out, entries[i]), &entries[i]);
            if (!read.level) {
                std::cerr << where(level) << read.issues.front().ToString() << "\ngenerate: nothing written\n";
                return 1;
            }
            entries[i].hasTutorial = read.level->tutorialItems.has_value();
        } else {
            // The search may start at this row because it has no plan itself, so the first hit is
            // a later one. With stories at 5 and 6 and a plan at 7, both stories borrow the plan
            // of 7; plans before the story are not considered.
            const auto next = std::find_if(campaign.levels.begin() + static_cast<std::ptrdiff_t>(i), campaign.levels.end(),
                                           [](const CampaignLevel& later) { return later.plan.has_value(); });
            if (next == campaign.levels.end()) {
                std::cerr << where(level) << level.story->LevelObject << ".json is not in " << out.string()
                          << " and no Normal level comes after it to stand in\ngenerate: nothing written\n";
                return 1;
            }
            std::cerr << where(level) << "warning: " << level.story->LevelObject << ".json is not in " << out.string()
                      << " yet; a Normal level stands in for it\n";
            LevelPlan standIn = *next->plan;
            standIn.number = level.number;
            standIn.lesson = LessonKind::None;
            plans.push_back(standIn);
        }
    }

    // The boards are held in memory until every plan has succeeded, so a level that cannot be
    // generated ends the run before the first file is written.
    std::vector<GeneratedLevel> levels;
    ProgressBar bar(std::cerr, static_cast<int>(plans.size()));
    for (const LevelPlan& plan : plans) {
        std::string failure;
        // Called during the attempts on one level, when levels holds only the finished ones: with
        // three done, the bar stays at 3 while the text counts the attempts on the fourth.
        const auto onAttempt = [&](int attempt) {
            bar.Update(static_cast<int>(levels.size()),
                       "level " + std::to_string(plan.number) + ", attempt " + std::to_string(attempt));
        };
        std::optional<GeneratedLevel> level = GenerateLevel(plan, seed, options, &failure, onAttempt);
        if (!level) {
            // The bar and the message share the error stream, so the bar is ended before the
            // failure is printed.
            bar.Finish();
            std::cerr << "generate: level " << plan.number << ": " << failure << "\nnothing written\n";
            return 1;
        }
        levels.push_back(std::move(*level));
    }
    bar.Update(static_cast<int>(plans.size()), "done");
    bar.Finish();

    std::error_code code;
    // This form reports through code instead of throwing; a folder that cannot be made shows
    // itself when a write below fails.
    fs::create_directories(out, code);
    std::string error;
    for (const GeneratedLevel& level : levels) {
        if (!WriteLevelFile(LevelFilePath(out, level.built.entry), level.built.level, &error)) {
            std::cerr << "generate: " << error << "\n";
            return 1;
        }
        // The slot is the level number less one, so level 12 goes to entries[11]. This needs the
        // table's numbers to run from 1 without gaps, in row order; otherwise a board would land
        // in another level's slot or past the end.
        entries[static_cast<std::size_t>(std::stoi(level.built.entry.levelNumber) - 1)] = level.built.entry;
    }
    // The list is written after the boards, so if writing a board fails, an earlier list in the
    // folder is left as it was.
    const fs::path holderPath = out / kHolderFile;
    if (!WriteLevelHolder(holderPath, LevelHolder{entries}, &error)) {
        std::cerr << "generate: " << error << "\n";
        return 1;
    }
    // A generated board the list no longer names (its number became a story level) goes.
    std::set<std::string> listed;
    // Kept and story boards are in entries as well, so their files are protected from the removal
    // below along with the newly generated ones.
    for (const LevelHolderObject& entry : entries) listed.insert(entry.LevelObject + ".json");
    for (const auto& file : fs::directory_iterator(out)) {
        const std::string name = file.path().filename().string();
        static const std::regex kGeneratedName("level_[0-9]+\\.json");
        // The pattern must match the whole name: level_12.json qualifies, while level_holder.json
        // and boards with other names are left alone even when the list does not name them.
        if (std::regex_match(name, kGeneratedName) && !listed.contains(name)) {
            fs::remove(file.path(), code);
            std::cerr << "generate: removed " << file.path().string() << ", which the list no longer names\n";
        }
    }

    // The table goes to standard output and the progress to the error stream, so the table can be
    // redirected by itself. Each column is as wide as its heading, so a new column needs a change
    // here and in the row format below.
    std::printf("level  tiles  faces  layers  scale  bubble  half  magic  question  gold  empty  attempts  takes\n");
    for (const GeneratedLevel& level : levels) {
        std::set<int> faces, layers;
        std::map<TileType, int> kinds;
        for (const TileRecord& tile : level.built.level.tiles) {
            // Blanks, coins and jokers carry a face in their data that is not their own, so only
            // these four kinds add to the faces; layers and kinds count every tile.
            if (tile.tileType == TileType::normal || tile.tileType == TileType::half || tile.tileType == TileType::bubble ||
                tile.tileType == TileType::question)
                faces.insert(static_cast<int>(tile.tileName));
            layers.insert(tile.layerNo);
            ++kinds[tile.tileType];
        }
        // Indexing the map adds a missing kind with 0, so a board without jokers prints 0 in that
        // column.
        std::printf("%5s  %5zu  %5zu  %6zu  %5.2f  %6d  %4d  %5d  %8d  %4d  %5d  %8d  %5lld\n",
                    level.built.entry.levelNumber.c_str(), level.built.level.tiles.size(), faces.size(), layers.size(),
                    static_cast<double>(level.built.level.boardScale), kinds[TileType::bubble], kinds[TileType::half],
                    kinds[TileType::magic], kinds[TileType::question], kinds[TileType::gold], kinds[TileType::empty],
                    level.attempts, static_cast<long long>(level.solve.nodes));
    }
    std::printf("wrote %zu levels and %s\n", levels.size(), holderPath.string().c_str());
    return 0;
}


// The kinds other than normal on a board, as "bubble 3, half 4", or "-".
std::string SpecialKinds(const LevelFile& level) {
    // The map sorts by the value of the kind, so the text comes out in the same order however the
    // tiles are ordered in the file.
    std::map<TileType, int> kinds;
    for (const TileRecord& tile : level.tiles)
        if (tile.tileType != TileType::normal) ++kinds[tile.tileType];
    std::string text;
    for (const auto& [type, count] : kinds) text += (text.empty() ? "" : ", ") + std::string(ToString(type)) + " " + std::to_string(count);
    return text.empty() ? "-" : text;
}

// A negative value means "not measured" and becomes a dash, so it cannot be taken for a figure:
// Figure(0.5, 3) gives "0.500" and Figure(-1, 1) gives "-".
std::string Figure(double value, int decimals) {
    if (value < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Zero is a real count and is printed; only negative values become a dash.
std::string Count(int value) { return value < 0 ? "-" : std::to_string(value); }

int Report(const fs::path& listPath, const fs::path& out, const std::optional<fs::path>& plot,
           const DifficultyOptions& base) {
    const HolderReadResult holder = ReadLevelHolder(listPath);
    if (!holder.holder) {
        PrintIssues(listPath.string(), holder.issues);
        return 1;
    }
    // Opening the file empties it, so this comes after the list has been read: a list that cannot
    // be read leaves an earlier table untouched.
    std::ofstream tsv(out, std::ios::trunc);
    if (!tsv) {
        std::cerr << "report: cannot write " << out.string() << "\n";
        return 1;
    }
    // There are 17 columns. The row for an unreadable level and the row for a measured one are
    // written separately below, and both must keep to this number and order.
    tsv << "level\tkind\ttiles\tlayers\tfaces\tspecial_kinds\tverdict\tsolver_takes\tsolver_ms\tfree_at_start\t"
           "winning_first_moves\ttightest_tray\tbot_wins\tbot_games\tbot_win_rate\tbot_cleared\tscore\n";
    const auto& entries = holder.holder->totalLevelObject;
    std::vector<ScorePoint> points;
    int unreadable = 0;
    ProgressBar bar(std::cerr, static_cast<int>(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The number is the entry's position in the list, not its levelNumber, so rows and chart
        // points run from 1 without gaps.
        const int number = static_cast<int>(i) + 1;
        bar.Update(static_cast<int>(i), "level " + std::to_string(number));
        const LevelHolderObject& entry = entries[i];
        // An entry that is not ok gets an empty result instead of a read; having no level, it
        // takes the same path as a file that failed to load.
        const LevelReadResult read = holder.entryOk[i] ? ReadLevelFile(LevelFilePath(listPath.parent_path(), entry), &entry)
                                                       : LevelReadResult{};
        if (!read.level) {
            // Named on the row, and its problems on the error stream: the other rows still come.
            tsv << number << "\t" << ToString(entry.levelType) << "\t-\t-\t-\t-\tunreadable\t-\t-\t-\t-\t-\t-\t-\t-\t-\t-\n";
            for (const LevelIssue& issue : read.issues) std::cerr << "\nlevel " << number << ": " << issue.ToString();
            // The level keeps its point with a negative score, the mark for "not measured", so
            // there is one point per entry of the list.
            points.push_back({number, -1});
            ++unreadable;
            continue;
        }
        const LevelFile& level = *read.level;
        std::set<int> faces, layers;
        for (const TileRecord& tile : level.tiles) {
            layers.insert(tile.layerNo);
            // Unlike the table of Generate, this names the kinds that do not count rather than
            // those that do, so a story tile adds its tileName to the faces here.
            if (tile.tileType != TileType::magic && tile.tileType != TileType::gold && tile.tileType != TileType::empty)
                faces.insert(static_cast<int>(tile.tileName));
        }
        // The base options are copied for each level because the first taps come from that level's
        // own lesson.
        DifficultyOptions options = base;
        options.firstTaps = TutorialFirstTaps(level);
        const Difficulty figures = MeasureDifficulty(level, options);
        // Without a score, the counts tied to this flag are printed as dashes, so a zero left in
        // them does not read as a result. The verdict, the takes and the solver's time are written
        // either way.
        const bool measured = figures.score >= 0;
        tsv << number << "\t" << ToString(level.levelType) << "\t" << level.tiles.size() << "\t" << layers.size() << "\t"
            << faces.size() << "\t" << SpecialKinds(level) << "\t" << ToString(figures.solve.verdict) << "\t"
            << figures.solve.nodes << "\t" << Figure(figures.solveMilliseconds, 2) << "\t"
            << (measured ? Count(figures.freeAtStart) : "-") << "\t" << (measured ? Count(figures.winningFirstMoves) : "-")
            << "\t" << Count(figures.tightestTray) << "\t" << (measured ? Count(figures.botWins) : "-") << "\t"
            << (measured ? Count(figures.botGames) : "-") << "\t" << Figure(figures.botWinRate, 3) << "\t"
            << Figure(figures.botCleared, 3) << "\t" << Figure(figures.score, 1) << "\n";
        points.push_back({number, figures.score});
    }
    bar.Update(static_cast<int>(entries.size()), "done");
    bar.Finish();
    // Closing flushes what is still buffered and marks the stream if that fails, so the test after
    // it also catches a disk that filled up at the end.
    tsv.close();
    if (!tsv) {
        std::cerr << "report: writing " << out.string() << " failed\n";
        return 1;
    }
    std::cout << "wrote " << entries.size() << " rows to " << out.string() << "\n";
    if (plot) {
        std::string error;
        // The table is already complete at this point, so a chart that cannot be written gives
        // exit code 1 but leaves the table in place.
        if (!WritePng(*plot, DrawScoreChart(points), &error)) {
            std::cerr << "report: " << error << "\n";
            return 1;
        }
        std::cout << "wrote the score chart to " << plot->string() << "\n";
    }
    // Unreadable levels do not stop the table or the chart; they only show in the exit code.
    return unreadable == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tt

int main(int argc, char** argv) {
    CLI::App app{"Checks, solves and generates Tiletrail level files"};
    app.require_subcommand(1);

    std::vector<std::string> validateFiles;
    CLI::App* validate = app.add_subcommand("validate", "Check level files (or the level list and its levels) against the level rules");
    validate->add_option("files", validateFiles, "Level files or level_holder.json")->required()->check(CLI::ExistingFile);

    std::vector<std::string> solveFiles;
    // The default comes from the options struct, so the command line and the solver cannot drift
    // apart.
    int64_t budget = tt::SolveOptions{}.nodeBudget;
    float scale = 1.0f;
    CLI::App* solve = app.add_subcommand("solve", "Prove Normal levels winnable (Special boards clearable) by taps and print a tap order");
    solve->add_option("files", solveFiles, "Level files")->required()->check(CLI::ExistingFile);
    solve->add_option("--budget", budget, "Takes to try before giving up")->check(CLI::PositiveNumber);
    solve->add_option("--scale", scale, "Board scale on screen")->check(CLI::PositiveNumber);

    std::string campaignFile;
    std::string out = "assets/levels";
    uint32_t seed = 1;
    // The options below are bound to fields of this struct: one left out keeps the struct's
    // default, and the struct must outlive the parsing.
    tt::GenerateOptions options;
    CLI::App* generate = app.add_subcommand("generate", "Generate the levels of the campaign table, each checked and proven winnable");
    generate->add_option("--campaign", campaignFile, "The campaign table")->required()->check(CLI::ExistingFile);
    generate->add_option("--out", out, "Folder of the level files and level_holder.json")->required();
    generate->add_option("--seed", seed, "Seed of the whole set");
    generate->add_option("--attempts", options.maxAttempts, "Layouts tried per level")->check(CLI::PositiveNumber);
    generate->add_option("--budget", options.nodeBudget, "Solver takes per attempt")->check(CLI::PositiveNumber);

    std::string reportList = "assets/levels/level_holder.json";
    std::string reportOut;
    std::string reportPlot;
    tt::DifficultyOptions difficulty;
    CLI::App* report = app.add_subcommand("report", "Write difficulty figures of every level of the list (TSV) and chart the score");
    // The check applies to a value that is given; if the option is left out and the default list
    // is missing, Report prints the reader's problems instead.
    report->add_option("--list", reportList, "The level list")->check(CLI::ExistingFile);
    report->add_option("--out", reportOut, "The TSV file to write")->required();
    report->add_option("--plot", reportPlot, "A PNG line chart of the score by level");
    report->add_option("--budget", difficulty.nodeBudget, "Solver takes per search")->check(CLI::PositiveNumber);
    // Zero is allowed here, unlike for the budgets, so the greedy player's games can be switched
    // off.
    report->add_option("--games", difficulty.botGames, "Games of the greedy player per level")->check(CLI::NonNegativeNumber);

    // On a parse error or a request for help, this macro prints the message and returns from main,
    // so what follows sees only a complete command line.
    CLI11_PARSE(app, argc, argv);
    // A subcommand tests true when it was given on the command line. An empty plot path means that
    // no chart was asked for.
    if (*report)
        return tt::Report(reportList, reportOut, reportPlot.empty() ? std::nullopt : std::optional<tt::fs::path>(reportPlot),
                          difficulty);
    if (*validate) return tt::Validate(validateFiles);
    if (*solve) return tt::SolveFiles(solveFiles, budget, scale);
    // Exactly one subcommand is required, so once the other three are ruled out this must be
    // generate; a new subcommand needs its own test above this line.
    return tt::Generate(campaignFile, out, seed, options);
}
