/*
 * Turns the text of a campaign table into a list of levels, or into a list of complaints.
 * ReadCampaign loads the file and hands it to ParseCampaign, which cuts each line into cells and
 * feeds them to one TableReader. The reader checks the level numbers against the one it expects
 * next, then passes the line to the handler for its kind, which appends to the shared result.
 * Errors are collected rather than thrown, so one pass can report several bad lines, and a single
 * error empties the level list at the end. Lines must arrive in table order, with End called last.
 */
#include "lib/campaign.hpp"

#include <charconv>
#include <cmath>
#include <sstream>

#include "board/level_limits.hpp"
#include "platform/file_reader.hpp"

namespace tt {
namespace {

// The size limit ReadCampaign gives the file read: 1 MiB.
constexpr std::size_t kMaxTableBytes = 1024 * 1024;

// The numeric columns of a normal line, in order after the shape.
enum Column { kTiles, kLayers, kFaces, kBubble, kHalf, kMagic, kQuestion, kGold, kEmpty, kColumnCount };
// Indexed by Column, so both must keep the same order; otherwise an error would name the wrong
// cell.
constexpr std::string_view kColumnNames[kColumnCount] = {"tiles", "layers", "faces", "bubble", "half",
                                                       "magic", "question", "gold", "empty"};

// A count that runs from first to last over a run of levels; a plain number has both ends equal.
// It may also fall, as in 12-7, except for level numbers, which Line requires not to.
struct Ramp {
    int first = 0;
    int last = 0;
    int At(int step, int steps) const {
        if (steps == 0) return first;
        // Worked out in double and rounded to the nearest, halves up: 120-150 over four levels
        // gives 120, 130, 140, 150, and 10-15 over three gives 10, 13, 15.
        return static_cast<int>(std::lround(first + static_cast<double>(last - first) * step / steps));
    }
};

std::optional<int> ParseNumber(std::string_view text) {
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Takes the whole text or nothing: "12x" stops early, a number too big for int sets the error,
    // and "-3" parses but is refused as negative.
    if (text.empty() || error != std::errc() || stop != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

// "7" or "7-12".
std::optional<Ramp> ParseRamp(std::string_view text) {
    // The first dash splits the cell, so "-5" fails on its empty first half and "5--3" on its
    // negative second half.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos) {
        const auto value = ParseNumber(text);
        if (!value) return std::nullopt;
        return Ramp{*value, *value};
    }
    const auto first = ParseNumber(text.substr(0, dash));
    const auto last = ParseNumber(text.substr(dash + 1));
    if (!first || !last) return std::nullopt;
    return Ramp{*first, *last};
}

// Refuses slashes, dots and the empty name, so a cell that passes is one bare name and not a path.
bool PlainName(std::string_view name) {
    if (name.empty()) return false;
    // The cast is needed because isalnum is undefined for a negative char, which a byte above 127
    // can be.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

std::string ShapeNames() {
    std::string names;
    for (LayoutShape shape : AllLayoutShapes()) names += (names.empty() ? "" : ", ") + std::string(ToString(shape));
    return names;
}

// Keeps what lasts from line to line: the level number expected next and the table line being
// read. It writes into a result it does not own, which must outlive it.
class TableReader {
public:
    TableReader(const std::string& fileName, CampaignReadResult& result) : m_file(fileName), m_result(result) {}

    // Needs at least one cell, which ParseCampaign ensures by skipping blank lines. The first
    // failed check ends the line, so a line yields at most one error.
    void Line(int line, const std::vector<std::string>& cells) {
        m_line = line;
        const std::optional<Ramp> numbers = ParseRamp(cells[0]);
        if (!numbers || numbers->first < 1 || numbers->last < numbers->first)
            return Error("\"" + cells[0] + "\" is not a level number or a run like 54-60");
        if (numbers->first != m_next) {
            if (numbers->first < m_next)
                return Error("level " + std::to_string(numbers->first) + " comes twice or out of order (the table is at level " +
                             std::to_string(m_next) + ")");
            // With level 5 expected, a line starting at 8 reports 5-7 as missing, and one starting
            // at 6 reports just 5.
            return Error("level " + std::to_string(numbers->first) + " comes out of order: levels " + std::to_string(m_next) +
                         (numbers->first - 1 > m_next ? "-" + std::to_string(numbers->first - 1) : "") + " are missing");
        }
        // Moved on before the kind and the counts are checked, so a mistake there does not make
        // the next line look out of order.
        m_next = numbers->last + 1;
        if (numbers->last > static_cast<int>(level_limits::kMaxLevels))
            return Error("level " + std::to_string(numbers->last) + " is past the last level the game keeps, " +
                         std::to_string(level_limits::kMaxLevels));
        if (cells.size() < 2) return Error("no kind: \"normal\", \"kept\" or \"story\"");
        if (cells[1] == "story") return Story(*numbers, cells);
        if (cells[1] == "normal") return Normal(*numbers, cells);
        if (cells[1] == "kept") return Kept(*numbers, cells);
        Error("unknown kind \"" + cells[1] + "\"; a level is \"normal\", \"kept\" or \"story\"");
    }

    void End() {
        // Still 1 when no line got through the order check. The message has no line number, since
        // it concerns the whole table.
        if (m_next == 1) m_result.errors.push_back(m_file + ": the table names no level");
    }

private:
    void Error(const std::string& reason) {
        m_result.errors.push_back(m_file + ":" + std::to_string(m_line) + ": " + reason);
    }

    void Kept(const Ramp& numbers, const std::vector<std::string>& cells) {
        if (cells.size() != 2) return Error("a kept line is: levels kept");
        // Each level of the run gets its own entry, with neither a plan nor a story, and all share
        // the table line.
        for (int n = numbers.first; n <= numbers.last; ++n) {
            CampaignLevel level{n, m_line, std::nullopt, true, std::nullopt};
            m_result.levels.push_back(level);
        }
    }

    void Story(const Ramp& numbers, const std::vector<std::string>& cells) {
        if (cells.size() != 4) return Error("a story line is: levels story FILE Story/<Game>");
        if (numbers.first != numbers.last) return Error("a story line names one level, not a run");
        if (!PlainName(cells[2])) return Error("\"" + cells[2] + "\" is not a level file name (letters, digits, _)");
        // The 6 is the length of "Story/". What follows must be one plain name, so an empty one or
        // a second slash is refused.
        if (!cells[3].starts_with("Story/") || !PlainName(std::string_view(cells[3]).substr(6)))
            return Error("\"" + cells[3] + "\" is not a story scene piece like Story/DestroyCatapult");
        LevelHolderObject entry;
        entry.levelNumber = std::to_string(numbers.first);
        entry.LevelObject = cells[2];
        entry.levelType = LevelType::Special;
        entry.LevelTypeObject = cells[3];
        m_result.levels.push_back(CampaignLevel{numbers.first, m_line, std::nullopt, false, entry});
    }

    void Normal(const Ramp& numbers, const std::vector<std::string>& cells) {
        // That makes 13 cells: levels, kind and shape, then nine counts from cell 3 on, then the
        // lesson. The exact size is checked first because the indexing below relies on it.
        if (cells.size() != 4 + kColumnCount)
            return Error("a normal line has " + std::to_string(4 + kColumnCount) +
                         " columns: levels normal shape tiles layers faces bubble half magic question gold empty "
                         "lesson; this one has " + std::to_string(cells.size()));
        const std::optional<LayoutShape> shape = ParseLayoutShape(cells[2]);
        if (!shape) return Error("unknown shape \"" + cells[2] + "\" (shapes: " + ShapeNames() + ")");
        Ramp ramps[kColumnCount];
        for (int c = 0; c < kColumnCount; ++c) {
            const std::string& cell = cells[static_cast<std::size_t>(3 + c)];
            const std::optional<Ramp> ramp = ParseRamp(cell);
            if (!ramp) return Error(std::string(kColumnNames[c]) + " \"" + cell + "\" is not a count or a ramp like 120-150");
            // On a single level At would return the ramp's first number and drop the other
            // unnoticed.
            if (numbers.first == numbers.last && ramp->first != ramp->last)
                return Error(std::string(kColumnNames[c]) + " ramps on a line of one level");
            ramps[c] = *ramp;
        }
        const std::string& lessonCell = cells.back();
        LessonKind lesson = LessonKind::None;
        if (lessonCell == "tiles") lesson = LessonKind::Tiles;
        else if (lessonCell == "halves") lesson = LessonKind::Halves;
        else if (lessonCell != "-") return Error("unknown lesson \"" + lessonCell + "\" (\"-\", \"tiles\" or \"halves\")");
        if (lesson != LessonKind::None && numbers.first != numbers.last) return Error("a lesson belongs to one level, not a run");

        // Steps between levels, not levels: the run 54-60 has 6, with level 54 at step 0 and level
        // 60 at step 6.
        const int steps = numbers.last - numbers.first;
        for (int n = numbers.first; n <= numbers.last; ++n) {
            const int step = n - numbers.first;
            const auto at = [&](Column c) { return ramps[c].At(step, steps); };
            LevelPlan plan;
            plan.number = n;
            plan.shape = *shape;
            plan.layers = at(kLayers);
            plan.faces = at(kFaces);
            plan.bubbles = at(kBubble);
            plan.halves = at(kHalf);
            plan.magic = at(kMagic);
            plan.question = at(kQuestion);
            plan.gold = at(kGold);
            plan.empty = at(kEmpty);
            plan.lesson = lesson;
            plan.tiles = at(kTiles);
            // The first and last levels keep their counts as written and leave it to PlanProblem
            // to refuse them. A line of one level is both, so it is not rounded either.
            if (n != numbers.first && n != numbers.last) {
                // Inside a ramp the counts are rounded to what can be built.
                plan.halves -= plan.halves % 2;
                plan.empty -= plan.empty % 3;
                // The specials are the part of the total that WholeTiles leaves out; only the rest
                // must make triples. With 137 tiles and 10 specials, 127 whole tiles round to 42
                // triples, giving 10 + 126 = 136.
                const int specials = plan.tiles - plan.WholeTiles();
                const int tiles = specials + 3 * static_cast<int>(std::lround((plan.tiles - specials) / 3.0));
                // Some counts leave no symmetric board; a triple more or less does.
                plan.tiles = tiles;
                // Nearest counts come first, fewer before more: for 136 the order is 136, 133,
                // 139, 130, 142. If none gives a layout, the rounded count stays and PlanProblem
                // decides.
                for (int delta : {0, -3, 3, -6, 6}) {
                    if (MakeLayout(plan.shape, tiles + delta, plan.layers)) {
                        plan.tiles = tiles + delta;
                        break;
                    }
                }
            }
            // The first bad level ends the run; those already appended stay until ParseCampaign
            // clears the list. A run shares one table line, so its message also names the level.
            if (const std::string problem = PlanProblem(plan); !problem.empty()) {
                return Error(steps == 0 ? problem : "level " + std::to_string(n) + ": " + problem);
            }
            m_result.levels.push_back(CampaignLevel{n, m_line, plan, false, std::nullopt});
        }
    }

    std::string m_file;
    CampaignReadResult& m_result;
    int m_line = 0;
    // The level number the next line has to start with.
    int m_next = 1;
};

}  // namespace

CampaignReadResult ParseCampaign(std::string_view text, const std::string& fileName) {
    CampaignReadResult result;
    TableReader reader(fileName, result);
    std::istringstream lines{std::string(text)};
    std::string line;
    // Blank and comment lines are counted too, so the reported numbers match the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.resize(hash);
        std::istringstream words(line);
        std::vector<std::string> cells;
        // Splitting at white space also drops a carriage return left at the end of the line.
        for (std::string word; words >> word;) cells.push_back(word);
        if (!cells.empty()) reader.Line(number, cells);
    }
    reader.End();
    // A caller gets the whole campaign or no levels, not a part of it.
    if (!result.errors.empty()) result.levels.clear();
    return result;
}

CampaignReadResult ReadCampaign(const std::filesystem::path& path) {
    std::string error;
    const std::optional<std::string> text = ReadRegularFile(path, kMaxTableBytes, error);
    if (!text) {
        CampaignReadResult result;
        result.errors.push_back(path.string() + ": cannot be read: " + error);
        return result;
    }
    return ParseCampaign(*text, path.string());
}

}  // namespace tt
