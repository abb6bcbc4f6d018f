#pragma once

#include <array>
#include <cassert>
#include <initializer_list>
#include <vector>

#include "common/tile_types.hpp"

namespace tt {

// One tile in the tray, as the matching sees it: its face and whether it is still a half.
struct TraySlot {
    TileName face = TileName::None;
    bool half = false;
    bool operator==(const TraySlot&) const = default;
};

// The seven-slot tray of the game, without time: a take places the tile by the insertion search of
// its kind and then runs that kind's resolution to the end. Quirks of the game are kept on purpose:
// four equal tiles in a row lose the first three, and a triple directly after a removed one waits
// for the next resolution.
class TrayModel {
public:
    // After a resolution the tray holds at most six tiles (seven is out of space), and one take adds one.
    static constexpr int kCapacity = 8;
    static constexpr int kSlots = 7;

    TrayModel() = default;
    TrayModel(std::initializer_list<TraySlot> slots);
    // The slots in tray order (at most kCapacity).
    explicit TrayModel(const std::vector<TraySlot>& slots);

    int Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    const TraySlot& operator[](int index) const { return m_slots[static_cast<std::size_t>(index)]; }
    bool operator==(const TrayModel& other) const;

    // Place, then resolve: a half merges with a waiting half first; then the triple scan.
    void Take(TraySlot tile);

    // The steps of Take, for tests of the rules themselves.
    void PlaceWhole(TraySlot tile);
    void PlaceHalf(TraySlot tile);
    void MergeFirstHalfPair();
    void ScanTriples();

    // More than six tiles left after a resolution.
    bool OutOfSpace() const { return m_size >= kSlots; }

private:
    void InsertAt(int index, TraySlot tile);
    void EraseAt(int index, int count);

    std::array<TraySlot, kCapacity> m_slots{};
    int m_size = 0;
};

}  // namespace tt
