/*
 * Gathers UI elements into rows and columns, then writes their anchors and anchored positions in
 * one go; nothing moves until Place is called. A column slot's height is taken when its entry is
 * added, so elements need their final sizeDelta before that. Placing a column walks the slots
 * downward, hands each row its centre line, and sets attached elements last from the recorded
 * centres. Rows and columns keep plain pointers, so the elements must outlive them.
 */
#include "platform/ui/stack_layout.hpp"

#include <algorithm>
#include <cassert>

#include "platform/ui/rect_transform.hpp"

namespace tt {
namespace {

// The offset moves the pivot so that the rectangle's middle lands on `centre`. With pivot (0, 0.5)
// and width 100 the x offset is -50: the left edge goes 50 left of the centre.
void PlaceAt(RectTransform& rect, Vec2 centre) {
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.anchoredPosition = centre + Vec2{(rect.pivot.x - 0.5f) * rect.sizeDelta.x, (rect.pivot.y - 0.5f) * rect.sizeDelta.y};
}

}  // namespace

StackRow& StackRow::Add(RectTransform& item, float lift) {
    m_items.push_back({&item, lift});
    return *this;
}

Vec2 StackRow::Size() const {
    if (m_items.empty()) return {};
    float height = 0;
    // A lift counts twice because the slot stays symmetrical about the centre line: an item 40
    // high lifted by 10 reaches 30 above it, so the row needs 60.
    for (const Item& item : m_items) height = std::max(height, item.rect->sizeDelta.y + 2 * std::abs(item.lift));
    if (m_pitch > 0) {
        // Only the outer halves of the end items stick out past their centres: three items 100
        // wide at pitch 150 take 2 * 150 + 100 = 400.
        const float outer = (m_items.front().rect->sizeDelta.x + m_items.back().rect->sizeDelta.x) / 2;
        return {m_pitch * static_cast<float>(m_items.size() - 1) + outer, height};
    }
    float width = m_gap * static_cast<float>(m_items.size() - 1);
    for (const Item& item : m_items) width += item.rect->sizeDelta.x;
    return {width, height};
}

void StackRow::Place(float y, float x) const {
    if (m_items.empty()) return;
    const float count = static_cast<float>(m_items.size());
    float left = x - Size().x / 2;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const Item& item = m_items[i];
        // Centres spread evenly around `x`: three items stand at -1, 0 and 1 pitches, four at
        // -1.5, -0.5, 0.5 and 1.5.
        const float centreX = m_pitch > 0 ? x + (static_cast<float>(i) - (count - 1) / 2) * m_pitch
                                          : left + item.rect->sizeDelta.x / 2;
        left += item.rect->sizeDelta.x + m_gap;
        PlaceAt(*item.rect, {centreX, y + item.lift});
    }
}

int StackColumn::AddSlot(Slot slot, float extraGapBefore) {
    // The first slot drops its extra gap too, so `top` in Place is exactly its upper edge.
    slot.gapBefore = m_slots.empty() ? 0 : m_gap + extraGapBefore;
    m_slots.push_back(std::move(slot));
    return static_cast<int>(m_slots.size()) - 1;
}

int StackColumn::Add(RectTransform& item, float extraGapBefore) {
    Slot slot;
    slot.items.push_back(&item);
    slot.height = item.sizeDelta.y;
    return AddSlot(std::move(slot), extraGapBefore);
}

int StackColumn::Add(StackRow row, float extraGapBefore) {
    Slot slot;
    // Measured before the move below empties `row`.
    slot.height = row.Size().y;
    slot.rows.push_back(std::move(row));
    return AddSlot(std::move(slot), extraGapBefore);
}

int StackColumn::Space(float height) {
    Slot slot;
    slot.height = height;
    // A space is a slot like the others and gets the gap as well: with gap 10, Space(30) between
    // two elements keeps them 50 apart.
    return AddSlot(std::move(slot), 0);
}

void StackColumn::AddInstead(RectTransform& item) {
    assert(!m_slots.empty() && "an alternative needs an entry before it");
    Slot& slot = m_slots.back();
    slot.items.push_back(&item);
    slot.height = std::max(slot.height, item.sizeDelta.y);
}

void StackColumn::Attach(RectTransform& item, int slot, Vec2 offset) {
    assert(slot >= 0 && slot < static_cast<int>(m_slots.size()));
    m_attached.push_back({&item, slot, offset});
}

float StackColumn::Height() const {
    float height = 0;
    for (const Slot& slot : m_slots) height += slot.gapBefore + slot.height;
    return height;
}

void StackColumn::Place(float top, float x) const {
    std::vector<float> centres;
    float y = top;
    for (const Slot& slot : m_slots) {
        // With top 100, a slot 40 high and then one 20 high after a gap of 10, the centres are 80
        // and 40.
        y -= slot.gapBefore;
        const float centre = y - slot.height / 2;
        centres.push_back(centre);
        for (RectTransform* item : slot.items) PlaceAt(*item, {x, centre});
        for (const StackRow& row : slot.rows) row.Place(centre, x);
        y -= slot.height;
    }
    for (const Attachment& a : m_attached) {
        PlaceAt(*a.item, {x + a.offset.x, centres[static_cast<std::size_t>(a.slot)] + a.offset.y});
    }
}

}  // namespace tt
