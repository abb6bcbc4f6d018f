#pragma once

#include "platform/component.hpp"
#include "platform/object.hpp"
#include "platform/ui/text.hpp"
#include "progression/lives/local_count_down.hpp"

namespace tt {

// The lives on a top bar: the lives held and, while they are short, the time to the next one,
// ticking every second; "Full" when all are there.
class LiveView : public Component {
public:
    Ref<Text> _txtTime;
    Ref<Text> _txtLive;
    Ref<LocalCountDown> _countdownLive;

    void Awake() override;
    void Start() override { Refresh(); }
    void OnEnable() override;

private:
    void Refresh();
};

}  // namespace tt
