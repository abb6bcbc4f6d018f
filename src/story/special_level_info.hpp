#pragma once

#include <string>

#include "flow/level_hooks.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class GameObject;
class Text;

// The intro card of a story level: it types the story's introduction, keeps the settings and
// booster buttons locked while it is up, and starts the mini-game once it is put away or skipped.
class SpecialLevelInfo : public SpecialLevelStarter {
public:
    static inline Ref<SpecialLevelInfo> instance;

    static constexpr float kTypeDelay = 0.3f;

    // Written by the story start popup before the level starts.
    std::string description;
    // Characters revealed per second.
    float typeSpeed = 20;
    Ref<Text> description_text;
    Ref<Button> settingBtn;
    Ref<GameObject> lvlObj;

    void Awake() override { instance = this; }
    void OnEnable() override;
    void OnDisable() override;

    void SetLevelObject(const Ref<GameObject>& levelObject) override;
    // Starts the level's mini-game; once per level start, however the card was put away.
    void SpecialLevelStart() override;
    // The card's skip button.
    void SkipIntro();

private:
    void LockButtons(bool locked);
    bool m_started = false;
    bool m_skipping = false;
    bool m_shown = false;
};

}  // namespace tt
