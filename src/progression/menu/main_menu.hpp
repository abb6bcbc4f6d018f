#pragma once

#include <optional>
#include <vector>

#include "flow/level_hooks.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "platform/coroutine.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class GameObject;
class RectTransform;
class Text;

// The screen between levels: the level map under a top bar of lives and coins with their plus
// buttons, and the settings button. After a level's first win it pays the coins as a pile of coin
// pictures flying into the coin bar, then runs the map's milestones.
class MainMenu : public BaseUIMenu, public CoinCreditScreen {
public:
    static inline Ref<MainMenu> Instance;
    // Pictures in the coin pile: a first win pays this many times "RewardCoinsGiven".
    static constexpr int kCoinPilePictures = 10;
    // From the start of the pile's flight to the map's milestones, in real seconds.
    static constexpr float kMapShowDelay = 1.5f;
    // How long the notice of a life lost stays up when its object has no animator to say.
    static constexpr float kSubLifeSeconds = 1.5f;

    Ref<RectTransform> rectCoinBar;
    Ref<Button> _buttonAddCoin, _buttonAddLive;
    // On the top bar: the game's settings (sound and music).
    Ref<Button> ButtonSetting;
    Ref<Text> _txtLive, _txtCoin;
    Ref<GameObject> _topPanel;
    Ref<GameObject> pileOfCoinParent;
    // The short notice of a life lost, by the lives counter; its animator's state says how long
    // it stays up.
    Ref<GameObject> _subLife;

    void Awake() override;
    void Start() override;
    // Lives and coins may have changed while a level was played.
    void OnEnable() override;

    void ButtonAddCoinClick();
    void ButtonAddLiveClick();
    void ButtonSettingClick();
    void ShowCoinAnimation() override;
    // The coin shop's rewarded video pays through the same pile.
    void ShowCoinAnimationAfterRewardAds();
    // Back on the map from a level that kept the life its start spent (lost or left).
    void ShowSubLife();
    void Init(const InitParams& initParams) override;
    // The back key on the map asks before the game ends.
    void HandleSafeChoice() override;
    void RewardPileOfCoin();
    void CoinCreditOnComplete();
    void mapShow();

private:
    void WriteLives();
    void WriteCoins();
    Coroutine MapShowAfterDelay(Ref<MainMenu> self);
    std::vector<Vec2> m_initialPos;
    std::vector<Vec3> m_initialRotation;
    int m_livesShown = 0;
    // Lives right after a start on this map spent one; cleared when the map is back.
    std::optional<int> m_livesAfterSpend;
    int m_shownFrame = -1;
};

}  // namespace tt
