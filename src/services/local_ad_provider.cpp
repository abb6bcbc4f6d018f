/*
 * Plays the part of an ad network: loads end after a delay, succeed or fail by random draws, and
 * the results go to the listener. A full-screen slot moves from Empty through Loading and Ready to
 * Showing, and back to Empty when its card closes or its load fails; the banner keeps separate
 * flags and can reload on a timer. Initialize has to come first, since loads and banner creation
 * do nothing before it. Delayed calls and view callbacks hold m_self weakly, so they do nothing
 * once the provider is destroyed.
 */
#include "services/local_ad_provider.hpp"

#include <utility>

#include "platform/component.hpp"
#include "platform/log.hpp"

namespace tt {

LocalAdProvider::LocalAdProvider(Component& host, LocalAdBehaviour behaviour, std::unique_ptr<ILocalAdView> view)
    : m_host(&host),
      m_behaviour(behaviour),
      m_view(std::move(view)),
      m_random(Random::Seed()),
      m_self(std::make_shared<LocalAdProvider*>(this)) {}

void LocalAdProvider::Later(std::function<void()> call) {
    if (!m_host) return;
    std::weak_ptr<LocalAdProvider*> alive = m_self;
    m_host->Invoke(
        [alive, call = std::move(call)] {
            // The calls passed in capture a plain this, so they may run only while the provider
            // still exists.
            if (alive.lock()) call();
        },
        m_behaviour.loadDelay);
}

void LocalAdProvider::Initialize(std::string_view applicationKey) {
    // The house provider needs no key; it only says how it was started.
    Log::Info("ads: house provider started", applicationKey.empty() ? " (no application key)" : "",
              m_privacy.userConsent ? "" : " without consent");
    m_initialized = true;
    if (m_listener) m_listener->OnInitialized();
}

bool LocalAdProvider::LoadSucceeds(AdError& error) {
    // Two draws in turn, so fill applies only to loads that got past failureRate. With even draws
    // from 0 to 1, failureRate 0.2 and fill 0.5 give 20% no network, 40% no fill and 40% loaded.
    if (m_random.NextDouble() < m_behaviour.failureRate) {
        error = {kErrorNoNetwork, "no network"};
        return false;
    }
    if (m_random.NextDouble() >= m_behaviour.fill) {
        error = {kErrorNoFill, "no fill"};
        return false;
    }
    return true;
}

AdInfo LocalAdProvider::Info(AdFormat format, const std::string& unit) const {
    return {.adUnitId = unit, .format = format, .networkName = std::string(kNetworkName), .revenue = m_behaviour.revenue};
}

void LocalAdProvider::Load(Slot& slot, std::string_view adUnitId) {
    // A load already under way, or an ad waiting, answers for this request too.
    if (!m_initialized || slot.state != State::Empty) return;
    slot.unit = adUnitId;
    slot.state = State::Loading;
    // Holding slot by reference works because the slots are members of the provider, whose life
    // Later checks first.
    Later([this, &slot] {
        if (slot.state != State::Loading) return;
        AdError error;
        if (LoadSucceeds(error)) {
            // The state changes before the listener hears of it, so the listener can show the ad,
            // or after a failure load again, from inside the callback.
            slot.state = State::Ready;
            if (m_listener) m_listener->OnAdLoaded(Info(slot.format, slot.unit));
        } else {
            slot.state = State::Empty;
            if (m_listener) m_listener->OnAdLoadFailed(slot.format, slot.unit, error);
        }
    });
}

bool LocalAdProvider::IsReady(const Slot& slot, std::string_view adUnitId) const {
    return slot.state == State::Ready && slot.unit == adUnitId;
}

void LocalAdProvider::Show(Slot& slot, std::string_view adUnitId) {
    const AdInfo info = Info(slot.format, std::string(adUnitId));
    // A refused show leaves the slot as it was; an ad ready for another unit stays ready.
    if (!IsReady(slot, adUnitId) || !m_view) {
        if (m_listener) m_listener->OnAdDisplayFailed(info, {kErrorNotReady, "no ad ready"});
        return;
    }
    // Set before ShowCard, so that a closed callback run from inside it is not overwritten.
    slot.state = State::Showing;
    const bool rewarded = slot.format == AdFormat::Rewarded;
    const AdCardSpec spec{.format = slot.format,
                          .closeAfter = m_behaviour.closeAfter,
                          .rewardSeconds = rewarded ? m_behaviour.rewardSeconds : 0,
                          .creative = m_creative++};
    std::weak_ptr<LocalAdProvider*> alive = m_self;
    auto earned = [alive, info] {
        auto self = alive.lock();
        if (self && (*self)->m_listener) (*self)->m_listener->OnRewardReceived(info, {"coins", 1});
    };
    auto closed = [alive, info, &slot] {
        auto self = alive.lock();
        if (!self) return;
        // Empty comes before OnAdHidden so that the listener can load the next ad there; while the
        // card is showing, Load ignores requests for this slot.
        slot.state = State::Empty;
        if ((*self)->m_listener) (*self)->m_listener->OnAdHidden(info);
    };
    // Only rewarded cards get a reward callback; for the others the function is empty and would
    // throw if called.
    m_view->ShowCard(spec, rewarded ? std::function<void()>(earned) : std::function<void()>(), closed);
    if (m_listener) m_listener->OnAdDisplayed(info);
    if (m_listener) m_listener->OnAdRevenuePaid(info);
}

// The banner.

void LocalAdProvider::CreateBanner(std::string_view adUnitId, const BannerOptions& options) {
    if (!m_initialized) return;
    m_banner = {};
    m_banner.unit = adUnitId;
    m_banner.created = true;
    m_banner.background = options.background;
    LoadBanner();
}

void LocalAdProvider::LoadBanner() {
    if (m_banner.loading) return;
    m_banner.loading = true;
    Later([this] {
        if (!m_banner.created || !m_banner.loading) return;
        m_banner.loading = false;
        AdError error;
        const AdInfo info = Info(AdFormat::Banner, m_banner.unit);
        if (LoadSucceeds(error)) {
            m_banner.loaded = true;
            ++m_creative;
            RefreshBannerView();
            if (m_listener) m_listener->OnAdLoaded(info);
            // shown is read after OnAdLoaded, so a listener that shows the banner there gets the
            // revenue report as well.
            if (m_banner.shown && m_listener) m_listener->OnAdRevenuePaid(info);
        } else {
            // A failed reload also takes down a banner that was on screen.
            m_banner.loaded = false;
            RefreshBannerView();
            if (m_listener) m_listener->OnAdLoadFailed(AdFormat::Banner, m_banner.unit, error);
        }
    });
}

void LocalAdProvider::RefreshBannerView() {
    if (m_view) m_view->SetBannerVisible(m_banner.created && m_banner.loaded && m_banner.shown, m_creative);
}

void LocalAdProvider::SetBannerBackgroundColor(std::string_view adUnitId, Color color) {
    if (adUnitId == m_banner.unit) m_banner.background = color;
}

void LocalAdProvider::StartBannerAutoRefresh(std::string_view adUnitId) {
    if (!m_banner.created || adUnitId != m_banner.unit || m_banner.refreshing || !m_host) return;
    m_banner.refreshing = true;
    std::weak_ptr<LocalAdProvider*> alive = m_self;
    // Both times are bannerRefresh, so the first reload comes a full interval after the start;
    // CreateBanner has already begun a load.
    m_host->InvokeRepeating(
        "BannerRefresh",
        [alive] {
            if (auto self = alive.lock()) (*self)->LoadBanner();
        },
        m_behaviour.bannerRefresh, m_behaviour.bannerRefresh);
}

void LocalAdProvider::StopBannerAutoRefresh(std::string_view adUnitId) {
    if (adUnitId != m_banner.unit || !m_banner.refreshing) return;
    m_banner.refreshing = false;
    if (m_host) m_host->CancelInvoke("BannerRefresh");
}

void LocalAdProvider::ShowBanner(std::string_view adUnitId) {
    if (adUnitId != m_banner.unit) return;
    m_banner.shown = true;
    RefreshBannerView();
}

void LocalAdProvider::HideBanner(std::string_view adUnitId) {
    if (adUnitId != m_banner.unit) return;
    m_banner.shown = false;
    RefreshBannerView();
}

void LocalAdProvider::DestroyBanner(std::string_view adUnitId) {
    if (adUnitId != m_banner.unit) return;
    // Must come before the reset, which clears the unit and the refreshing flag that the stop
    // checks; otherwise the timer would go on.
    StopBannerAutoRefresh(adUnitId);
    m_banner = {};
    if (m_view) m_view->SetBannerVisible(false, m_creative);
}

}  // namespace tt
