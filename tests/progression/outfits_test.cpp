// The hero's outfits from a new player's first start: the offers on the map, buying with coins or
// being sent to the shop, the Hero tab's entries in each of their states, the story hero and the
// avatar wearing the choice, and a stored choice that cannot be worn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/skins.hpp"
#include "common/stored_keys.hpp"
#include "content/hero_outfit.hpp"
#include "content/story_art.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "progression/menu/main_menu.hpp"
#include "progression/menu/map_bottom_controller.hpp"
#include "progression/skins/character_object_info.hpp"
#include "progression/skins/character_selection.hpp"
#include "progression/skins/new_skin_unlock_popup.hpp"
#include "services/analytics_events.hpp"
#include "services/recording_analytics.hpp"
#include "story/rabbit_jump_rig.hpp"
#include "support/menu_scene.hpp"

namespace tt {
namespace {

// Puts a first-start player on the open map and offers short ways to reach the offer popup and the
// Hero tab. The tests press real buttons and read back three things: what is on screen, what is
// stored, and what the recorder caught. The recorder is a member with its own initialiser, so it
// exists before the constructor body hands it over.
class Outfits : public test::MenuScene {
protected:
    Outfits() {
        // What a first start hands out.
        Data().FirstTimeInstall();
        // Set before the map opens, so that an event sent while the map or the Hero tab comes up
        // is recorded too. The check that a new player's events are empty rests on this order.
        AnalyticsEvents::instance->SetService(recorder);
        OpenMap(20);
    }

    // The offer the map makes on arriving with `maxLevelPlayed` (9 or 16) as the highest level.
    NewSkinUnlockPopup& OfferAt(int maxLevelPlayed) {
        // The offer follows from the highest level played: 9 brings Hipster and 16 brings Indiana.
        // The step after the call lets the popup come up before it is looked for.
        Data().SetMaxLevelPlayed(maxLevelPlayed);
        scene.levelManager.NewSkinUnlock();
        backend.Step();
        auto* popup = NewSkinUnlockPopup::instance.Get();
        // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
        // that returns a reference.
        EXPECT_TRUE(popup && CanvasManager::IsSpecificUIShown(GlobalInfo::UINewSkinUnlockPopup));
        return *popup;
    }
    // Clicks as a pointer would, but first demands that the button is visible through all its
    // parents, because the click is called directly and not found by position. A failed ASSERT
    // leaves only this helper; the calling test goes on.
    void Press(const Ref<Button>& button) {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << button->gameObject().name;
        button->OnPointerClick();
        backend.Step();
    }
    // Reads the label from the button's second child, so the order of children under a priced
    // button matters here. It serves both the popup's button and the Hero tab's buy buttons.
    static std::string PriceOn(const Ref<Button>& button) {
        return button->transform().GetChild(1)->gameObject().GetComponent<Text>()->text;
    }
    // Goes through the bottom bar as the player does, then steps a frame so that the tab is active
    // when its entries are read.
    CharacterSelection& HeroTab() {
        MapBottomController::Instance->allButtons[MapBottomController::kCharacterTab]->ButtonClick();
        backend.Step();
        auto* selection = CharacterSelection::instance.Get();
        EXPECT_TRUE(selection && selection->isActiveAndEnabled());
        return *selection;
    }
    // The index is the same one the stored keys and purchases use: 0 is the starting outfit, 1
    // Hipster, 2 Indiana.
    static CharacterObjectInfo& Entry(int index) {
        return *CharacterSelection::instance->allAttires[static_cast<std::size_t>(index)];
    }
    // The buy buttons on screen, of every entry.
    static int BuyButtonsShown() {
        // Counts over all entries, so a result of 1 also proves that no other entry left its
        // button showing.
        int shown = 0;
        for (const auto& entry : CharacterSelection::instance->allAttires)
            shown += entry->buyButton->gameObject().activeInHierarchy() ? 1 : 0;
        return shown;
    }
    static std::string Stored(std::string_view key) { return PlayerPrefs::GetString(key); }

