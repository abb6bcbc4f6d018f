#include "lib/tray_model.hpp"

namespace tt {

TrayModel::TrayModel(std::initializer_list<TraySlot> slots) {
    assert(slots.size() <= kCapacity);
    for (const TraySlot& slot : slots) m_slots[static_cast<std::size_t>(m_size++)] = slot;
}

TrayModel::TrayModel(const std::vector<TraySlot>& slots) {
    assert(slots.size() <= kCapacity);
    for (const TraySlot& slot : slots) m_slots[static_cast<std::size_t>(m_size++)] = slot;
}

bool TrayModel::operator==(const TrayModel& other) const {
    if (m_size != other.m_size) return false;
    for (int i = 0; i < m_size; ++i)
        if (!((*this)[i] == other[i])) return false;
    return true;
}

void TrayModel::InsertAt(int index, TraySlot tile) {
    assert(m_size < kCapacity && index >= 0 && index <= m_size);
    for (int i = m_size; i > index; --i) m_slots[static_cast<std::size_t>(i)] = m_slots[static_cast<std::size_t>(i - 1)];
    m_slots[static_cast<std::size_t>(index)] = tile;
    ++m_size;
}

void TrayModel::EraseAt(int index, int count) {
    for (int i = index; i + count < m_size; ++i)
        m_slots[static_cast<std::size_t>(i)] = m_slots[static_cast<std::size_t>(i + count)];
    m_size -= count;
}

void TrayModel::Take(TraySlot tile) {
    assert(!tile.magic);
    if (tile.half) {
        PlaceHalf(tile);
        MergeFirstHalfPair();
    } else {
        PlaceWhole(tile);
    }
    ScanTriples();
}

void TrayModel::PlaceWhole(TraySlot tile, bool anyKindPartner) {
    const int n = m_size;
    int sameTileCount = 0;
    bool canMatch = false;
    if (n >= 2) {
        // Partners are whole tiles of the face, and halves of it (a mystery tile takes jokers too);
        // the new tile goes right after the run of whole ones, so a waiting half of the face stays
        // in front of or behind that run.
        bool foundWhole = false;
        for (int i = 0; i < n; ++i) {
            const TraySlot& slot = (*this)[i];
            if (slot.face != tile.face || (slot.magic && !anyKindPartner)) continue;
            canMatch = true;
            sameTileCount = i;
        }
        for (int i = 0; i < n && canMatch; ++i) {
            const TraySlot& slot = (*this)[i];
            if (slot.face != tile.face || (slot.magic && !anyKindPartner)) continue;
            if (!slot.half && !slot.magic) {
                sameTileCount = i;
                foundWhole = true;
            } else if (foundWhole) {
                break;
            } else if (slot.half) {
                sameTileCount = i;
            }
        }
    }
    InsertAt(canMatch ? sameTileCount + 1 : n, tile);
}

void TrayModel::PlaceMagic() {
    int at = m_size;
    if (m_size >= 2)
        for (int i = 0; i + 1 < m_size; ++i)
            if ((*this)[i].face == (*this)[i + 1].face) at = i + 2;
    InsertAt(at, kMagicSlot);
}

int TrayModel::FirstMagicAfterFront() const {
    for (int i = 1; i < m_size; ++i)
        if ((*this)[i].magic) return i;
    return -1;
}

bool TrayModel::AllMagic() const {
    for (int i = 0; i < m_size; ++i)
        if (!(*this)[i].magic) return false;
    return true;
}

void TrayModel::PlaceHalf(TraySlot tile) {
    int sameTileCount = 0;
    bool canMatch = false;
    for (int i = 0; i < m_size; ++i) {
        const TraySlot& slot = (*this)[i];
        if (slot.face != tile.face) continue;
        sameTileCount = i;
        canMatch = true;
        if (slot.half) break;
    }
    if (!canMatch)
        InsertAt(m_size, tile);
    else if ((*this)[sameTileCount].half)
        InsertAt(sameTileCount, tile);  // lands on the waiting half, which moves behind it
    else
        InsertAt(sameTileCount + 1, tile);
}

void TrayModel::MergeFirstHalfPair() {
    for (int i = 0; i + 1 < m_size; ++i) {
        TraySlot& first = m_slots[static_cast<std::size_t>(i)];
        const TraySlot& second = (*this)[i + 1];
        if (first.half && second.half && first.face == second.face) {
            first.half = false;
            EraseAt(i + 1, 1);
            return;
        }
    }
}

void TrayModel::ScanTriples() {
    if (m_size <= 2) return;
    // The game collects matching neighbours pairwise and reads the tray length afresh after a
    // removal, stepping on from the next index of the shortened tray.
    int runLength = 0;  // tiles of the current run collected so far, ending at index i
    for (int i = 0; i < m_size - 1; ++i) {
        if ((*this)[i] == (*this)[i + 1]) {
            runLength = runLength == 0 ? 2 : runLength + 1;
            if (runLength == 3) {
                EraseAt(i - 1, 3);
                runLength = 0;
            }
        } else {
            runLength = 0;
        }
    }
}

}  // namespace tt
