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

Region Intersection(const Region& a, const Region& b) {
    const int x0 = std::max(a[0], b[0]), y0 = std::max(a[1], b[1]);
    const int x1 = std::min(a[0] + a[2], b[0] + b[2]), y1 = std::min(a[1] + a[3], b[1] + b[3]);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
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
    std::vector<std::size_t> gone, come;
    auto went = [&](std::size_t i) { gone.push_back(i); };
    auto came = [&](std::size_t j) { come.push_back(j); };
    auto moved = [&](std::size_t i, std::size_t j) { return MovedBy(beforePlaced[i], nowPlaced[j], rows); };
    // A picture that stayed put is shown by the shifted picture where it moved to, unless it
    // reads the same everywhere.
    auto stayed = [&](std::size_t i, std::size_t j) { return before[i] == now[j]; };
    auto matches = [&](std::size_t i, std::size_t j) { return moved(i, j) || stayed(i, j); };

    std::uint64_t carried = 0;
    std::vector<Region> clips;
    // What stayed put, in both lists: it is shown again where it was unless the rows it lies in
    // move.
    std::vector<std::pair<std::size_t, std::size_t>> still;
    std::size_t lastMoved = 0;
    std::size_t i = 0, j = 0;
    while (i < before.size() && j < now.size()) {
        if (moved(i, j)) {
            lastMoved = j;
            carried += Area(nowRegions[j]);
            const auto& c = nowPlaced[j].clip;
            const Region clip = c[2] < 0 ? Region{0, 0, width, height} : c;
            if (std::find(clips.begin(), clips.end(), clip) == clips.end()) clips.push_back(clip);
            ++i, ++j;
            continue;
        }
        if (stayed(i, j)) {
            if (!nowPlaced[j].coversWindow) still.emplace_back(i, j);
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

    // A bar across the window over everything that moved, an opaque fill that stayed put, shows
    // the same rows as before: those stay, only the rows between the bars move.
    shift.top = 0;
    shift.bottom = height;
    std::size_t firstBarBefore = before.size(), firstBarNow = now.size();
    for (const auto& [b, n] : still) {
        const PixelPlacement& p = nowPlaced[n];
        if (n < lastMoved || !p.known || p.picture || (p.colour & 0xff) != 0xff || p.clip[2] >= 0 || p.rect[0] > 0 ||
            p.rect[0] + p.rect[2] < width)
            continue;
        const bool top = p.rect[1] <= shift.top, bottom = p.rect[1] + p.rect[3] >= shift.bottom;
        if (top) shift.top = std::max(shift.top, p.rect[1] + p.rect[3]);
        if (bottom) shift.bottom = std::min(shift.bottom, p.rect[1]);
        if (top || bottom) {
            firstBarBefore = std::min(firstBarBefore, b);
            firstBarNow = std::min(firstBarNow, n);
        }
    }
    const int d = std::abs(rows);
    if (shift.bottom - shift.top <= d) return std::nullopt;
    const Region moving{0, shift.top, width, shift.bottom - shift.top};
    // Where the kept picture holds what a command that went painted, shifted or not, and where
    // one that came paints: drawn again, but for what the bars cover of those under them.
    for (const std::size_t b : gone) {
        const bool under = b < firstBarBefore;
        shift.stale.push_back(under ? Intersection(beforeRegions[b], moving) : beforeRegions[b]);
        shift.stale.push_back(under ? Intersection(Down(beforeRegions[b], rows), moving) : Down(beforeRegions[b], rows));
    }
    for (const std::size_t n : come) shift.stale.push_back(n < firstBarNow ? Intersection(nowRegions[n], moving) : nowRegions[n]);
    for (const auto& [b, n] : still) {
        shift.stale.push_back(Intersection(Down(beforeRegions[b], rows), moving));
        shift.stale.push_back(Intersection(nowRegions[n], moving));
    }

    // The rows shifted in from outside the moving rows, and at each clip the moved pictures were
    // cut by: the rows that came in from outside it, and those shifted out past it, where nothing
    // of theirs shows now.
    shift.stale.push_back(rows > 0 ? Region{0, shift.top, width, d} : Region{0, shift.bottom - d, width, d});
    for (const Region& c : clips) {
        const int top = c[1], bottom = c[1] + c[3];
        if (rows > 0) {
            shift.stale.push_back(Intersection({c[0], top, c[2], d}, moving));
            shift.stale.push_back(Intersection({c[0], bottom, c[2], d}, moving));
        } else {
            shift.stale.push_back(Intersection({c[0], bottom - d, c[2], d}, moving));
            shift.stale.push_back(Intersection({c[0], top - d, c[2], d}, moving));
        }
    }
    return shift;
}

}  // namespace tt
