#include "board/covering_relation.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

#include "board/tile.hpp"
#include "platform/game_object.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/physics_2d.hpp"
#include "platform/transform.hpp"

namespace tt {
namespace {

// Boxes are compared with this much to spare, so that rounding never hides a reach.
constexpr float kReachMargin = 1e-3f;

// More moved entries than one in this many: every tile asks again, which is cheaper than working
// out who is touched.
constexpr std::size_t kAllMovedShare = 4;

// A transform's own local placement and parent as last seen, compared bit for bit: any write that
// changes a value shows, and a NaN does not read as a change every time.
struct Placement {
    std::array<std::uint32_t, 9> bits{};
    const Transform* parent = nullptr;

    static Placement Of(const Transform& t) {
        const Vec3 p = t.localPosition(), e = t.localEulerAngles(), s = t.localScale();
        Placement placement;
        const std::array<float, 9> values{p.x, p.y, p.z, e.x, e.y, e.z, s.x, s.y, s.z};
        for (std::size_t i = 0; i < values.size(); ++i) placement.bits[i] = std::bit_cast<std::uint32_t>(values[i]);
        placement.parent = t.parent();
        return placement;
    }
    bool operator==(const Placement&) const = default;
};

bool Overlaps(const Bounds2D& a, const Bounds2D& b) {
    return a.min.x <= b.max.x + kReachMargin && b.min.x <= a.max.x + kReachMargin &&
           a.min.y <= b.max.y + kReachMargin && b.min.y <= a.max.y + kReachMargin;
}

void Include(Bounds2D& box, Vec2 centre, float radius, bool first) {
    const Bounds2D circle{{centre.x - radius, centre.y - radius}, {centre.x + radius, centre.y + radius}};
    if (first) {
        box = circle;
        return;
    }
    box.min = {std::min(box.min.x, circle.min.x), std::min(box.min.y, circle.min.y)};
    box.max = {std::max(box.max.x, circle.max.x), std::max(box.max.y, circle.max.y)};
}

// Every area the covering circles of `tile` reach: each probe circle in order, the centre circle
// last, each circle's hits nearest the viewer first, into `hits`. `reach` becomes the box around
// the circles.
void CoveringHits(const Tile& tile, Bounds2D& reach, std::vector<Collider2D*>& hits) {
    hits.clear();
    bool first = true;
    for (const Ref<Transform>& probe : tile.overlap_small) {
        if (!probe) continue;
        const Vec2 point = probe->position().xy();
        Include(reach, point, tile.small_radius, first);
        first = false;
        for (Collider2D* hit : Physics2D::OverlapCircleAll(point, tile.small_radius)) hits.push_back(hit);
    }
    const Vec2 centre = tile.transform().position().xy();
    Include(reach, centre, tile.big_radius, first);
    for (Collider2D* hit : Physics2D::OverlapCircleAll(centre, tile.big_radius)) hits.push_back(hit);
}

template <class T>
void AppendOnce(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

// The fields that shape an area besides its transform: offset and size (a circle's radius twice).
std::array<float, 4> ShapeOf(const Collider2D* collider) {
    if (!collider) return {};
    const Vec2 offset = collider->offset();
    if (collider->shape() == Collider2D::Shape::Box) {
        const Vec2 size = static_cast<const BoxCollider2D*>(collider)->size();
        return {offset.x, offset.y, size.x, size.y};
    }
    const float radius = static_cast<const CircleCollider2D*>(collider)->radius();
    return {offset.x, offset.y, radius, radius};
}

// Found by the queries: enabled on an active object.
bool On(const Collider2D* collider) { return collider && collider->isActiveAndEnabled(); }

// Entry index + 1 at `slot` of a slot-indexed table.
std::uint32_t& At(std::vector<std::uint32_t>& table, std::uint32_t slot) {
    if (slot >= table.size()) table.resize(std::max<std::size_t>(slot + 1, table.size() * 2), 0);
    return table[slot];
}

}  // namespace

Covering QueryCovering(const Tile& tile) {
    Bounds2D reach;
    const float myZ = tile.transform().position().z;
    Covering found;
    std::vector<Collider2D*> hits;
    CoveringHits(tile, reach, hits);
    for (Collider2D* hit : hits) {
        Transform& other = hit->transform();
        const float z = other.position().z;
        if (z < myZ)
            AppendOnce(found.over, Ref<Transform>(other));
        else if (z > myZ)
            found.bottom = false;
    }
    return found;
}

// The chain of transforms above one parent, from the parent up to the root, shared by every
// entry under that parent (all the tiles of a board), so that each check walks it once.
struct CoveringRelation::Chain {
    std::vector<std::pair<Ref<Transform>, Placement>> links;
    // Raised whenever the chain is found changed and recorded afresh.
    std::uint64_t version = 0;
    std::uint64_t checkedPass = 0;