    std::shared_ptr<RecordingAnalytics> recorder = std::make_shared<RecordingAnalytics>();
};

TEST_F(Outfits, ANewPlayerWearsTheStartingOutfitAndSeesTheOthersLocked) {
    EXPECT_EQ(Stored(stored_keys::kCharacterName), "Zavodid Izevir");
    // Both keys hold the outfit's own name and not a flag. Despite its name, the locked key is
    // filled in when the outfit becomes unlocked.
    EXPECT_EQ(Stored(stored_keys::CharacterLocked(0)), "Zavodid Izevir");
    EXPECT_EQ(Stored(stored_keys::CharacterPurchased(0)), "Zavodid Izevir");
    CharacterSelection& tab = HeroTab();
    CharacterObjectInfo& worn = Entry(0);
    EXPECT_EQ(worn.frame->sprite, worn.GreenBorder);
    EXPECT_TRUE(worn.SELECTEDObject->activeInHierarchy());
    EXPECT_TRUE(worn.insideObjectSelected->activeInHierarchy());
    EXPECT_FALSE(worn.lockObject->activeInHierarchy());
    EXPECT_EQ(tab.bunnyname->text, "Trail Hopper");
    EXPECT_EQ(tab.rabbitReference->Skin(), "Zavodid Izevir");
    for (int i = 1; i < skins::kSkinCount; ++i) {
        EXPECT_TRUE(Entry(i).lockObject->activeInHierarchy()) << i;
        EXPECT_EQ(Entry(i).frame->sprite, Entry(i).noBorder) << i;
        EXPECT_EQ(Entry(i).bunnyPreviewImage->color, Entry(i).grayColor) << i;
    }
    // A locked outfit cannot be bought from the tab, and the worn one is already owned, so no
    // entry has a price to show.
    EXPECT_EQ(BuyButtonsShown(), 0);
    // Showing the tab is no choice of the player's.
    EXPECT_TRUE(recorder->events().empty());
}

TEST_F(Outfits, TappingALockedOutfitPreviewsItAndSaysHowItIsUnlocked) {
    CharacterSelection& tab = HeroTab();
    // The entry itself is a button, separate from its buy and select buttons. Pressing it changes
    // the previewed rabbit, while the stored choice stays as it was.
    Press(Entry(2).GetComponent<Button>());
    EXPECT_EQ(tab.rabbitReference->Skin(), "Indiana");
    EXPECT_EQ(tab.bunnyname->text, "Burrowjack");
    EXPECT_TRUE(Entry(2).LOCKEDObject->activeInHierarchy());
    EXPECT_EQ(Entry(2).lockedHint->text, "Reach level 16");
    EXPECT_FALSE(Entry(2).SELECTEDObject->activeInHierarchy());
    EXPECT_EQ(BuyButtonsShown(), 0);
    EXPECT_FALSE(Entry(2).selectButton->gameObject().activeInHierarchy());
    // Nothing is stored by looking.
    EXPECT_EQ(Stored(stored_keys::kCharacterName), "Zavodid Izevir");
}

// Runs the popup's button down both its paths. With enough coins the outfit is paid for, owned and
// worn at once; otherwise the in-game shop opens over the offer and nothing else changes.
TEST_F(Outfits, TheOfferBuysWithEnoughCoinsAndSendsToTheShopWithout) {
    struct Case {
        const char* name;
        int maxLevelPlayed, coins;
        const char* offered;
        int index;
        const char* price;
        bool bought;
        int coinsAfter;
    };
    // The coins afterwards are the coins less the price when bought: 300 - 250 = 50, and 250 - 250
    // = 0, so having exactly the price is enough. With 100 coins against 500 the purchase fails
    // and the 100 stay.
    const Case cases[] = {
        {"level 9 with 300 coins", 9, 300, "Hipster", 1, "250", true, 50},
        {"level 16 with 100 coins", 16, 100, "Indiana", 2, "500", false, 100},
        {"level 9 with exactly the price", 9, 250, "Hipster", 1, "250", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one fixture, and the third offers the same outfit as the first. What the
        // first purchase stored has to go, or the third would start with Hipster already owned.
        PlayerPrefs::DeleteKey(stored_keys::kSkin1);
        PlayerPrefs::DeleteKey(stored_keys::kSkin2);
        PlayerPrefs::DeleteKey(stored_keys::CharacterPurchased(c.index));
        // Takes off what an earlier case bought, so that the stored name read after the press was
        // written by this case.
        GameData::SetCharacterSelect("Zavodid Izevir");
        Data().SetCoin(c.coins);
        NewSkinUnlockPopup& popup = OfferAt(c.maxLevelPlayed);
        EXPECT_EQ(PriceOn(popup.getBtn), c.price);
        EXPECT_EQ(popup.attireName->text, skins::Find(c.offered)->displayName);
        EXPECT_EQ(popup.attire_img->Skin(), c.offered);
        // Opened, the outfit is unlocked for good.
        EXPECT_EQ(Stored(stored_keys::CharacterLocked(c.index)), c.offered);
        Press(popup.getBtn);
        EXPECT_EQ(Data().Coin(), c.coinsAfter);
        EXPECT_EQ(GameData::IsCharacterPurchased(c.index), c.bought);
        // Buying also wears: the choice is stored in the same press, with no separate selection.
        EXPECT_EQ(Stored(stored_keys::kCharacterName), c.bought ? c.offered : "Zavodid Izevir");
        EXPECT_EQ(popup.selectedObject->activeInHierarchy(), c.bought);
        EXPECT_EQ(popup.getBtn->gameObject().activeInHierarchy(), !c.bought);
        EXPECT_EQ(CanvasManager::IsSpecificUIShown(GlobalInfo::UIInGameShopPopup) != nullptr, !c.bought);
        // Called in the bought cases as well, where the check above has just found no shop on
        // screen, so the loop needs no branch.
        CanvasManager::Pop(GlobalInfo::UIInGameShopPopup);
        popup.OnCloseClick();
        backend.Step();
        EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UINewSkinUnlockPopup));
        EXPECT_EQ(Stored(stored_keys::CharacterLocked(c.index)), c.offered) << "closing keeps it unlocked";
    }
}

// Follows one outfit from a declined offer, through a purchase refused for lack of coins, to a
// successful one, and then back to the first outfit. Coins, frames, stored choice and story hero
// are compared along the way.
TEST_F(Outfits, AnOfferClosedUnboughtIsBoughtLaterOnTheHeroTab) {
    Data().SetCoin(100);
    // Opening the offer is what unlocks Indiana; closing it leaves the outfit unlocked but not
    // owned, which is the state the tab should show.
    OfferAt(16).OnCloseClick();
    backend.Step();
    HeroTab();
    CharacterObjectInfo& indiana = Entry(2);
    EXPECT_FALSE(indiana.lockObject->activeInHierarchy());
    EXPECT_EQ(indiana.bunnyPreviewImage->color, indiana.whiteColor);
    Press(indiana.GetComponent<Button>());
    ASSERT_TRUE(indiana.buyButton->gameObject().activeInHierarchy());
    EXPECT_EQ(PriceOn(indiana.buyButton), "500");
    EXPECT_EQ(BuyButtonsShown(), 1);

    // Short: the bar goes to the shop and nothing is spent.
    Press(indiana.buyButton);
    // From the Hero tab a shortage switches the bar to the shop tab, unlike the map's offer, which
    // opens the in-game shop popup.
    EXPECT_EQ(MapBottomController::Instance->currentSelectedIndex, MapBottomController::kShopTab);
    EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UIShopPopup));
    EXPECT_EQ(Data().Coin(), 100);
    EXPECT_FALSE(GameData::IsCharacterPurchased(2));
    CanvasManager::Pop(GlobalInfo::UIShopPopup);
    backend.Step();

    // A story hero in the scene changes with the purchase.
    RabbitJumpRig& hero = story_art::BuildHero(world.CreateObject("Scene").transform(), {0, 0, 0});
    backend.Step();
    EXPECT_EQ(hero.skeletonAnimation->Skin(), "Zavodid Izevir");

    Data().SetCoin(600);
    // The tab was left for the shop, so it is opened again and the entry pressed again. The
    // reference taken earlier is still used, so the entries have to outlive a change of tab.
    HeroTab();
    Press(indiana.GetComponent<Button>());
    Press(indiana.buyButton);
    // 600 - 500 = 100.
    EXPECT_EQ(Data().Coin(), 100);
    EXPECT_TRUE(GameData::IsCharacterPurchased(2));
    EXPECT_EQ(Stored(stored_keys::kCharacterName), "Indiana");
    EXPECT_EQ(indiana.frame->sprite, indiana.GreenBorder);
    EXPECT_TRUE(indiana.SELECTEDObject->activeInHierarchy());
    EXPECT_EQ(BuyButtonsShown(), 0);
    EXPECT_EQ(hero.skeletonAnimation->Skin(), "Indiana");
    EXPECT_EQ(hero.GetComponentInChildren<HeroOutfit>()->worn(), "Indiana");
    // One event for the whole journey: neither the offer, the previews nor the refused purchase
    // may send any. It is an ASSERT because the next line reads the first event.
    ASSERT_EQ(recorder->Names(), std::vector<std::string>{"character_unlocked"});
    EXPECT_EQ(std::get<std::string>(*recorder->events()[0].Find("character")), "Indiana");

    // The outfit owned before is worn again with its own button; the Indiana entry turns blue.
    CharacterObjectInfo& first = Entry(0);
    Press(first.GetComponent<Button>());
    // Blue marks an outfit that is owned but not worn, green the one being worn. Tapping an owned
    // entry is still a preview until its select button is pressed.
    EXPECT_EQ(first.frame->sprite, first.BlueBorder);
    Press(first.selectButton);
    EXPECT_EQ(Stored(stored_keys::kCharacterName), "Zavodid Izevir");
    EXPECT_EQ(indiana.frame->sprite, indiana.BlueBorder);
    EXPECT_EQ(first.frame->sprite, first.GreenBorder);
    EXPECT_EQ(hero.skeletonAnimation->Skin(), "Zavodid Izevir");
    EXPECT_EQ(Data().Coin(), 100) << "wearing again costs nothing";
}

