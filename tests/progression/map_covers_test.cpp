// The covers over the later chapters on the map: what shows by the progress saved, the cloud's
// clearing when its chapter is reached (padlock, key, skin offer), its clouds gathering while on
// screen, and the treasure reveal of a finished chapter.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "common/skins.hpp"
#include "common/stored_keys.hpp"
#include "flow/level_hooks.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/animation/animator.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "progression/map/lock_active_deactive.hpp"
#include "progression/menu/main_menu.hpp"
#include "progression/map/story_menu.hpp"
#include "progression/map/tresure_unlock_controller.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "support/menu_scene.hpp"

namespace tt {
namespace {

// The new-skin popup as far as the covers need it: the offer it was opened with.
class OfferCard : public BaseUIMenu {
public:
    // Static, because the canvas creates the card and the tests hold no reference to it. An empty
    // text means that no offer was made since it was last cleared.
    static inline std::string lastSkin;
    void Init(const InitParams& params) override {
        // Opened without parameters, the card leaves the last offer as it was; otherwise the first
        // parameter has to be a Skin, or the cast throws.
        if (!params.empty()) lastSkin = std::any_cast<skins::Skin>(params[0]).id;
    }
};

// Adds to the menu scene a way to set the player's progress, a lookup for the covers on the map,
// and a card that records the skin offered. Progress and stored keys are set before the map is
// opened, since the covers settle what they show from them.
class MapCovers : public test::MenuScene {
protected:
    MapCovers() {
        // The recorded skin is static and outlives a test, so it is cleared for the next one.
        OfferCard::lastSkin.clear();
        // Registered under the new-skin popup's own path, so the code that offers a skin opens
        // this card without knowing the difference.
        Resources::Register(std::string(GlobalInfo::UINewSkinUnlockPopup), [](Transform* parent) -> GameObject& {
            GameObject& root = GameObject::Create("NewSkinUnlockPopup", parent, true);
            root.AddComponent<OfferCard>().UILayer = eUILayer::Popup;
            return root;
        });
    }
    // Marks levels 1 to maxLevelPlayed as open, level n at index n - 1, and stops at the end of
    // the table. It does not close levels again, so a lower number leaves those opened earlier as
    // they are.
    void Reach(int maxLevelPlayed) {
        Data().Data.MaxLevelPlayed = maxLevelPlayed;
        for (int i = 0; i < maxLevelPlayed && i < static_cast<int>(Data().Data.Levels.size()); ++i)
            Data().Data.Levels[static_cast<std::size_t>(i)].IsOpen = true;
    }
    // The map must be open, for the cover is looked up by name under its content.
    static LockActiveDeactive& Cover(const char* name) {
        Transform* found = StoryMenu::Instance->Content->Find(name);
        EXPECT_TRUE(found) << name;
        return *found->gameObject().GetComponent<LockActiveDeactive>();
    }
};

TEST_F(MapCovers, WhatShowsFollowsTheProgressSaved) {
    struct Case {
        const char* name;
        int maxLevelPlayed;
        bool keyStored;
        bool cloudShown, gateShown;
    };
    // Chapter 2 starts at level 16 and lies under Cloud 1. At 15 both covers stand, at 16 the gate
    // is gone and the cloud waits for its clearing, and at 17 the cloud is gone even with no key
    // stored.
    const Case cases[] = {
        {"short of the chapter", 15, false, true, true},
        {"arrived, not yet cleared", 16, false, true, false},
        {"arrived and cleared", 16, true, false, false},
        {"beyond its first level: the clearing's moment has passed", 17, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reach(c.maxLevelPlayed);
        if (c.keyStored) PlayerPrefs::SetInt(stored_keys::Cloud(1), 1);
        else PlayerPrefs::DeleteKey(stored_keys::Cloud(1));
        OpenMap(48);
        LockActiveDeactive& cloud = Cover("Cloud 1");
        LockActiveDeactive& gate = Cover("Gate 2");
        EXPECT_EQ(cloud.gameObject().activeSelf(), c.cloudShown);
        EXPECT_EQ(gate.gameObject().activeSelf(), c.gateShown);
        EXPECT_FALSE(StoryMenu::Instance->Content->Find("Cloud 2")) << "48 levels reach no third chapter";
        CanvasManager::Pop(GlobalInfo::UIMenuMain);
        // Closing the map is not enough: its object is destroyed, and given a frame to go, so that
        // the next case builds its covers anew from its own progress.
        Destroy(MainMenu::Instance->gameObject());
        backend.Step();
    }
}

TEST_F(MapCovers, ArrivingAtTheChapterClearsItsCloudOnceThenOffersItsSkin) {
    Reach(16);
    OpenMap(48);
    LockActiveDeactive& cloud = Cover("Cloud 1");
    ASSERT_TRUE(cloud.gameObject().activeSelf());
    // Kept for comparison, since the clearing replaces the sprite on the image.
    const SpritePtr locked = cloud.lockImg->sprite;
    // Brings the chapter into view, because the clouds gather only while the cover is on screen
    // and the first sign of the clearing is that they part.
    StoryMenu::Instance->FocusMaxLevel(15, false);
    backend.StepSeconds(1);
    Animator& clouds = *cloud.clouds->GetComponent<Animator>();
    ASSERT_TRUE(clouds.GetBool("isShow")) << "on screen, the clouds gather";

    scene.levelManager.EnterMapState_event();
    // The waits stop 0.1 seconds before and after each change. The first ends just before the
    // padlock opens and the second just after it.
    backend.StepSeconds(LockActiveDeactive::kPartSeconds - 0.1);
    EXPECT_FALSE(clouds.GetBool("isShow")) << "the clouds part first";
    EXPECT_EQ(cloud.lockImg->sprite, locked);
    EXPECT_TRUE(cloud.textData->activeSelf());
    backend.StepSeconds(0.2);
    EXPECT_EQ(cloud.lockImg->sprite, cloud.unlockSprite) << "then the padlock opens";
    EXPECT_FALSE(cloud.textData->activeSelf());
    // 0.1 seconds of the opening have passed already, so this wait ends 0.1 before the cloud goes.
    // Until then neither the key is stored nor the skin offered.
    backend.StepSeconds(LockActiveDeactive::kOpenSeconds - 0.2);
    EXPECT_TRUE(cloud.gameObject().activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::Cloud(1)), 0);
    EXPECT_EQ(OfferCard::lastSkin, "");
    backend.StepSeconds(0.2);
    EXPECT_FALSE(cloud.gameObject().activeSelf()) << "cleared after three seconds";
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::Cloud(1)), 1);
    EXPECT_EQ(OfferCard::lastSkin, "Indiana") << "the skin of the chapter's arrival";
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kSkin2), 1);

    // Cleared before: hidden at once, nothing offered again.
    CanvasManager::Pop(GlobalInfo::UINewSkinUnlockPopup);
    OfferCard::lastSkin.clear();
    // The cloud is shown again by hand and told to clear. The stored key must make it hide at
    // once, and four seconds are longer than a whole clearing, so a late offer would show.
    cloud.gameObject().SetActive(true);
    cloud.unlockMap();
    EXPECT_FALSE(cloud.gameObject().activeSelf());
    backend.StepSeconds(4);
    EXPECT_EQ(OfferCard::lastSkin, "");
}

