// The economy's screens in the game scene: the refill popup, the coin shops with their videos and
// the lucky-spin wheel.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <utility>

#include "content/game_scene.hpp"
#include "content/screens/spin_screen.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "common/stored_keys.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/random.hpp"
#include "platform/settings_store.hpp"
#include "platform/transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/world.hpp"
#include "progression/lives/countdown_manager.hpp"
#include "platform/animation/animation_event_receiver.hpp"
#include "platform/animation/animator.hpp"
#include "platform/ui/image.hpp"
#include "progression/shop/gold_shop_popup.hpp"
#include "progression/lives/heart_broke.hpp"
#include "content/screens/lives_screens.hpp"
#include "progression/lives/live_popup.hpp"
#include "progression/lives/sub_life_popup.hpp"
#include "progression/lives/live_view.hpp"
#include "progression/shop/rewarded_video.hpp"
#include "progression/shop/shop_popup.hpp"
#include "progression/spin/spin_popup.hpp"
#include "support/active_settings.hpp"
#include "support/fake_video.hpp"

namespace tt {
namespace {

using test::FakeVideo;
using test::ActiveSettings;

// These tests press the buttons of the economy popups in a headless game scene and read back the
// saved coins, lives and spins beside the texts on screen. A test writes the player's record,
// opens a screen by its path, presses, and steps the backend where a repaint or a timer is due.
// Record, timers and canvas are reached through singletons, so the fixture builds a new scene for
// each test. The two SpinDraw tests need no scene: they check the wheel's weighted draw by itself.
class EconomyScreens : public ::testing::Test {
protected:
    // Pushes the screen and steps one frame, which carries it past the opening frame in which
    // popups ignore presses, so the caller may press at once. T has to be the type of the menu
    // behind the path, or a base of it as TopBarLives uses.
    template <class T>
    T& Open(std::string_view path) {
        BaseUIMenu* menu = CanvasManager::Push(path);
        EXPECT_TRUE(menu) << path;
        backend.Step();
        return *dynamic_cast<T*>(menu);
    }
    // The path is relative to the screen's own transform. A missing child is reported with its
    // path and read as an empty text, so the test goes on to its other checks.
    static std::string TextAt(const Component& screen, const char* path) {
        Transform* at = screen.transform().Find(path);
        EXPECT_TRUE(at) << path;
        return at ? at->gameObject().GetComponent<Text>()->text : "";
    }
    // Goes in through the button's pointer handler, as a real press does. The ASSERT leaves this
    // helper only, not the test that called it.
    static void Press(Ref<Button>& button) {
        ASSERT_TRUE(button);
        button->OnPointerClick();
    }
    // The lives on the map's top bar (the map is opened if it is not on screen).
    LiveView& TopBarLives() {
        BaseUIMenu* map = CanvasManager::IsSpecificUIShown(GlobalInfo::UIMenuMain);
        if (!map) map = &Open<BaseUIMenu>(GlobalInfo::UIMenuMain);
        return *map->transform().Find("Safe/TopBar/Lives")->gameObject().GetComponent<LiveView>();
    }
    // Until this is called the scene has no video from the fixture, which lets a test look at a
    // shop without one first. A call adds a new object, so a test calls it once and keeps the
    // reference.
    FakeVideo& Video() { return world.CreateObject("Ads").AddComponent<FakeVideo>(); }

