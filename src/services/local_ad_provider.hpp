#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/object.hpp"
#include "platform/random.hpp"
#include "platform/services/ad_mediation.hpp"
#include "services/ad_settings.hpp"

namespace tt {

class Component;

// One full-screen card of the house provider.
struct AdCardSpec {
    AdFormat format = AdFormat::Interstitial;
    // Seconds before the card can be closed.
    float closeAfter = 3;
    // Rewarded cards: the countdown that must run out for the reward.
    float rewardSeconds = 0;
    // Which of the game's own features the card promotes; the view picks by this number.
    int creative = 0;
};

// What the house provider puts on screen; the game draws it.
class ILocalAdView {
public:
    virtual ~ILocalAdView() = default;
    // Shows a card until the player closes it. A rewarded card calls `rewardEarned` once, when its
    // countdown reaches zero; `closed` runs when it is closed, earned or not.
    virtual void ShowCard(const AdCardSpec& spec, std::function<void()> rewardEarned, std::function<void()> closed) = 0;
    virtual void SetBannerVisible(bool visible, int creative) = 0;
};

// The ad-mediation service of a desktop build: house promotions of the game's own features. A
// load "finishes" after the configured delay and fails or finds no fill as configured; the cards
// and the banner strip are drawn by the game through an ILocalAdView. Its notifications come on
// the frame loop, as delayed calls of `host`: when the host goes, pending loads end unreported.
class LocalAdProvider : public IAdMediation {
public:
    static constexpr std::string_view kNetworkName = "Tiletrail House";
    static constexpr int kErrorNoNetwork = -1009;
    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNotReady = -24;

    LocalAdProvider(Component& host, LocalAdBehaviour behaviour, std::unique_ptr<ILocalAdView> view);

    // Tests and scripts change the behaviour while the game runs (make loads fail, then succeed).
    void SetBehaviour(const LocalAdBehaviour& behaviour) { m_behaviour = behaviour; }
    const LocalAdBehaviour& behaviour() const { return m_behaviour; }

    void SetListener(IAdMediationListener* listener) override { m_listener = listener; }
    void SetPrivacy(const AdPrivacy& privacy) override { m_privacy = privacy; }
    void Initialize(std::string_view applicationKey) override;

    void LoadInterstitial(std::string_view adUnitId) override { Load(m_interstitial, adUnitId); }
    bool IsInterstitialReady(std::string_view adUnitId) const override { return IsReady(m_interstitial, adUnitId); }
    void ShowInterstitial(std::string_view adUnitId) override { Show(m_interstitial, adUnitId); }

    void LoadRewarded(std::string_view adUnitId) override { Load(m_rewarded, adUnitId); }
    bool IsRewardedReady(std::string_view adUnitId) const override { return IsReady(m_rewarded, adUnitId); }
    void ShowRewarded(std::string_view adUnitId) override { Show(m_rewarded, adUnitId); }

    void CreateBanner(std::string_view adUnitId, const BannerOptions& options) override;
    void SetBannerBackgroundColor(std::string_view adUnitId, Color color) override;
    void StartBannerAutoRefresh(std::string_view adUnitId) override;
    void StopBannerAutoRefresh(std::string_view adUnitId) override;
    void ShowBanner(std::string_view adUnitId) override;
    void HideBanner(std::string_view adUnitId) override;
    void DestroyBanner(std::string_view adUnitId) override;

private:
    enum class State { Empty, Loading, Ready, Showing };
    struct Slot {
        AdFormat format;
        std::string unit;
        State state = State::Empty;
    };
    struct Banner {
        std::string unit;
        bool created = false;
        bool loaded = false;
        bool loading = false;
        bool shown = false;
        bool refreshing = false;
        Color background = Color::White();
    };

    void Load(Slot& slot, std::string_view adUnitId);
    bool IsReady(const Slot& slot, std::string_view adUnitId) const;
    void Show(Slot& slot, std::string_view adUnitId);
    void LoadBanner();
    void RefreshBannerView();
    // Draws whether a load now succeeds; fills `error` when not.
    bool LoadSucceeds(AdError& error);
    AdInfo Info(AdFormat format, const std::string& unit) const;
    // Runs `call` after the load delay, on the host, unless the host is gone.
    void Later(std::function<void()> call);

    Ref<Component> m_host;
    LocalAdBehaviour m_behaviour;
    std::unique_ptr<ILocalAdView> m_view;
    IAdMediationListener* m_listener = nullptr;
    AdPrivacy m_privacy;
    bool m_initialized = false;
    Slot m_interstitial{AdFormat::Interstitial, {}};
    Slot m_rewarded{AdFormat::Rewarded, {}};
    Banner m_banner;
    int m_creative = 0;
    SeededRandom m_random;
    // Lets a delayed call find out that the provider it was made for is gone.
    std::shared_ptr<LocalAdProvider*> m_self;
};

}  // namespace tt