// A level started from the map while the cloud clears (its opened level pressed at once): back on
// the map the cloud and its sign are gone, and they stay gone.
TEST_F(MapCovers, AClearingCutShortByALevelLeavesNoCoverWhenTheMapComesBack) {
    Reach(16);
    OpenMap(48);
    LockActiveDeactive& cloud = Cover("Cloud 1");
    StoryMenu::Instance->FocusMaxLevel(15, false);
    backend.StepSeconds(1);
    scene.levelManager.EnterMapState_event();
    // Half a second into the second part: the padlock is open, but the cloud is not yet gone nor
    // its key stored.
    backend.StepSeconds(LockActiveDeactive::kPartSeconds + 0.5);
    ASSERT_TRUE(cloud.gameObject().activeInHierarchy()) << "the padlock is open, the sign still up";
    GameObject& menu = MainMenu::Instance->gameObject();
    // Switching the menu off takes the cloud out of the active scene in the middle of its
    // clearing, as starting a level does. The five seconds away are longer than what was left of
    // it.
    menu.SetActive(false);
    backend.StepSeconds(5);
    menu.SetActive(true);
    // Too short for a clearing to run again from its start, so the cloud must be put away as the
    // map returns.
    backend.StepSeconds(0.1);
    EXPECT_FALSE(cloud.gameObject().activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::Cloud(1)), 1);
    backend.StepSeconds(5);
    EXPECT_FALSE(cloud.gameObject().activeSelf());
}

