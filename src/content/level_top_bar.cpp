#include "content/level_top_bar.hpp"

#include <cmath>
#include <string>

#include "common/short_count.hpp"
#include "board/all_tile_controller.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/game_data.hpp"
#include "flow/level_manager.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/reward_effect_popup.hpp"
#include "platform/game_object.hpp"
#include "platform/sprite.hpp"
#include "platform/transform.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace tt {
namespace {

// Shows the player's coins on its text.
class PlayerCoinCounter : public Component {
public:
    void Awake() override {
        m_text = GetComponent<Text>();
        Ref<PlayerCoinCounter> self(this);
        Listen(GameData::OnCoinChanged, [self] {
            if (self) self->Show();
        });
        Show();
    }
    void Show() {
        if (const auto* data = GameData::Instance(); data && m_text) m_text->text = ShortCount(data->Coin());
    }

private:
    Ref<Text> m_text;
};

void Pause() {
    const auto* lm = LevelManager::Instance.Get();
    auto* atc = AllTileController::instance.Get();
    // Only a level in play can be paused.
    if (!lm || !atc || lm->gameStatus() != GameState::Playing) return;
    // The click sound is optional: without a sound controller the pause still goes ahead.
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons, 0.1f);
    atc->PauseButtton();
}

// The back key in a level in play does what the pause button does.
class PauseOnBackKey : public Component {
public:
    void Awake() override {
        Ref<PauseOnBackKey> self(this);
        Listen(CanvasManager::OnBackKeyUnclaimed, [self] {
            // A story level's bar and the normal one each have a button; the one on screen pauses, once.
            if (self && self->gameObject().activeInHierarchy() && !CanvasManager::IsPopupShown()) Pause();
        });
    }
};

class PillShape : public Component {
public:
    Color fill, outline;
    void LateUpdate() override {
        auto* image = GetComponent<Image>();
        const auto* rect = dynamic_cast<const RectTransform*>(&transform());
        if (!image || !rect || rect->rect().height <= 0) return;
        // Whole steps of proportion, so a resize redraws the picture only when it shows.
        const float aspect = std::round(rect->rect().width / rect->rect().height * 2) / 2;
        if (aspect == m_aspect || aspect <= 0) return;
        m_aspect = aspect;
        image->sprite = MakeShapeSprite("TopBar", Sprite::Shape::RoundedRect, {kHeight * aspect, kHeight}, fill, outline, 1,
                                        Color::Clear(), theme::kBarRadius);
    }

private:
    static constexpr float kHeight = 32;
    float m_aspect = 0;
};

}  // namespace

void KeepPillShape(Image& bar, Color fill, Color outline) {
    auto& shape = bar.gameObject().AddComponent<PillShape>();
    shape.fill = fill;
    shape.outline = outline;
}

void AddPauseButton(Transform& content, Vec2 anchor, Vec2 position) {
    RectTransform& pause = UiElement("PauseButton", content, anchor, position, {110, 110});
    pause.gameObject().AddComponent<Image>().sprite = MakeShapeSprite(
        "PauseButton", Sprite::Shape::Circle, {55, 55}, theme::kButton, theme::kButtonShade, 3, theme::kButtonShade);
    pause.gameObject().AddComponent<Button>().onClick.AddListener(Pause);
    pause.gameObject().AddComponent<PauseOnBackKey>();
    for (float x : {-14.0f, 14.0f}) {
        RectTransform& bar = UiElement("Bar", pause, {0.5f, 0.5f}, {x, 0}, {16, 50});
        auto& image = bar.gameObject().AddComponent<Image>();
        image.color = theme::kButtonText;
        image.raycastTarget = false;
    }
}

Text& AddLevelTopBarControls(GameObject& topPanel) {
    Transform& content = *topPanel.transform().ChildAtPath({0});
    AddPauseButton(content, {1, 0.5f}, {-86, 0});

    // Between the level's name in the middle and the pause button, clear of both up to
    // "Level 999" and the coins, abbreviated from five figures ("12.3K").
    RectTransform& coins = UiElement("PlayerCoins", content, {1, 0.5f}, {-270, 0}, {250, 100});
    screens::AddCoin("Coin", coins, {-80, 0}, 76);
    RewardEffectPopup::coinBar = &coins;
    Text& count = AddText(UiElement("CoinText", coins, {0.5f, 0.5f}, {40, 0}, {150, 90}), "0", 52, theme::kInk, true,
                          Text::Alignment::Left);
    count.gameObject().AddComponent<PlayerCoinCounter>();
    // Empty until a gold tile pays (GoldCollector).
    return AddText(UiElement("GoldText", coins, {0.5f, 0.5f}, {-80, -48}, {120, 40}), "", 30, theme::kCoinRim, true);
}

}  // namespace tt
