#pragma once

#include <vector>

#include "platform/math.hpp"

namespace tt {

class RectTransform;

// Places UI elements side by side, centred on their parent's centre line. An item keeps its size
// (sizeDelta) and is anchored at its parent's centre. With a gap the items stand that far apart,
// edge to edge; with a pitch their centres stand that far apart whatever their widths, so two
// rows of the same pitch line up (switches over their labels).
class StackRow {
public:
    static StackRow WithGap(float gap) { return StackRow(gap, 0); }
    static StackRow WithPitch(float pitch) { return StackRow(0, pitch); }

    // `lift` raises the item above the row's centre line (a middle star a little higher).
    StackRow& Add(RectTransform& item, float lift = 0);

    // Width from the first item's left edge to the last one's right edge; height of the tallest.
    Vec2 Size() const;
    // Puts the row's centre line at `y` and its middle at `x` in the parent's centre coordinates.
    void Place(float y, float x = 0) const;

private:
    StackRow(float gap, float pitch) : m_gap(gap), m_pitch(pitch) {}
    struct Item {
        RectTransform* rect;
        float lift;
    };
    std::vector<Item> m_items;
    float m_gap;
    float m_pitch;
};

// Places UI elements one under another, `gap` apart, centred on their parent's vertical centre
// line (each anchored at its parent's centre). An entry is an element, a row or an empty space; an element added "instead" shares the
// slot of the entry before it (of two alternatives only one is shown at a time). Elements
// attached to an entry follow it at an offset once it is placed.
class StackColumn {
public:
    explicit StackColumn(float gap) : m_gap(gap) {}

    // Each returns the slot's number, for Attach.
    int Add(RectTransform& item, float extraGapBefore = 0);
    int Add(StackRow row, float extraGapBefore = 0);
    int Space(float height);
    void AddInstead(RectTransform& item);
    // `item` stands at `offset` from the middle of slot `slot` (in the parent's units).
    void Attach(RectTransform& item, int slot, Vec2 offset = {});

    // From the first entry's top edge to the last one's bottom edge.
    float Height() const;
    // Puts the first entry's top edge at `top` and the column's centre line at `x`, in the parent's
    // centre coordinates (y up).
    void Place(float top, float x = 0) const;

private:
    struct Slot {
        std::vector<RectTransform*> items;
        std::vector<StackRow> rows;
        float height = 0;
        float gapBefore = 0;
    };
    struct Attachment {
        RectTransform* item;
        int slot;
        Vec2 offset;
    };
    int AddSlot(Slot slot, float extraGapBefore);

    std::vector<Slot> m_slots;
    std::vector<Attachment> m_attached;
    float m_gap;
};

}  // namespace tt
