// The house ads as a player meets them in the game scene: the promotion card, its countdown, the
// banner strip.
#include "content/ad_card.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "content/game_scene.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"
#include "services/ad_manager.hpp"
#include "services/local_ad_provider.hpp"
#include "support/active_settings.hpp"

namespace tt {
namespace {

using test::ActiveSettings;

// Builds the game scene with house ads of fixed timing, then drives the ad manager on simulated
// time and checks what the player sees and what the reward callback receives. The configuration
// here feeds the fixture, which builds the scene and steps past the first load. Tests show an ad,
// step the clock, press the card's close button and read the collected answers. Loads take half a
// second, the close button appears after 3 seconds and the reward falls due after 8, so every step
// length below is chosen around those numbers.
GameServices HouseAds(float failureRate) {
    GameServices services;
    services.ads.interstitialAdUnitId = "00000000000000a1";
    services.ads.rewardedAdUnitId = "00000000000000b2";
    services.ads.bannerAdUnitId = "00000000000000c3";
    services.ads.local = {.loadDelay = 0.5f, .failureRate = failureRate, .closeAfter = 3, .rewardSeconds = 8};
    return services;
}

class HouseAdsTest : public ::testing::Test {
protected:
    // One second outlasts the 0.5 s load delay, so each test starts with its first loads already
    // settled, as ready ads or as failures.
    explicit HouseAdsTest(float failureRate = 0) : scene(BuildGameScene(world, nullptr, HouseAds(failureRate))) {
        backend.StepSeconds(1);
    }
    // An object that exists but is inactive in the hierarchy counts as absent, so a null result
    // means "not on screen".
    GameObject* Find(const char* path) const {
        Transform* found = CanvasManager::UIRectTrans()->Find(path);
        return found && found->gameObject().activeInHierarchy() ? &found->gameObject() : nullptr;
    }
    // A failed assertion returns from this helper only; the calling test carries on with its later
    // checks.
    void PressClose() const {
        GameObject* close = Find("AlwaysOnTop/AdCard/Panel/Close");
        ASSERT_TRUE(close) << "the close button is on screen";
        close->GetComponent<Button>()->onClick.Invoke();
    }
    std::string Countdown() const {
        GameObject* text = Find("AlwaysOnTop/AdCard/Panel/Reward/Countdown");
        return text ? text->GetComponent<Text>()->text : "";
    }

    // Members are built in this order: the backend and the scene both take the world, so it must
    // come before them and outlive them.
    ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene;
    std::vector<bool> answers;
};

TEST_F(HouseAdsTest, ARewardedCardClosedBeforeItsCountdownEndsPaysNothing) {
    AdManager& ads = *AdManager::instance;
    ASSERT_TRUE(ads.IsRewardedReady());
    ads.ShowRewarded(RewardType::coin, [this](bool rewarded) { answers.push_back(rewarded); });
    ASSERT_TRUE(Find("AlwaysOnTop/AdCard"));
    EXPECT_FALSE(Find("AlwaysOnTop/AdCard/Panel/Close")) << "no way out for the first seconds";
    backend.StepSeconds(3.1);
    // 8 - 3.1 leaves 4.9 s, which the card shows rounded up to 5.
    EXPECT_EQ(Countdown(), "Reward in 5 s");
    PressClose();
    EXPECT_FALSE(Find("AlwaysOnTop/AdCard"));
    EXPECT_EQ(answers, std::vector<bool>{false});
    backend.StepSeconds(10);
    EXPECT_EQ(answers.size(), 1u) << "the closed card's countdown does not run on";
    EXPECT_TRUE(ads.IsRewardedReady()) << "the next one was loaded";
}

TEST_F(HouseAdsTest, ARewardedCardWatchedToTheEndPaysThenCloses) {
    AdManager::instance->ShowRewarded(RewardType::coin2, [this](bool rewarded) { answers.push_back(rewarded); });
    backend.StepSeconds(7.9);
    EXPECT_TRUE(answers.empty());
    // 7.9 + 0.2 = 8.1 s, just past the 8 s the reward needs.
    backend.StepSeconds(0.2);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Countdown(), "Reward earned!");
    PressClose();
    // Still a single entry: closing after the payout must not answer a second time.
    EXPECT_EQ(answers, std::vector<bool>{true});
}

TEST_F(HouseAdsTest, AnInterstitialCardClosesAfterAFewSecondsAndTheBannerSitsAtTheBottom) {
    AdManager& ads = *AdManager::instance;
    EXPECT_TRUE(ads.BannerPresent());
    ASSERT_TRUE(Find("AlwaysOnTop/AdBanner"));
    ASSERT_TRUE(ads.isInterstitialReady());
    ads.ShowInterstitial();
    EXPECT_FALSE(Find("AlwaysOnTop/AdCard/Panel/Reward")) << "no countdown on an interstitial";
    backend.StepSeconds(3.1);
    PressClose();
    EXPECT_FALSE(Find("AlwaysOnTop/AdCard"));
    EXPECT_EQ(PlayerPrefs::GetInt("interShow"), 1);
}

class FailingHouseAds : public HouseAdsTest {
protected:
    // A failure rate of 1 makes every load fail.
    FailingHouseAds() : HouseAdsTest(1) {}
};

TEST_F(FailingHouseAds, LoadsFailAsConfiguredAndNothingIsShown) {
    AdManager& ads = *AdManager::instance;
    EXPECT_FALSE(ads.isInterstitialReady());
    EXPECT_EQ(ads.interstitialRetryAttempt, 1);
    EXPECT_FALSE(ads.BannerPresent());
    EXPECT_FALSE(Find("AlwaysOnTop/AdBanner"));
    ads.ShowRewarded(RewardType::coin, [this](bool rewarded) { answers.push_back(rewarded); });
    // No time is stepped here, so the refusal has to arrive within the call itself.
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_FALSE(Find("AlwaysOnTop/AdCard"));
}

}  // namespace
}  // namespace tt
