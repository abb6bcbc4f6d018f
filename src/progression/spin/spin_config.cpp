/*
 * Turns slot weights into a random slot index; a weight of zero or less counts as nothing in both
 * the total and the pick.
 */
#include "progression/spin/spin_config.hpp"

#include <cassert>

#include "platform/random.hpp"

namespace tt {

int SpinConfig::TotalWeight() const {
    int total = 0;
    for (const SpinItemInfo& item : Items) total += item.RandomValue > 0 ? item.RandomValue : 0;
    return total;
}

// With weights 5, 0, 3, a draw of 6 becomes 1 after slot 0, passes slot 1 and lands on slot 2.
int SpinConfig::PickSlot(int r) const {
    assert(!Items.empty() && "a wheel needs slots");
    for (int i = 0; i < static_cast<int>(Items.size()); ++i) {
        const int weight = Items[static_cast<std::size_t>(i)].RandomValue;
        if (r < weight) return i;
        if (weight > 0) r -= weight;
    }
    return static_cast<int>(Items.size()) - 1;
}

int SpinConfig::Draw() const {
    assert(TotalWeight() > 0 && "a wheel needs a slot with a positive weight");
    return PickSlot(Random::Range(0, TotalWeight()));
}

}  // namespace tt
