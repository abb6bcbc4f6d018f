#pragma once

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/ui/text.hpp"

namespace tt {

// A coin balance on a screen: shown as it is when the screen opens, then every change counts up
// (or down) to the new balance over a moment, so a reward is seen arriving.
class CoinCountText : public Component {
public:
    static constexpr float kCountSeconds = 0.6f;

    Ref<Text> label;

    void Awake() override;
    void OnEnable() override;
    void Start() override { Show(CurrentBalance()); }

    // The number on screen now (mid-count while counting).
    int shown() const { return m_shown; }

private:
    static int CurrentBalance();
    void Show(int value);
    void CountTo(int value);

    int m_shown = 0;
};

}  // namespace tt
