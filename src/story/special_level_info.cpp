#include "story/special_level_info.hpp"

#include "board/booster_counter.hpp"
#include "flow/board_control.hpp"
#include "flow/game_manager.hpp"
#include "flow/level_manager.hpp"
#include "flow/mini_game.hpp"
#include "platform/game_object.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "story/story_flow.hpp"

namespace tt {
namespace {

constexpr float kOffX = 15;

void SetInteractable(const Ref<BoosterCounter>& booster, bool interactable) {
    if (!booster) return;
    if (auto* button = booster->GetComponent<Button>()) button->interactable = interactable;
}

}  // namespace

void SpecialLevelInfo::OnEnable() {
    // Started without the story start popup (the level road, a test): the card reads its text
    // from the story lists itself.
    if (description.empty())
        if (const auto* gm = GameManager::instance.Get(); gm && LevelManager::Instance)
            description = story::IntroductionOf(*gm, LevelManager::Instance->levelNum + 1);
    if (description_text) {
        description_text->text.clear();
        const float seconds = static_cast<float>(description.size()) / typeSpeed;
        DOText(*description_text, description, seconds).SetDelay(kTypeDelay);
    }
    LockButtons(true);
    m_shown = true;
}

void SpecialLevelInfo::OnDisable() {
    LockButtons(false);
    // Told once: the next story level brings its own text.
    if (m_shown) description.clear();
    m_shown = false;
}

void SpecialLevelInfo::LockButtons(bool locked) {
    if (settingBtn) settingBtn->interactable = !locked;
    if (const auto* gm = GameManager::instance.Get()) {
        SetInteractable(gm->undo_Booster, !locked);
        SetInteractable(gm->shuffle_Booster, !locked);
        SetInteractable(gm->hint_Booster, !locked);
    }
}

void SpecialLevelInfo::SetLevelObject(const Ref<GameObject>& levelObject) {
    lvlObj = levelObject;
    m_started = false;
    m_skipping = false;
}

void SpecialLevelInfo::SpecialLevelStart() {
    // The intro's own timer and the skip button can both get here; the villain starts once.
    if (m_started) return;
    m_started = true;
    if (MiniGame* game = mini_games::Find(mini_game_order::kStart)) game->SpecialLevelStart();
}

void SpecialLevelInfo::SkipIntro() {
    if (m_skipping || m_started) return;
    m_skipping = true;
    // The level manager's wait is cancelled at the press: its put-away must not start while the
    // card is already going.
    if (auto* manager = LevelManager::Instance.Get()) manager->CancelSpecialLevelIntro();
    if (auto* control = BoardControl::instance.Get()) control->BlockTaps(false);
    Ref<SpecialLevelInfo> self(this);
    Transform* content = transform().ChildAtPath({0});
    Ref<Transform> contentRef(content);
    auto slideOff = [self, contentRef] {
        if (!self) return;
        DOMoveX(self->transform(), kOffX, 0.5f).OnComplete([self, contentRef] {
            if (!self) return;
            self->SpecialLevelStart();
            DOScale(self->transform(), 0, 0.01f);
            DOMoveX(self->transform(), 0, 0.01f);
            if (contentRef) DOScale(*contentRef, Vec3{1, -1, 1}, 0.01f);
            // Hidden as the level manager's put-away hides it, so the buttons unlock.
            self->gameObject().SetActive(false);
            if (self->lvlObj)
                if (auto* control = BoardControl::instance.Get()) control->FindCovering(*self->lvlObj);
            if (auto* manager = LevelManager::Instance.Get()) {
                manager->introSkiped = true;
                manager->StartLessonCheck();
            }
        });
    };
    if (content)
        DOScale(*content, 0, 0.1f).OnComplete(slideOff);
    else
        slideOff();
}

}  // namespace tt
