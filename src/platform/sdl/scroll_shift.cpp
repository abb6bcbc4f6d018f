#include "platform/sdl/scroll_shift.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <map>

namespace tt {
namespace {

using Region = std::array<int, 4>;

// How far apart in the two lists a command may stand and still be the same one: a few came or
// went between (a button scrolled in, a star lit).
constexpr std::size_t kLookAhead = 8;

bool SameButRows(const PixelPlacement& a, const PixelPlacement& b) {
    return a.known && b.known && a.picture == b.picture && a.colour == b.colour && a.clip == b.clip &&
           a.rect[0] == b.rect[0] && a.rect[2] == b.rect[2] && a.rect[3] == b.rect[3];
}

bool MovedBy(const PixelPlacement& before, const PixelPlacement& now, int rows) {
    return SameButRows(before, now) && before.rect[1] + rows == now.rect[1];
}

Region Down(Region r, int rows) {
    r[1] += rows;
    return r;
}

std::uint64_t Area(const Region& r) {
    return static_cast<std::uint64_t>(std::max(0, r[2])) * static_cast<std::uint64_t>(std::max(0, r[3]));
}

// The rows most moved pictures went by: each picture votes for the distances to the pictures
// like it near its place in the list before.
std::optional<int> MostCommonRows(const std::vector<PixelPlacement>& before, const std::vector<PixelPlacement>& now,
                                  int height) {
    std::map<int, int> votes;
    for (std::size_t j = 0; j < now.size(); ++j) {
        if (!now[j].known) continue;
        const std::size_t from = j > kLookAhead ? j - kLookAhead : 0;
        const std::size_t to = std::min(before.size(), j + kLookAhead + 1);
        for (std::size_t i = from; i < to; ++i) {
            if (!SameButRows(before[i], now[j])) continue;
            const int rows = now[j].rect[1] - before[i].rect[1];
            if (rows != 0 && std::abs(rows) < height) ++votes[rows];
        }
    }
    std::optional<int> best;
    int most = 0;
    for (const auto& [rows, count] : votes)
        if (count > most) {
            most = count;
            best = rows;
        }
    return best;
}

}  // namespace

std::optional<ScrollShift> FindScrollShift(const std::vector<DrawCommand>& before,
                                           const std::vector<PixelPlacement>& beforePlaced,
                                           const std::vector<Region>& beforeRegions,
                                           const std::vector<DrawCommand>& now,
                                           const std::vector<PixelPlacement>& nowPlaced,
                                           const std::vector<Region>& nowRegions, int width, int height) {
    const std::optional<int> found = MostCommonRows(beforePlaced, nowPlaced, height);
    if (!found) return std::nullopt;
    const int rows = *found;
    ScrollShift shift;
    shift.rows = rows;
    // Where the shifted picture holds what `before[i]` painted, which this frame must paint over.
    auto went = [&](std::size_t i) { shift.stale.push_back(Down(beforeRegions[i], rows)); };
    auto came = [&](std::size_t j) { shift.stale.push_back(nowRegions[j]); };
    auto moved = [&](std::size_t i, std::size_t j) { return MovedBy(beforePlaced[i], nowPlaced[j], rows); };
    // A picture that stayed put is shown by the shifted picture where it moved to, unless it
    // reads the same everywhere.
    auto stayed = [&](std::size_t i, std::size_t j) { return before[i] == now[j]; };
    auto matches = [&](std::size_t i, std::size_t j) { return moved(i, j) || stayed(i, j); };

    std::uint64_t carried = 0;
    std::vector<Region> clips;
    std::size_t i = 0, j = 0;
    while (i < before.size() && j < now.size()) {
        if (moved(i, j)) {
            carried += Area(nowRegions[j]);
            const auto& c = nowPlaced[j].clip;
            const Region clip = c[2] < 0 ? Region{0, 0, width, height} : c;
            if (std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
            ++i, ++j;
            continue;
        }
        if (stayed(i, j)) {
            if (!nowPlaced[j].coversWindow) {
                went(i);
                came(j);
            }
            ++i, ++j;
            continue;
        }
        // Commands went from the list before, or came into this one, or this one changed.
        std::size_t skip = 1;
        while (skip <= kLookAhead && !(i + skip < before.size() && matches(i + skip, j)) &&
               !(j + skip < now.size() && matches(i, j + skip)))
            ++skip;
        if (skip <= kLookAhead && i + skip < before.size() && matches(i + skip, j)) {
            for (std::size_t k = 0; k < skip; ++k) went(i + k);
            i += skip;
        } else if (skip <= kLookAhead) {
            for (std::size_t k = 0; k < skip; ++k) came(j + k);
            j += skip;
        } else {
            went(i++);
            came(j++);
        }
    }
    for (; i < before.size(); ++i) went(i);
    for (; j < now.size(); ++j) came(j);
    // Shifting is worth a copy of the window only when much of it moved.
    if (carried < Area({0, 0, width, height}) / 4) return std::nullopt;

    // The rows shifted in from outside the window, and at each clip the moved pictures were cut
    // by: the rows that came in from outside it, and those shifted out past it, where nothing of
    // theirs shows now.
    const int d = std::abs(rows);
    shift.stale.push_back(rows > 0 ? Region{0, 0, width, d} : Region{0, height - d, width, d});
    for (const Region& c : clips) {
        const int top = c[1], bottom = c[1] + c[3];
        if (rows > 0) {
            shift.stale.push_back({c[0], top, c[2], d});
            shift.stale.push_back({c[0], bottom, c[2], d});
        } else {
            shift.stale.push_back({c[0], bottom - d, c[2], d});
            shift.stale.push_back({c[0], top - d, c[2], d});
        }
    }
    return shift;
}

}  // namespace tt