// Two readers must each cope with a bad stored choice, the story hero and the Hero tab, and each
// must also write the starting outfit back to the store.
TEST_F(Outfits, AStoredChoiceThatCannotBeWornGivesTheStartingOutfitAndIsRepaired) {
    struct Case {
        const char* name;
        const char* stored;
    };
    const Case cases[] = {
        {"an outfit the hero has not got", "Pirate"},
        {"an outfit not owned", "Egyptian"},
        {"an outfit unlocked but not bought", "Hipster"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives the third case its state: Hipster is unlocked, yet has no purchase stored.
        GameData::SetCharacterUnlocked(1, "Hipster");
        PlayerPrefs::SetString(stored_keys::kCharacterName, c.stored);
        RabbitJumpRig& hero = story_art::BuildHero(world.CreateObject("Scene").transform(), {0, 0, 0});
        // No frame runs after building, so the choice must be checked and repaired while the hero
        // is being built.
        EXPECT_EQ(hero.skeletonAnimation->Skin(), "Zavodid Izevir");
        EXPECT_EQ(Stored(stored_keys::kCharacterName), "Zavodid Izevir");
        // Stored again because building the hero has just repaired it; otherwise the tab would
        // find a good choice and prove nothing.
        PlayerPrefs::SetString(stored_keys::kCharacterName, c.stored);
        CharacterSelection& tab = HeroTab();
        EXPECT_EQ(tab.rabbitReference->Skin(), "Zavodid Izevir");
        EXPECT_EQ(Entry(0).frame->sprite, Entry(0).GreenBorder);
        EXPECT_EQ(Stored(stored_keys::kCharacterName), "Zavodid Izevir");
        // Back to the map, so that the next case enters the Hero tab anew.
        MapBottomController::Instance->allButtons[MapBottomController::kMapTab]->ButtonClick();
        backend.Step();
    }
}

// Calls the purchase directly, reaching indexes and prices that the buttons do not offer.
TEST_F(Outfits, APurchaseChangesNothingWhenItCannotBeMade) {
    struct Case {
        const char* name;
        int index, cost, coins;
    };
    // The skin count is one past the last valid index. A price of -50, simply subtracted, would
    // raise 500 coins to 550, so it must be refused before the coins are touched.
    const Case cases[] = {
        {"one coin short", 1, 250, 249},
        {"already owned", 0, 0, 500},
        {"no such outfit", skins::kSkinCount, 100, 500},
        {"a price below zero", 1, -50, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data().SetCoin(c.coins);
        EXPECT_FALSE(Data().PurchaseCharacter(c.index, c.cost));
        EXPECT_EQ(Data().Coin(), c.coins);
        EXPECT_EQ(Stored(stored_keys::kCharacterName), "Zavodid Izevir");
        EXPECT_FALSE(GameData::IsCharacterPurchased(1));
    }
}

}  // namespace
}  // namespace tt
