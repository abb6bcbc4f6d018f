#pragma once

#include <string>
#include <vector>

#include "common/booster_types.hpp"

namespace tt {

enum class SpinItemType { Booster = 0, Coin = 1, Gem = 2, Live = 3, UnlimitLive = 4 };

// One slot of the prize wheel. A Live slot is the one that wins nothing.
struct SpinItemInfo {
    // Weight in the draw (0 or more).
    int RandomValue = 0;
    int RewardValue = 0;
    SpinItemType Type = SpinItemType::Coin;
    Boosters BoosterType = Boosters::None;
    // The slot's picture: an emoji.
    std::string Icon;
};

// The wheel's slots in wheel order: with n slots, slot i is under the pointer when the wheel is
// turned i * 360 / n degrees.
struct SpinConfig {
    std::vector<SpinItemInfo> Items;

    int TotalWeight() const;
    // The slot a draw `r` in [0, TotalWeight()) lands on: each slot owns a run of `RandomValue`
    // numbers in wheel order; past the end, the last slot.
    int PickSlot(int r) const;
    // A draw from the process-wide generator. Needs at least one positive weight.
    int Draw() const;
    float SlotAngle() const { return Items.empty() ? 0.0f : 360.0f / static_cast<float>(Items.size()); }
};

}  // namespace tt