    // The order of these members matters. The world must exist before the backend and the scene
    // that take it, and the scene is built before data and lifeTimer are read off their
    // singletons.
    ActiveSettings settings;
    World world;
    HeadlessBackend backend{world};
    GameScene scene{BuildGameScene(world)};
    GameData& data = *GameData::Instance();
    LocalCountDown& lifeTimer = *CountdownManager::Instance->LiveCountdown;
};

TEST_F(EconomyScreens, RefillBuysFiveLivesOrOpensTheShopWhenCoinsAreShort) {
    data.SetLife(3);
    // One coin under the price of 250, the nearest amount that must still be refused.
    data.SetCoin(249);
    auto& popup = Open<LivePopup>(GlobalInfo::UILivePopup);
    EXPECT_TRUE(popup._notFullPanel->activeSelf());
    EXPECT_EQ(popup._txtCoinValue->text, "250");
    // Three lives are short of the full five, so the clock to the next life is running; the frame
    // stepped by Open has already brought it to 29:59.
    EXPECT_EQ(popup._txtTime->text, "29:59");
    // With too few coins the press swaps the popup for the shop and leaves coins and lives as they
    // were.
    Press(popup._buttonBuy);
    EXPECT_EQ(data.Coin(), 249);
    EXPECT_EQ(data.Life(), 3);
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UILivePopup));
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIShopPopup));
    // The shop is put away so that the second half starts without it on screen.
    CanvasManager::Pop(GlobalInfo::UIShopPopup);

    data.SetCoin(300);
    auto& again = Open<LivePopup>(GlobalInfo::UILivePopup);
    // The price buys a refill up to five lives, not five more: 3 becomes 5, and 300 - 250 leaves
    // 50 coins.
    Press(again._buttonBuy);
    EXPECT_EQ(data.Life(), 5);
    EXPECT_EQ(data.Coin(), 50);
    EXPECT_FALSE(lifeTimer.IsTicking);
    // No frame is stepped between the press and these checks, so the popup has to repaint itself
    // within the press.
    EXPECT_EQ(again._txtTime->text, "Full");
    EXPECT_TRUE(again._fullPanel->activeSelf());
    EXPECT_FALSE(again._notFullPanel->activeSelf());
    EXPECT_EQ(again._txtLive2->text, "5");
    EXPECT_EQ(TextAt(TopBarLives(), "Time"), "Full");
}

// The guard every popup shares: the presses of the frame a popup opens were meant for what was on
// screen before it.
TEST_F(EconomyScreens, APopupTakesNoPressInTheFrameItOpens) {
    data.SetLife(3);
    data.SetCoin(300);
    // Pushed directly, not through Open, whose step would already be past the frame under test.
    auto& lives = *dynamic_cast<LivePopup*>(CanvasManager::Push(GlobalInfo::UILivePopup));
    Press(lives._buttonBuy);
    EXPECT_EQ(data.Coin(), 300) << "a refill pressed as the popup opened";
    backend.Step();
    // The same press one frame later goes through: 300 - 250 = 50.
    Press(lives._buttonBuy);
    EXPECT_EQ(data.Coin(), 50);
    EXPECT_EQ(data.Life(), 5);
    Press(lives._buttonClose2);
    ASSERT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UILivePopup));

    // The close buttons are members of different classes, so a row carries a small function that
    // finds its own. It returns the Ref by reference because Press takes one, and the reference
    // cast throws if a path opens another type of menu.
    const struct {
        std::string_view path;
        Ref<Button>& (*close)(BaseUIMenu&);
    } popups[] = {
        {GlobalInfo::UIShopPopup, [](BaseUIMenu& m) -> Ref<Button>& { return dynamic_cast<ShopPopup&>(m).ButtonClose; }},
        {GlobalInfo::UIGoldShopPopup, [](BaseUIMenu& m) -> Ref<Button>& { return dynamic_cast<GoldShopPopup&>(m).ButtonClose; }},
        {GlobalInfo::UISpinPopup, [](BaseUIMenu& m) -> Ref<Button>& { return dynamic_cast<SpinPopup&>(m).ButtonClose; }},
        {GlobalInfo::UILivePopup, [](BaseUIMenu& m) -> Ref<Button>& { return dynamic_cast<LivePopup&>(m)._buttonClose2; }},
    };
    // A popup is first opened and closed normally, which proves that the button works. Then it is
    // opened again and pressed with no step between, so the guard must hold on a later opening
    // too, not just on the first. One step later the same press closes it.
    for (const auto& popup : popups) {
        BaseUIMenu* menu = CanvasManager::Push(popup.path);
        ASSERT_TRUE(menu) << popup.path;
        backend.Step();
        Press(popup.close(*menu));
        ASSERT_FALSE(CanvasManager::IsSpecificUIShown(popup.path)) << popup.path;
        menu = CanvasManager::Push(popup.path);
        Press(popup.close(*menu));
        EXPECT_TRUE(CanvasManager::IsSpecificUIShown(popup.path)) << popup.path << ": closed by a press as it opened";
        backend.Step();
        Press(popup.close(*menu));
        EXPECT_FALSE(CanvasManager::IsSpecificUIShown(popup.path)) << popup.path;
    }
}

