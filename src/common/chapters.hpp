#pragma once

#include <algorithm>
#include <iterator>

// The story's chapters by level number (1-based). A chapter after the first is covered on the
// map by the cloud of its index until the player reaches its first level; the last chapter runs
// on to the end of the level list, however long the list grows.
namespace tt::chapters {

struct Chapter {
    int firstLevel;
    int lastLevel;   // 0: to the end of the level list
    int cloudIndex;  // 0: no cloud covers it
    const char* title;
    const char* icon;
};

inline constexpr Chapter kChapters[] = {
    {1, 15, 0, "The Carrot Fields", "🥕"},
    {16, 60, 1, "Temple of Toza", "🛕"},
    {61, 120, 2, "Arabian Adventure", "🕌"},
    {121, 0, 3, "The Golden Dragon", "🐉"},
};
// The chapters up to here have a level background of their own; later ones keep the last shown.
inline constexpr int kChaptersWithBackground = 3;

// The 0-based chapter of level `levelNumber`; -1 for a number below 1.
constexpr int IndexOf(int levelNumber) {
    int found = -1;
    for (int i = 0; i < static_cast<int>(std::size(kChapters)); ++i)
        if (levelNumber >= kChapters[i].firstLevel) found = i;
    return found;
}

// The last level of chapter `index` that a list of `levelCount` levels holds (below the first
// level when the list ends before the chapter starts).
constexpr int LastLevelIn(int index, int levelCount) {
    const Chapter& chapter = kChapters[index];
    return chapter.lastLevel == 0 ? levelCount : std::min(chapter.lastLevel, levelCount);
}

// The chapters a list of `levelCount` levels reaches into.
constexpr int CountFor(int levelCount) {
    int count = 0;
    for (const Chapter& chapter : kChapters) count += chapter.firstLevel <= levelCount ? 1 : 0;
    return count;
}

}  // namespace tt::chapters
