#pragma once

namespace tt {

// What a rewarded ad pays for; each kind is asked for by one button.
enum class RewardType {
    coin = 0,   // the win popup's video: the level's first-completion coins become 6 instead of 2
    coin2 = 1,  // the coin shop's video
    coin3 = 2,  // the in-level coin shop's video
};

}  // namespace tt