TEST_F(MapCovers, OnlyACloudToldToClearDoesAndACoverJoinsTheMapsListOnce) {
    Reach(16);
    OpenMap(48);
    LockActiveDeactive& cloud = Cover("Cloud 1");
    // Compares addresses, so it counts how often this very cloud is in the list, whatever else the
    // list holds.
    const auto count = [&] {
        int n = 0;
        for (const Ref<GameObject>& o : scene.levelManager.mapLockObjects) n += o.Get() == &cloud.gameObject();
        return n;
    };
    EXPECT_EQ(count(), 1);
    // Switching the cover off and on goes through its enabling once more, which must not list it a
    // second time.
    cloud.gameObject().SetActive(false);
    cloud.gameObject().SetActive(true);
    EXPECT_EQ(count(), 1);
    // Without this flag the call to clear does nothing: after four seconds, longer than a clearing
    // takes, the cloud still stands and no key is stored.
    cloud.cloudShow = false;
    cloud.unlockMap();
    backend.StepSeconds(4);
    EXPECT_TRUE(cloud.gameObject().activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::Cloud(1)), 0);
}

TEST_F(MapCovers, TheCloudsGatherWhileOnScreenOnly) {
    Reach(1);
    OpenMap(48);
    LockActiveDeactive& cloud = Cover("Cloud 1");
    Animator& clouds = *cloud.clouds->GetComponent<Animator>();
    backend.StepSeconds(0.5);
    EXPECT_FALSE(cloud.IsOnScreen()) << "level 1 is far below the chapter";
    EXPECT_FALSE(clouds.GetBool("isShow"));
    // Only the view moves; the progress stays at level 1. The gathering thus depends on what is on
    // screen, not on how far the player is.
    StoryMenu::Instance->FocusMaxLevel(20, false);
    backend.StepSeconds(0.5);
    EXPECT_TRUE(cloud.IsOnScreen());
    EXPECT_TRUE(clouds.GetBool("isShow"));
    EXPECT_TRUE(clouds.IsInState("Show"));
}