TEST_F(EconomyScreens, TheTopBarTicksTheTimeToTheNextLife) {
    // One life short of five is enough to keep the countdown running.
    data.SetLife(4);
    const LiveView& bar = TopBarLives();
    backend.Step();
    EXPECT_EQ(TextAt(bar, "Count"), "4");
    EXPECT_EQ(TextAt(bar, "Time"), "29:59");
    // Two seconds of stepped time take the text from 29:59 to 29:57.
    backend.StepSeconds(2);
    EXPECT_EQ(TextAt(bar, "Time"), "29:57");
}

// A player who has won nothing yet (fresh record) is not offered a video worth "+0": the button
// is gone and the card says so.
TEST_F(EconomyScreens, AFreshPlayersShopOffersNoVideoWorthNothing) {
    auto& shop = Open<ShopPopup>(GlobalInfo::UIInGameShopPopup);
    // With a video at hand, the empty pile is the one reason left for hiding the button.
    Video();
    backend.Step();
    EXPECT_FALSE(shop.freeCoins->button->gameObject().activeInHierarchy());
    EXPECT_EQ(shop.freeCoins->note->text, "None yet: win a level first");
    // The stored number counts tens of coins: 6 makes a pile of 60. The open shop picks up the
    // change on its next frame, without being opened again.
    PlayerPrefs::SetInt(stored_keys::kRewardCoinsGiven, 6);
    backend.Step();
    EXPECT_TRUE(shop.freeCoins->button->gameObject().activeInHierarchy()) << "a won level fills the pile";
    EXPECT_EQ(shop.freeCoins->amountText->text, "+60");
}

TEST_F(EconomyScreens, TheShopVideoPaysOnePileAndOnlyWhenEarned) {
    PlayerPrefs::SetInt(stored_keys::kRewardCoinsGiven, 6);
    data.SetCoin(10);
    auto& shop = Open<ShopPopup>(GlobalInfo::UIShopPopup);
    // The pile is worth 60 here, so the missing video is what holds the button back. It is checked
    // as not interactable, where the fresh player's button above is checked as hidden.
    EXPECT_FALSE(shop.freeCoins->button->IsInteractable()) << "no video loaded: unavailable";
    EXPECT_EQ(shop.freeCoins->note->text, "No video right now");

    FakeVideo& video = Video();
    backend.Step();
    EXPECT_TRUE(shop.freeCoins->button->IsInteractable());
    EXPECT_EQ(shop.freeCoins->amountText->text, "+60");
    // The fake plays a video that is closed before its reward is earned; the shop must add coins
    // on an earned reward, not on a showing. The button can be pressed again straight away.
    video.pays = false;
    Press(shop.freeCoins->button);
    EXPECT_EQ(data.Coin(), 10) << "closed early: nothing";
    video.pays = true;
    Press(shop.freeCoins->button);
    // 10 coins and a pile of 60 make 70, and the record holds them as soon as the press returns.
    EXPECT_EQ(data.Coin(), 70);
    EXPECT_EQ(video.lastKind, RewardType::coin2);
    EXPECT_EQ(TextAt(shop, "Panel/Coins/Value"), "10") << "the balance counts up";
    // The text lags behind the record on purpose of the count-up: after 0.3 seconds it must lie
    // strictly between 10 and 70, and after 0.7 it has arrived.
    backend.StepSeconds(0.3);
    const int midway = std::stoi(TextAt(shop, "Panel/Coins/Value"));
    EXPECT_GT(midway, 10);
    EXPECT_LT(midway, 70);
    backend.StepSeconds(0.4);
    EXPECT_EQ(TextAt(shop, "Panel/Coins/Value"), "70");

    // Without the key the pile is worth nothing, so a ready video alone does not bring the offer
    // back.
    PlayerPrefs::DeleteKey(stored_keys::kRewardCoinsGiven);
    backend.Step();
    EXPECT_FALSE(shop.freeCoins->button->IsInteractable()) << "a pile worth nothing is not offered";
}

TEST_F(EconomyScreens, TheLevelShopVideoPaysAndClosesTheShop) {
    PlayerPrefs::SetInt(stored_keys::kRewardCoinsGiven, 2);
    FakeVideo& video = Video();
    // The same popup class stands behind another path. Opened by this one it asks for reward coin3
    // where the map's shop asks for coin2, and it closes itself once paid.
    auto& shop = Open<ShopPopup>(GlobalInfo::UIInGameShopPopup);
    Press(shop.freeCoins->button);
    EXPECT_EQ(video.lastKind, RewardType::coin3);
    // A stored 2 is worth 20 coins, on top of a fresh record's 0.
    EXPECT_EQ(data.Coin(), 20);
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIInGameShopPopup));
}

