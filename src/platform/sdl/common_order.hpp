#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tt {

// Which items two lists share in the same order: marks, in `keptBefore` and `keptAfter`, one common
// subsequence of `before` and `after`, the longest one (Myers' diff) when the lists differ by at
// most `mostEdits` items taken out and put in. Between two frames' draw lists, a picture outside
// the rectangles of the unmarked commands is the same in both: the commands that cover it are the
// same, in the same order. A command moved within the list (a tile taken from the board into the
// tray) is one taken out and one put in, not every command it passed. False, with only the common
// start and end marked, when the lists differ by more.
template <class T>
bool CommonOrder(const std::vector<T>& before, const std::vector<T>& after, int mostEdits,
                 std::vector<bool>& keptBefore, std::vector<bool>& keptAfter) {
    keptBefore.assign(before.size(), false);
    keptAfter.assign(after.size(), false);
    std::size_t head = 0;
    while (head < before.size() && head < after.size() && before[head] == after[head]) {
        keptBefore[head] = keptAfter[head] = true;
        ++head;
    }
    std::size_t tail = 0;
    while (tail < before.size() - head && tail < after.size() - head &&
           before[before.size() - 1 - tail] == after[after.size() - 1 - tail]) {
        keptBefore[before.size() - 1 - tail] = keptAfter[after.size() - 1 - tail] = true;
        ++tail;
    }
    const int n = static_cast<int>(before.size() - head - tail), m = static_cast<int>(after.size() - head - tail);
    auto same = [&](int x, int y) { return before[head + x] == after[head + y]; };
    // furthest[offset + k]: how far into `before` the best path of d edits reaches on diagonal
    // k = x - y; `reached` keeps it as it stood before each number of edits, to walk back.
    const int most = std::min(n + m, std::max(0, mostEdits));
    const int offset = most + 1;
    std::vector<int> furthest(static_cast<std::size_t>(2 * most + 3), 0);
    std::vector<std::vector<int>> reached;
    auto cameFromAbove = [&](const std::vector<int>& v, int d, int k) {
        return k == -d || (k != d && v[offset + k - 1] < v[offset + k + 1]);
    };
    for (int d = 0; d <= most; ++d) {
        reached.push_back(furthest);
        for (int k = -d; k <= d; k += 2) {
            int x = cameFromAbove(furthest, d, k) ? furthest[offset + k + 1] : furthest[offset + k - 1] + 1;
            int y = x - k;
            while (x < n && y < m && same(x, y)) ++x, ++y;
            furthest[offset + k] = x;
            if (x < n || y < m) continue;
            // Walk the path back, marking its diagonal steps: the items both lists keep.
            for (int e = d; e >= 0; --e) {
                const int kk = x - y;
                int fromX = 0, fromY = 0;
                if (e > 0) {
                    const int fromK = cameFromAbove(reached[e], e, kk) ? kk + 1 : kk - 1;
                    fromX = reached[e][offset + fromK];
                    fromY = fromX - fromK;
                }
                while (x > fromX && y > fromY) {
                    --x, --y;
                    keptBefore[head + x] = keptAfter[head + y] = true;
                }
                x = fromX;
                y = fromY;
            }
            return true;
        }
    }
    return false;
}

}  // namespace tt
