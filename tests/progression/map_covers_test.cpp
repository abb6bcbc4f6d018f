// The covers over the later chapters on the map: what shows by the progress saved, the cloud's
// clearing when its chapter is reached (padlock, key, skin offer), and its clouds gathering while
// on screen.
#include <gtest/gtest.h>

#include <any>
#include <string>

#include "common/stored_keys.hpp"
#include "flow/level_hooks.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/base_ui_menu.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/animation/animator.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "progression/lock_active_deactive.hpp"
#include "progression/main_menu.hpp"
#include "progression/story_menu.hpp"
#include "support/menu_scene.hpp"

namespace tt {
namespace {

// The new-skin popup as far as the covers need it: the offer it was opened with.
class OfferCard : public BaseUIMenu {
public:
    static inline std::string lastSkin;
    void Init(const InitParams& params) override {
        if (!params.empty()) lastSkin = std::any_cast<SkinOffer>(params[0]).skinId;
    }
};

class MapCovers : public test::MenuScene {
protected:
    MapCovers() {
        OfferCard::lastSkin.clear();
        Resources::Register(std::string(GlobalInfo::UINewSkinUnlockPopup), [](Transform* parent) -> GameObject& {
            GameObject& root = GameObject::Create("NewSkinUnlockPopup", parent, true);
            root.AddComponent<OfferCard>().UILayer = eUILayer::Popup;
            return root;
        });
    }
    void Reach(int maxLevelPlayed) {
        Data().Data.MaxLevelPlayed = maxLevelPlayed;
        for (int i = 0; i < maxLevelPlayed && i < static_cast<int>(Data().Data.Levels.size()); ++i)
            Data().Data.Levels[static_cast<std::size_t>(i)].IsOpen = true;
    }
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
        Destroy(MainMenu::Instance->gameObject());
        backend.Step();
    }
}

TEST_F(MapCovers, ArrivingAtTheChapterClearsItsCloudOnceThenOffersItsSkin) {
    Reach(16);
    OpenMap(48);
    LockActiveDeactive& cloud = Cover("Cloud 1");
    ASSERT_TRUE(cloud.gameObject().activeSelf());
    const SpritePtr locked = cloud.lockImg->sprite;
    StoryMenu::Instance->FocusMaxLevel(15, false);
    backend.StepSeconds(1);
    Animator& clouds = *cloud.clouds->GetComponent<Animator>();
    ASSERT_TRUE(clouds.GetBool("isShow")) << "on screen, the clouds gather";

    scene.levelManager.EnterMapState_event();
    backend.StepSeconds(LockActiveDeactive::kPartSeconds - 0.1);
    EXPECT_FALSE(clouds.GetBool("isShow")) << "the clouds part first";
    EXPECT_EQ(cloud.lockImg->sprite, locked);
    EXPECT_TRUE(cloud.textData->activeSelf());
    backend.StepSeconds(0.2);
    EXPECT_EQ(cloud.lockImg->sprite, cloud.unlockSprite) << "then the padlock opens";
    EXPECT_FALSE(cloud.textData->activeSelf());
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
    cloud.gameObject().SetActive(true);
    cloud.unlockMap();
    EXPECT_FALSE(cloud.gameObject().activeSelf());
    backend.StepSeconds(4);
    EXPECT_EQ(OfferCard::lastSkin, "");
}

TEST_F(MapCovers, OnlyACloudToldToClearDoesAndACoverJoinsTheMapsListOnce) {
    Reach(16);
    OpenMap(48);
    LockActiveDeactive& cloud = Cover("Cloud 1");
    const auto count = [&] {
        int n = 0;
        for (const Ref<GameObject>& o : scene.levelManager.mapLockObjects) n += o.Get() == &cloud.gameObject();
        return n;
    };
    EXPECT_EQ(count(), 1);
    cloud.gameObject().SetActive(false);
    cloud.gameObject().SetActive(true);
    EXPECT_EQ(count(), 1);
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
    StoryMenu::Instance->FocusMaxLevel(20, false);
    backend.StepSeconds(0.5);
    EXPECT_TRUE(cloud.IsOnScreen());
    EXPECT_TRUE(clouds.GetBool("isShow"));
    EXPECT_TRUE(clouds.IsInState("Show"));
}

}  // namespace
}  // namespace tt