TEST_F(EconomyScreens, FreeSpinsComeFromEveryTwentiethLevelAndFromStars) {
    // Levels 20, 40 and so on count once the played level is beyond them, and 90 stars buy a spin.
    // From 0 to 41 passes 20 and 40, so two spins; 185 stars are 2 x 90 with 5 left over; 89 stars
    // buy none and stay banked.
    const struct {
        const char* name;
        int oldLevel, maxLevel, stars;
        int spins, oldLevelAfter, starsAfter;
    } cases[] = {
        {"levels 20 and 40 passed", 0, 41, 0, 2, 41, 0},
        {"level 20 counts once the count gets past it", 20, 21, 0, 1, 21, 0},
        {"185 stars: two spins, five banked", 5, 5, 185, 2, 5, 5},
        {"nothing new", 41, 41, 89, 0, 41, 89},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The record lives on from case to case, so a case sets every input it depends on.
        data.SetNumFreeSpin(0);
        data.SetOldLevel(c.oldLevel);
        data.SetMaxLevelPlayed(c.maxLevel);
        data.SetCountStars(c.stars);
        auto& wheel = Open<SpinPopup>(GlobalInfo::UISpinPopup);
        EXPECT_EQ(data.NumFreeSpin(), c.spins);
        // Opening the wheel credits the spins and moves the old level up to the played one, so the
        // same levels are not credited again at the next opening.
        EXPECT_EQ(data.OldLevel(), c.oldLevelAfter);
        EXPECT_EQ(data.CountStars(), c.starsAfter);
        EXPECT_EQ(wheel._buttonSpin->IsInteractable(), c.spins > 0);
        EXPECT_EQ(data.IsFirstUseSpin(), 1);
        // The spins are counted as the wheel opens, so it has to be closed before the next case
        // can open it.
        wheel.OnButtonBackClick();
        backend.Step();
    }
}

TEST_F(EconomyScreens, ASpinTurnsTheWheelOntoTheDrawnSlotAndItsCoinsAreClaimed) {
    data.SetNumFreeSpin(1);
    data.SetCoin(0);
    auto& wheel = Open<SpinPopup>(GlobalInfo::UISpinPopup);
    // A seed whose first draw is a coin slot off the wheel's vertical, where a turn the wrong way
    // would show.
    for (std::uint32_t seed = 1;; ++seed) {
        // Each seed is tried by making its first draw here. Slots 0 and 4 are passed over because
        // they stand at 0 and 180 degrees, where both directions of turn end in the same place;
        // slot 1 would end at 45 or at 315.
        Random::InitState(seed);
        const int slot = wheel._spinConfig.Draw();
        if (wheel._spinConfig.Items[static_cast<std::size_t>(slot)].Type == SpinItemType::Coin && slot % 4 != 0) {
            // The trial used up the draw, so the seed is set again and the press repeats it.
            Random::InitState(seed);
            break;
        }
    }
    Press(wheel._buttonSpin);
    EXPECT_TRUE(wheel.IsRunning);
    // The free spin is spent when the wheel starts, not when the prize is claimed.
    EXPECT_EQ(data.NumFreeSpin(), 0);
    EXPECT_FALSE(wheel._buttonSpin->IsInteractable());
    backend.StepSeconds(0.4);
    // 0.4 seconds at 900 degrees a second is 360 degrees, well inside the bounds.
    const float early = wheel.WheelAngle();
    EXPECT_GT(early, 300);
    EXPECT_LT(early, 400) << "two linear turns at 900 degrees a second";
    wheel.OnButtonBackClick();
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UISpinPopup)) << "no closing while it turns";

    backend.StepSeconds(6);
    EXPECT_FALSE(wheel.IsRunning);
    // Ten full turns are 3600 degrees, and a slot adds 45 for its number: slot 3 stops at 3735.
    // The angle is the running total, not brought back under 360.
    const float target = static_cast<float>(wheel.rewardId) * 45 + 3600;
    EXPECT_NEAR(wheel.WheelAngle(), target, 1e-3);
    // On screen: the drawn slot's prize stands straight above the wheel's centre, under the pointer.
    const Vec3 centre = wheel._objRotate->position();
    // The angle alone would not show a wheel turned the wrong way, so the prize's position is
    // checked as well.
    const Vec3 prizeAt = wheel._objRotate->Find("Slot" + std::to_string(wheel.rewardId))->position();
    EXPECT_NEAR(prizeAt.x, centre.x, 1e-2);
    EXPECT_GT(prizeAt.y, centre.y) << "slot " << wheel.rewardId;
    EXPECT_TRUE(wheel._objRewardPanel->activeSelf());
    // A new spin is put in the record while the card is up, so that a lack of spins cannot be what
    // keeps the button off.
    data.SetNumFreeSpin(1);
    backend.Step();
    EXPECT_FALSE(wheel._buttonSpin->IsInteractable()) << "the prize is claimed before the next spin";
    const int prize = wheel._spinConfig.Items[static_cast<std::size_t>(wheel.rewardId)].RewardValue;
    // Two presses with no step between them: the first must settle the claim within the press, or
    // the second would pay the prize again.
    Press(wheel._buttonClaim);
    Press(wheel._buttonClaim);
    EXPECT_EQ(data.Coin(), prize) << "a prize claimed twice in one frame pays once";
    EXPECT_FALSE(wheel._objRewardPanel->activeSelf());
    backend.Step();
    EXPECT_TRUE(wheel._buttonSpin->IsInteractable());
}