    bool Holds() const {
        const Transform* t = links.empty() ? nullptr : links.front().first.Get();
        for (const auto& [ref, placement] : links) {
            if (!t || ref.Get() != t || !(Placement::Of(*t) == placement)) return false;
            t = t->parent();
        }
        return t == nullptr && !links.empty();
    }
    void Record(Transform& parent) {
        links.clear();
        for (Transform* t = &parent; t; t = t->parent()) links.emplace_back(Ref<Transform>(t), Placement::Of(*t));
        ++version;
    }
};

// One followed collision area, and for a tile the kept answer of its covering test.
struct CoveringRelation::Entry {
    using Hit = CoveringRelation::Hit;

    // Added and not yet compared: the tiles within its reach take it into account.
    bool fresh = false;
    Ref<Collider2D> collider;
    Ref<Tile> tile;

    // The placement as last recorded: the transform's own, the chain above it, the area's shape.
    Placement placement;
    Chain* chain = nullptr;
    std::uint64_t chainVersion = 0;
    std::array<float, 4> shape{};

    // The kept answer: the areas found nearer and deeper, in the order found, and the areas within
    // reach that were off when it was asked.
    std::vector<Hit> over, under, asleep;
    // Two areas of `over` share a transform, which the answer lists once.
    bool sharedTransform = false;
};

CoveringRelation::CoveringRelation() = default;
CoveringRelation::~CoveringRelation() = default;

void CoveringRelation::Clear() {
    m_entries.clear();
    m_on.clear();
    m_moves.clear();
    m_hasBox.clear();
    m_boxes.clear();
    m_boxKnown.clear();
    m_known.clear();
    m_reaches.clear();
    m_z.clear();
    m_keptInAsk.clear();
    m_byTileSlot.clear();
    m_byColliderSlot.clear();
    m_chains.clear();
    m_off.clear();
    m_offListed = false;
    m_checked = false;
}

std::uint32_t CoveringRelation::NewEntry() {
    m_entries.emplace_back();
    m_on.push_back(0);
    m_moves.push_back(0);
    m_hasBox.push_back(0);
    m_boxes.emplace_back();
    m_boxKnown.push_back(0);
    m_known.push_back(0);
    m_reaches.emplace_back();
    m_z.push_back(0);
    m_keptInAsk.push_back(0);
    m_offListed = false;
    return static_cast<std::uint32_t>(m_entries.size() - 1);
}

void CoveringRelation::Add(Tile& tile) { EntryFor(tile); }

std::uint32_t CoveringRelation::EntryFor(Tile& tile) {
    if (const std::uint32_t byTile = At(m_byTileSlot, tile.Slot());
        byTile != 0 && m_entries[byTile - 1].tile == Ref<Tile>(tile))
        return byTile - 1;
    Collider2D* collider = tile.TapCollider();
    std::uint32_t index;
    // Found by another tile's query before it was added, or new.
    if (const std::uint32_t byCollider = collider ? At(m_byColliderSlot, collider->Slot()) : 0;
        byCollider != 0 && m_entries[byCollider - 1].collider == Ref<Collider2D>(collider)) {
        index = byCollider - 1;
    } else {
        index = NewEntry();
        m_entries[index].collider = collider;
        if (collider) At(m_byColliderSlot, collider->Slot()) = index + 1;
    }
    m_entries[index].tile = &tile;
    m_entries[index].fresh = true;
    m_on[index] = On(collider);
    m_offListed = false;
    m_known[index] = 0;
    At(m_byTileSlot, tile.Slot()) = index + 1;
    m_checked = false;
    return index;
}

std::uint32_t CoveringRelation::EntryFor(Collider2D& collider) {
    if (const std::uint32_t byCollider = At(m_byColliderSlot, collider.Slot());
        byCollider != 0 && m_entries[byCollider - 1].collider == Ref<Collider2D>(collider))
        return byCollider - 1;
    const std::uint32_t index = NewEntry();
    At(m_byColliderSlot, collider.Slot()) = index + 1;
    m_entries[index].collider = &collider;
    // Found by a query of this pass, so every tile that asked in this pass saw it where it is.
    Record(index);
    m_on[index] = 1;
    return index;
}

CoveringRelation::Chain* CoveringRelation::ChainAbove(const Transform* parent) {
    if (!parent) return nullptr;
    std::unique_ptr<Chain>& chain = m_chains[parent];
    if (!chain) chain = std::make_unique<Chain>();
    // A new parent, or one that took the place of a parent that is gone.
    if (chain->links.empty() || chain->links.front().first.Get() != parent) {
        chain->Record(*const_cast<Transform*>(parent));
        chain->checkedPass = m_pass;
    }
    return chain.get();
}

void CoveringRelation::CheckChain(Chain& chain) {
    if (chain.checkedPass == m_pass) return;
    chain.checkedPass = m_pass;
    if (chain.Holds()) return;
    // A parent that is gone has taken its children with it: nothing is left under the old chain.
    if (Transform* parent = chain.links.empty() ? nullptr : chain.links.front().first.Get())
        chain.Record(*parent);
    else
        ++chain.version;
}

void CoveringRelation::Record(std::uint32_t index) {
    Entry& entry = m_entries[index];
    const Collider2D* collider = entry.collider.Get();
    const Transform& t = collider ? collider->transform() : entry.tile->transform();
    entry.placement = Placement::Of(t);
    m_z[index] = t.position().z;
    // Still under the parent its chain starts at (a shuffle moves tiles within their board): the
    // chain stands without a look-up.
    const Transform* parent = entry.placement.parent;
    if (!parent || !entry.chain || entry.chain->links.empty() || entry.chain->links.front().first.Get() != parent)
        entry.chain = ChainAbove(parent);
    if (entry.chain) {
        CheckChain(*entry.chain);
        entry.chainVersion = entry.chain->version;
    }
    entry.shape = ShapeOf(collider);
    m_hasBox[index] = collider != nullptr;
    m_boxKnown[index] = 0;
    entry.fresh = false;
    m_offListed = false;
}

const Bounds2D& CoveringRelation::BoxOf(std::uint32_t index) {
    if (!m_boxKnown[index]) {
        m_boxes[index] = m_entries[index].collider->bounds();
        m_boxKnown[index] = 1;
    }
    return m_boxes[index];
}

bool CoveringRelation::Unmoved(const Entry& entry) {
    const Collider2D* collider = entry.collider.Get();
    const Transform& t = collider ? collider->transform() : entry.tile->transform();
    if (!(Placement::Of(t) == entry.placement)) return false;
    if (entry.chain) {
        CheckChain(*entry.chain);
        if (entry.chain->version != entry.chainVersion) return false;
    }
    return ShapeOf(collider) == entry.shape;
}

void CoveringRelation::Validate() {
    ++m_pass;
    std::vector<std::uint32_t> moved;
    std::size_t known = 0;
    for (std::uint32_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        // Gone: a kept hit on it reads as off from now on.
        if (!entry.collider && !entry.tile) continue;
        known += m_known[i];
        if (entry.fresh || !Unmoved(entry)) {
            Record(i);
            ++m_moves[i];
            m_known[i] = 0;
            moved.push_back(i);
        }
    }
    if (Component::ActivityVersion() != m_activityVersion) ReadOn();
    if (moved.empty()) return;
    if (moved.size() * kAllMovedShare > known) {
        std::fill(m_known.begin(), m_known.end(), 0);
        return;
    }
    // Tiles that kept a moved area notice when it is on (Stands). Tiles whose circles reach it
    // where it is now did not see it there: with it on they ask again, with it off they watch for
    // it to come on.
    for (const std::uint32_t area : moved) {
        if (!m_hasBox[area]) continue;
        const Bounds2D box = BoxOf(area);
        for (std::uint32_t i = 0; i < m_entries.size(); ++i) {
            if (!m_known[i] || !Overlaps(m_reaches[i], box)) continue;
            if (m_on[area])
                m_known[i] = 0;
            else
                m_entries[i].asleep.push_back({area, m_moves[area], {}});
        }
    }
}

void CoveringRelation::ReadOn() {
    for (std::size_t i = 0; i < m_entries.size(); ++i) m_on[i] = On(m_entries[i].collider.Get());
    m_activityVersion = Component::ActivityVersion();
    m_offListed = false;
}

void CoveringRelation::Ask(std::uint32_t index) {
    Tile& tile = *m_entries[index].tile;
    Bounds2D reach;
    std::vector<Collider2D*>& hits = m_scratchHits;
    CoveringHits(tile, reach, hits);
    ++m_queriedTests;
    const float myZ = m_z[index];
    // Built in the relation's own lists, whose storage stays: an entry found twice is kept once.
    const std::uint64_t ask = ++m_asks;
    std::vector<Entry::Hit>& over = m_scratchOver;
    std::vector<Entry::Hit>& under = m_scratchUnder;
    std::vector<Entry::Hit>& asleep = m_scratchAsleep;
    over.clear();
    under.clear();
    asleep.clear();
    for (Collider2D* hit : hits) {
        const std::uint32_t found = EntryFor(*hit);
        if (m_keptInAsk[found] == ask) continue;
        m_keptInAsk[found] = ask;
        const float z = m_z[found];
        if (z < myZ)
            over.push_back({found, m_moves[found], hit->transform()});
        else if (z > myZ)
            under.push_back({found, m_moves[found], hit->transform()});
    }
    if (!m_offListed) {
        m_off.clear();
        for (std::uint32_t i = 0; i < m_entries.size(); ++i)
            if (m_hasBox[i] && !m_on[i]) m_off.push_back(i);
        m_offListed = true;
    }
    for (const std::uint32_t i : m_off)
        if (m_entries[i].collider && Overlaps(reach, BoxOf(i))) asleep.push_back({i, m_moves[i], {}});
    Entry& entry = m_entries[index];
    entry.sharedTransform = false;
    for (std::size_t a = 0; a < over.size(); ++a)
        for (std::size_t b = a + 1; b < over.size(); ++b)
            if (over[a].transform == over[b].transform) entry.sharedTransform = true;
    entry.over.assign(over.begin(), over.end());
    entry.under.assign(under.begin(), under.end());
    entry.asleep.assign(asleep.begin(), asleep.end());
    m_reaches[index] = reach;
    m_known[index] = 1;
}

bool CoveringRelation::Stands(const Entry& entry) const {
    for (const auto* list : {&entry.over, &entry.under})
        for (const Entry::Hit& hit : *list)
            if (m_on[hit.entry] && m_moves[hit.entry] != hit.moves) return false;
    for (const Entry::Hit& hit : entry.asleep)
        if (m_on[hit.entry]) return false;
    return true;
}

void CoveringRelation::Find(Tile& tile, Covering& out) {
    const std::uint32_t index = EntryFor(tile);
    if (!m_checked || Transform::PlacementVersion() != m_placementVersion) {
        Validate();
        m_checked = true;
        m_placementVersion = Transform::PlacementVersion();
    } else if (Component::ActivityVersion() != m_activityVersion) {
        ReadOn();
    }
    if (!m_known[index] || !Stands(m_entries[index])) Ask(index);

    const Entry& kept = m_entries[index];
    out.over.clear();
    out.bottom = true;
    for (const Entry::Hit& hit : kept.over) {
        if (!m_on[hit.entry]) continue;
        if (kept.sharedTransform)
            AppendOnce(out.over, hit.transform);
        else
            out.over.push_back(hit.transform);
    }
    out.bottom = std::none_of(kept.under.begin(), kept.under.end(), [this](const Entry::Hit& hit) { return m_on[hit.entry] != 0; });
}

Covering CoveringRelation::Find(Tile& tile) {
    Covering found;
    Find(tile, found);
    return found;
}

}  // namespace tt