TEST_F(MapCovers, AFinishedChaptersTreasureOpensOnceThenTheNextCloudClearsAndItsSkinIsOffered) {
    struct Case {
        const char* name;
        int level;
        bool keysStored;
        const char* view;      // the treasure shown; "" none
        int cloud;             // the cloud that clears
        const char* skin;      // offered; "" none
    };
    // Chapter 2 ends with level 60 and chapter 3 with level 120, so 61 and 121 are the first
    // levels after them. The cloud that clears lies over the chapter just reached: Cloud 2 for
    // level 61, Cloud 3 for level 121.
    const Case cases[] = {
        {"the end of chapter 2", 61, false, "templeOfToza", 2, "Arab"},
        {"the end of chapter 3", 121, false, "arabianAdventure", 3, "Egyptian"},
        {"chapter 2 again, everything stored", 61, true, "", 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one store, and a key left by the case before would hide a treasure or a
        // cloud.
        settings.store.DeleteAll();
        OfferCard::lastSkin.clear();
        const bool second = c.level == 121;
        const std::string_view guard = second ? stored_keys::kTresure2 : stored_keys::kTresure1;
        const std::string_view owned = second ? stored_keys::kArebianAdventure : stored_keys::kTresureTempleOfToza;
        const std::string_view skinKey = second ? stored_keys::kSkin4 : stored_keys::kSkin3;
        // The guard, cloud and skin keys are stored but not the owned key. That it still reads 0
        // later shows that the treasure was not handed out a second time.
        if (c.keysStored)
            for (const std::string& key : {std::string(guard), stored_keys::Cloud(c.cloud), std::string(skinKey)})
                PlayerPrefs::SetInt(key, 1);
        Reach(c.level);
        Data().SetCurLevelIndex(c.level);
        // 130 levels reach past 120, so the map has the fourth chapter and its Cloud 3.
        OpenMap(130);
        LockActiveDeactive& cloud = Cover(("Cloud " + std::to_string(c.cloud)).c_str());
        ASSERT_EQ(cloud.gameObject().activeSelf(), !c.keysStored);

        scene.levelManager.EnterMapState_event();
        // The reveal is created even when everything is stored and it has no treasure to show; it
        // still passes the word on to the cloud.
        ASSERT_TRUE(scene.levelManager.TresureUnlock_obj);
        auto* reveal = scene.levelManager.TresureUnlock_obj->GetComponent<TresureUnlockController>();
        ASSERT_TRUE(reveal);
        std::string shown;
        // Stays 0 when no treasure shows, and the waiting below goes by that.
        float length = 0;
        for (SkeletonAnimation* view : {reveal->templeOfToza.Get(), reveal->arabianAdventure.Get(),
                                        reveal->chineseMapCityGoldenDragon.Get(), reveal->treasureOfPharos.Get()})
            if (view->gameObject().activeSelf()) {
                shown = view->gameObject().name;
                length = view->ClipDuration(view->CurrentClipName());
            }
        EXPECT_EQ(shown, c.view);
        EXPECT_EQ(PlayerPrefs::GetInt(guard), 1);
        EXPECT_EQ(PlayerPrefs::GetInt(owned), c.keysStored ? 0 : 1) << "owned when shown";
        // With a treasure up, the cloud may be told only after the clip has run: not yet 0.1
        // seconds before its end, but 0.1 after it. With none, one frame is enough.
        if (length > 0) {
            backend.StepSeconds(length - 0.1);
            EXPECT_FALSE(cloud.cloudShow) << "the cloud waits for the treasure";
            backend.StepSeconds(0.2);
        } else {
            backend.Step();
        }
        EXPECT_TRUE(cloud.cloudShow) << "the next chapter's cloud is told to clear";
        EXPECT_EQ(cloud.gameObject().activeSelf(), !c.keysStored) << "cleared before: hidden at once";
        EXPECT_EQ(OfferCard::lastSkin, "");
        // The offer follows the cloud's signal by a set delay, so there is none just before this
        // wait and one just after. In the third case the skin's key is already stored and the text
        // stays empty.
        backend.StepSeconds(TresureUnlockController::kOfferDelay + 0.05);
        EXPECT_EQ(OfferCard::lastSkin, c.skin);
        EXPECT_EQ(PlayerPrefs::GetInt(skinKey), 1);
        EXPECT_FALSE(scene.levelManager.TresureUnlock_obj) << "the reveal removes itself";
        // The cloud began to clear before the offer's delay, so the length of both parts is more
        // than it still needs.
        backend.StepSeconds(LockActiveDeactive::kPartSeconds + LockActiveDeactive::kOpenSeconds);
        EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::Cloud(c.cloud)), 1);
        EXPECT_FALSE(cloud.gameObject().activeSelf());

        CanvasManager::Pop(GlobalInfo::UINewSkinUnlockPopup);
        CanvasManager::Pop(GlobalInfo::UIMenuMain);
        // Destroyed as well as closed, so that the next case opens a map built from its own
        // progress and keys.
        Destroy(MainMenu::Instance->gameObject());
        backend.Step();
    }
}

}  // namespace
}  // namespace tt
