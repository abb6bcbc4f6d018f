/*
 * Keeps the map screen's counters in step with GameData, pays coins as a flying pile and answers
 * the back key. Start subscribes to the life and coin events and records where the pile's coins
 * rest, which RewardPileOfCoin needs to fly them. The flight credits coins one picture at a time,
 * while a separate timed coroutine hides the pile and hands control to the level manager. A drop
 * in lives is remembered until the screen is next enabled.
 */
#include "progression/menu/main_menu.hpp"

#include <string>

#include "common/short_count.hpp"
#include "common/stored_keys.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/time.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "progression/menu/map_bottom_controller.hpp"

namespace tt {
namespace {
// Null for a null pointer as well as for a transform of another kind, so callers test the result.
RectTransform* AsRect(Transform* t) { return dynamic_cast<RectTransform*>(t); }
}  // namespace

void MainMenu::Awake() {
    Instance = this;
    if (_topPanel) _topPanel->SetActive(true);
    if (pileOfCoinParent) pileOfCoinParent->SetActive(false);
    if (_subLife) _subLife->SetActive(false);
}

void MainMenu::Start() {
    if (auto* lm = LevelManager::Instance.Get()) lm->SetGameStatus(GameState::Map);
    WriteLives();
    WriteCoins();
    // The comparison has to precede WriteLives, which overwrites m_livesShown. With 5 shown and 4
    // in the record, 4 is kept as the count after the spend; a rise from 4 to 5 leaves the kept
    // value alone.
    Listen(GameData::OnLifeChanged, [this](bool) {
        // Lives go down on the map only when a level's start spends one.
        if (const auto* data = GameData::Instance(); data && data->Life() < m_livesShown) m_livesAfterSpend = data->Life();
        WriteLives();
    });
    Listen(GameData::OnCoinChanged, [this] { WriteCoins(); });
    Ref<MainMenu> self(this);
    if (_buttonAddCoin) _buttonAddCoin->onClick.AddListener([self] { if (self) self->ButtonAddCoinClick(); });
    if (_buttonAddLive) _buttonAddLive->onClick.AddListener([self] { if (self) self->ButtonAddLiveClick(); });
    OnClick(ButtonSetting, *this, &MainMenu::ButtonSettingClick);
    if (pileOfCoinParent)
        for (int i = 0; i < pileOfCoinParent->transform().childCount(); ++i) {
            Transform* coin = pileOfCoinParent->transform().GetChild(i);
            // A child that is no RectTransform still gets an entry, so index k means the same coin
            // here and in RewardPileOfCoin.
            m_initialPos.push_back(AsRect(coin) ? AsRect(coin)->anchoredPosition : Vec2{});
            m_initialRotation.push_back(coin->localEulerAngles());
        }
}

void MainMenu::OnEnable() {
    const auto* data = GameData::Instance();
    // A win gives the spent life back; a level lost or left keeps it.
    if (data && m_livesAfterSpend && data->Life() <= *m_livesAfterSpend) ShowSubLife();
    // Forgotten after one showing, so a spent life gives at most one notice. With 4 kept, a record
    // of 4 has just shown it and 5 has not.
    m_livesAfterSpend.reset();
    WriteLives();
    WriteCoins();
}

void MainMenu::WriteLives() {
    const auto* data = GameData::Instance();
    if (!data) return;
    m_livesShown = data->Life();
    if (_txtLive) _txtLive->text = ShortCount(m_livesShown);
}

void MainMenu::ShowSubLife() {
    if (!_subLife) return;
    _subLife->SetActive(true);
    const auto* animator = _subLife->GetComponent<Animator>();
    const float shown = animator ? animator->CurrentStateLength() : kSubLifeSeconds;
    _subLife->transform().SetLocalScale({0, 0, 0});
    DOScale(_subLife->transform(), 1.0f, 0.25f).SetEase(Ease::OutBack);
    Ref<GameObject> notice = _subLife;
    // An earlier hide still pending would cut the new notice short.
    CancelInvoke("HideSubLife");
    Invoke("HideSubLife", [notice] {
        if (notice) notice->SetActive(false);
    }, shown);
}

void MainMenu::WriteCoins() {
    if (const auto* data = GameData::Instance(); data && _txtCoin) _txtCoin->text = ShortCount(data->Coin());
}

void MainMenu::ButtonAddCoinClick() {
    // With the bar up, the shop opens as its tab and SelectMe plays the click itself; the early
    // return avoids a second sound.
    if (auto* bar = MapBottomController::Instance.Get(); bar && bar->isActiveAndEnabled()) {
        bar->currentSelectedIndex = MapBottomController::kShopTab;
        bar->SelectMe();
        return;
    }
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
    CanvasManager::Push(GlobalInfo::UIShopPopup);
}

void MainMenu::ButtonAddLiveClick() {
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
    CanvasManager::Push(GlobalInfo::UILivePopup);
}

void MainMenu::ButtonSettingClick() {
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
    CanvasManager::Push(GlobalInfo::UISettingPopup);
}

void MainMenu::ShowCoinAnimation() {
    // Paid once: the level manager asks on every arrival while its flag stands.
    if (auto* lm = LevelManager::Instance.Get()) lm->creditCoin = false;
    RewardPileOfCoin();
}

void MainMenu::ShowCoinAnimationAfterRewardAds() { RewardPileOfCoin(); }

void MainMenu::RewardPileOfCoin() {
    if (!pileOfCoinParent) {
        mapShow();
        return;
    }
    Transform& pile = pileOfCoinParent->transform();
    pileOfCoinParent->SetActive(true);
    // The coin bar's place in the pile's own units: where every coin lands.
    Vec2 landing{};
    if (rectCoinBar) landing = pile.InverseTransformPoint(rectCoinBar->position()).xy();
    // Coins without a recorded resting pose are left out, so none fly before Start has filled the
    // lists.
    for (std::size_t k = 0; k < static_cast<std::size_t>(pile.childCount()) && k < m_initialPos.size(); ++k) {
        auto* coin = AsRect(pile.GetChild(static_cast<int>(k)));
        if (!coin) continue;
        coin->anchoredPosition = m_initialPos[k];
        coin->SetLocalEulerAngles(m_initialRotation[k]);
        coin->SetLocalScale({0, 0, 0});
        // Coins start 0.1 s apart on one timetable: grow until d + 0.3, fly from d + 0.5 to d +
        // 1.3, shrink from d + 1.2 to d + 1.5. The credit hangs on the end of the turn at d + 1.0,
        // so coin 3, with d = 0.3, pays at 1.3 s.
        const float d = 0.1f * static_cast<float>(k);
        Ref<MainMenu> self(this);
        DOScale(*coin, 1.0f, 0.3f).SetDelay(d).SetEase(Ease::OutBack);
        DOAnchorPos(*coin, landing, 0.8f).SetDelay(d + 0.5f).SetEase(Ease::OutBack);
        DOLocalRotate(*coin, {0, 0, 0}, 0.5f).SetDelay(d + 0.5f).SetEase(Ease::Flash).OnComplete([self] {
            if (self) self->CoinCreditOnComplete();
        });
        DOScale(*coin, 0.0f, 0.3f).SetDelay(d + 1.2f).SetEase(Ease::OutBack);
    }
    mapShow();
}

// Runs once per coin that flew, so the total depends on the pile's children: with 20 stored and
// ten coins, ten calls add 200.
void MainMenu::CoinCreditOnComplete() {
    if (auto* data = GameData::Instance())
        data->AddCoin(PlayerPrefs::GetInt(stored_keys::kRewardCoinsGiven));
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->coinCredit);
}