// The slot that wins nothing says so on the result card, and its button only closes the card.
TEST_F(EconomyScreens, ASpinOntoTheEmptySlotSaysOops) {
    data.SetNumFreeSpin(1);
    data.SetCoin(0);
    auto& wheel = Open<SpinPopup>(GlobalInfo::UISpinPopup);
    // The same search as in the coin test, here for the slot of type Live, which this wheel treats
    // as the one without a prize.
    for (std::uint32_t seed = 1;; ++seed) {
        Random::InitState(seed);
        if (wheel._spinConfig.Items[static_cast<std::size_t>(wheel._spinConfig.Draw())].Type == SpinItemType::Live) {
            Random::InitState(seed);
            break;
        }
    }
    Press(wheel._buttonSpin);
    // Six seconds cover the whole turn, so the result card is up when they are over.
    backend.StepSeconds(6);
    ASSERT_FALSE(wheel.IsRunning);
    EXPECT_TRUE(wheel._objRewardPanel->activeSelf()) << "the result is shown, not silence";
    EXPECT_EQ(wheel._txtRewardTitle->text, "Oops! No prize");
    EXPECT_EQ(wheel._txtClaim->text, "OK");
    EXPECT_EQ(wheel._txtRewardValue->text, "");
    Press(wheel._buttonClaim);
    EXPECT_EQ(data.Coin(), 0);
    EXPECT_FALSE(wheel._objRewardPanel->activeSelf());
}

TEST_F(EconomyScreens, TheVideoSpinIsSpentAndItsCountdownShown) {
    FakeVideo& video = Video();
    auto& wheel = Open<SpinPopup>(GlobalInfo::UISpinPopup);
    EXPECT_TRUE(wheel._buttonAdsSpin->IsInteractable());
    // The fake video pays within the press, so the wheel is already turning before a frame is
    // stepped.
    Press(wheel._buttonAdsSpin);
    EXPECT_EQ(video.shown, 1);
    EXPECT_TRUE(wheel.IsRunning);
    EXPECT_EQ(data.NumOfAdsSpin(), 0);
    backend.Step();
    // The wait for the next video spin is six hours, and the one step has taken it just below.
    EXPECT_EQ(wheel._txtAdsSpin->text, "Video spin in 5:59:59");
    EXPECT_FALSE(wheel._buttonAdsSpin->IsInteractable());
}

