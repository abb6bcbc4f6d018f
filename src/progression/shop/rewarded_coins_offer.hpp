#pragma once

#include <functional>

#include "common/reward_type.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

namespace tt {

// A coin shop's free-coins card: a video for the coins of one coin pile. Its button can be pressed
// only while a video is ready, and is shown only while the pile is worth something; the note
// under it says why not.
class RewardedCoinsOffer : public Component {
public:
    Ref<Button> button;
    Ref<Text> amountText;
    Ref<Text> note;

    void Update() override;
    // Asks for a video paying for `kind`; `paid` runs only if the player earned the reward.
    void Watch(RewardType kind, std::function<void()> paid);
    bool available() const;
};

}  // namespace tt
