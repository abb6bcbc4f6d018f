#pragma once

#include "flow/ui/base_ui_menu.hpp"
#include "platform/coroutine.hpp"
#include "platform/object.hpp"
#include "platform/ui/text.hpp"
#include "progression/lives/local_count_down.hpp"

namespace tt {

// A short notice of the lives held and the time to the next one; it closes itself 2.5 s after it
// opens.
class SubLifePopup : public BaseUIMenu {
public:
    static constexpr float kShownSeconds = 2.5f;

    Ref<LocalCountDown> _countDown;
    Ref<Text> _txtTime, _txtLive;

    void Awake() override;
    void Init(const InitParams& initParams) override;
    void Show();

private:
    Coroutine HideLater();
    void OnShown();
};

}  // namespace tt