// The draw's table: a seeded run of 10 000 spins lands on each slot as often as its weight says.
TEST(SpinDraw, EachSlotsShareFollowsItsWeight) {
    const SpinConfig wheel = LuckySpinSlots();
    // A fixed seed gives the same run each time, so the test cannot fail by chance on one run and
    // pass on the next.
    Random::InitState(20261224);
    constexpr int kSpins = 10000;
    // A slot that was not hit has no entry, and reading it below gives 0, which is right for a
    // slot of weight 0.
    std::map<int, int> landed;
    for (int i = 0; i < kSpins; ++i) ++landed[wheel.Draw()];
    // Held as a double so that the shares below are not cut down by integer division.
    const double total = wheel.TotalWeight();
    for (int slot = 0; slot < static_cast<int>(wheel.Items.size()); ++slot) {
        const double expected = wheel.Items[static_cast<std::size_t>(slot)].RandomValue / total;
        const double share = landed[slot] / static_cast<double>(kSpins);
        std::printf("slot %d  weight %3d  expected %6.2f %%  drawn %6.2f %%\n", slot,
                    wheel.Items[static_cast<std::size_t>(slot)].RandomValue, expected * 100, share * 100);
        // The tolerance is 100 spins in 10 000. The standard deviation of a share over that many
        // draws is 0.005 at its largest, half of the tolerance.
        EXPECT_NEAR(share, expected, 0.01) << "slot " << slot;
    }
}

TEST(SpinDraw, EachSlotOwnsARunOfNumbersAsLongAsItsWeight) {
    // Weights 5, 0 and 15 add up to 20: numbers 0 to 4 belong to slot 0 and 5 to 19 to slot 2.
    // Slot 1 has an empty run and must not be picked, not even at the border number 5.
    const SpinConfig wheel{{{5, 0}, {0, 0}, {15, 0}}};
    for (int r = 0; r < 20; ++r) EXPECT_EQ(wheel.PickSlot(r), r < 5 ? 0 : 2) << r;
    // 20 is the first number outside the table, which counts from 0 to 19.
    EXPECT_EQ(wheel.PickSlot(20), 2) << "past the end: the last slot";
}

}  // namespace
}  // namespace tt

namespace tt {
namespace {

TEST_F(EconomyScreens, TheSmallShopRunsItsActionOnceWhenItCloses) {
    int closed = 0;
    auto& shop = Open<GoldShopPopup>(GlobalInfo::UIGoldShopPopup);
    // The action is handed to a popup that is already open, and it runs when that popup closes.
    shop.ShowShop([&closed] { ++closed; });
    Press(shop.ButtonClose);
    EXPECT_EQ(closed, 1);
    // Opened this time without an action; had the first one been kept, the count would go to 2.
    auto& again = Open<GoldShopPopup>(GlobalInfo::UIGoldShopPopup);
    Press(again.ButtonClose);
    EXPECT_EQ(closed, 1) << "forgotten once run";
}

TEST_F(EconomyScreens, TheBrokenHeartQuitsTheLevelAndIsMadeWholeAgain) {
    GameObject& heart = world.CreateObject("Heart", nullptr, true);
    auto& image = heart.AddComponent<Image>();
    auto& animator = heart.AddComponent<Animator>();
    auto& broke = heart.AddComponent<heartBroke>();
    broke.heartStart = MakeEmojiSprite("Heart", "❤️");
    // The image starts on the broken sprite while heartStart holds the whole one, so the last
    // check can pass only if the sprite was put back.
    image.sprite = MakeEmojiSprite("Broken", "💔");
    int quits = 0;
    broke.quitAction = [&quits] { ++quits; };
    // The animation event is raised by name, with no clip played. A true answer means that
    // something on the heart took it.
    EXPECT_TRUE(AnimationEventReceiver::Of(heart).Call("Quit"));
    EXPECT_EQ(quits, 1);
    EXPECT_FALSE(animator.enabled());
    EXPECT_EQ(image.sprite, broke.heartStart);
}

}  // namespace
}  // namespace tt

namespace tt {
namespace {

TEST_F(EconomyScreens, TheLivesNoticeShowsTheTimeAndClosesAfterTwoAndAHalfSeconds) {
    data.SetLife(2);
    auto& notice = Open<SubLifePopup>(kSubLifePopupPath);
    EXPECT_EQ(notice._txtLive->text, "2");
    EXPECT_EQ(notice._txtTime->text, "29:59");
    // The two waits bracket the closing time: still up after 2.3 seconds, gone after 2.6.
    backend.StepSeconds(2.3);
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(kSubLifePopupPath));
    backend.StepSeconds(0.3);
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(kSubLifePopupPath));
}

}  // namespace
}  // namespace tt