void MainMenu::mapShow() { StartCoroutine(MapShowAfterDelay(Ref<MainMenu>(this))); }

Coroutine MainMenu::MapShowAfterDelay(Ref<MainMenu> self) {
    // Real seconds, so a changed time scale does not stretch the wait. The menu may be gone when
    // it ends, hence the test of self before its members are used.
    co_await WaitForSecondsRealtime(kMapShowDelay);
    if (!self) co_return;
    if (self->pileOfCoinParent) self->pileOfCoinParent->SetActive(false);
    if (auto* lm = LevelManager::Instance.Get()) lm->EnterMapState_event();
}

void MainMenu::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    m_shownFrame = Time::FrameCount();
}

void MainMenu::HandleSafeChoice() {
    // A back key of the frame that brought the map back belonged to the screen that left.
    if (Time::FrameCount() == m_shownFrame) return;
    // On another tab of the bottom bar it goes back to the map first.
    if (MapBottomController* bar = MapBottomController::Instance.Get();
        bar && bar->currentSelectedIndex != MapBottomController::kMapTab &&
        static_cast<int>(bar->allButtons.size()) > MapBottomController::kMapTab) {
        // Going through the button's own click keeps index, highlight and screens in step; if the
        // entry is empty, the quit popup below opens instead.
        if (auto* map = bar->allButtons[static_cast<std::size_t>(MapBottomController::kMapTab)].Get()) {
            map->ButtonClick();
            return;
        }
    }
    CanvasManager::Push(GlobalInfo::UIGlobalGameQuitPopup);
}

}  // namespace tt
