// The Profile tab as the player sees it: the tiles met out of nine behind their padlocks, each
// tile's information, the levels passed out of 120, the treasures found; and the map's settings
// button, clear of the counters at every screen shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "board/tutorial_state.hpp"
#include "common/stored_keys.hpp"
#include "flow/global_info.hpp"
#include "flow/level_manager.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/render/screen.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "progression/gallery/gallery_tiles.hpp"
#include "progression/gallery/tile_info_popup.hpp"
#include "progression/gallery/tile_lock_unlock.hpp"
#include "progression/menu/main_menu.hpp"
#include "progression/menu/map_bottom_controller.hpp"
#include "support/menu_scene.hpp"

namespace tt {
namespace {

// Drives the Profile tab through the bottom bar's buttons on an open map. Tests set saved progress
// or the screen's size, choose the tab, and then read the gallery's texts, bar and carousel.
class ProfileTab : public test::MenuScene {
protected:
    // The screen's size is shared state that outlives the fixture. The test of shapes ends on 2340
    // x 1080, which would otherwise carry over into whatever runs next.
    ~ProfileTab() override { Screen::SetSize(540, 960); }

    // Invokes the button's listeners and steps one frame so that the tab change has taken effect.
    // Choosing a tab this way does not ask whether the button could be seen or reached.
    void SelectTab(int tab) {
        MapBottomController::Instance->allButtons[static_cast<std::size_t>(tab)]->GetComponent<Button>()->onClick.Invoke();
        backend.Step();
    }
    // Finds the gallery afresh on every call. As the tab is rebuilt whenever it is chosen, take a
    // new reference from here after a change of tab and do not keep the old one.
    TileLockUnlock& OpenProfile() {
        SelectTab(MapBottomController::kProfileTab);
        auto* gallery = MainMenu::Instance->gameObject().GetComponentInChildren<TileLockUnlock>();
        EXPECT_TRUE(gallery) << "the Profile tab is on show";
        return *gallery;
    }
    // Presses gallery tile `tileNo` and returns the popup it opened.
    TileInfoPopup& PressTile(TileLockUnlock& gallery, int tileNo) {
        // The tile number is the position in the gallery's list, counted from 0, and matches the
        // order of the table of tiles.
        gallery.tiles[static_cast<std::size_t>(tileNo)].button->onClick.Invoke();
        backend.Step();
        EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UITileInfoPopup));
        return *TileInfoPopup::instance;
    }
    static bool Locked(const TileLockUnlock& gallery, int tileNo) {
        const auto& view = gallery.tiles[static_cast<std::size_t>(tileNo)];
        // The two must differ, so this fails both when padlock and glow show together and when
        // neither does.
        EXPECT_NE(view.TileLock->activeSelf(), view.TileUnLockBG->activeSelf()) << "padlock or glow, never both";
        return view.TileLock->activeSelf();
    }
    // The cover is the treasure's first child. Its own flag is read, so the answer does not depend
    // on whether the treasure's parents are active.
    static bool Covered(const Ref<GameObject>& treasure) { return treasure->transform().GetChild(0)->gameObject().activeSelf(); }
    // A hidden line reads as empty, so a text left over in a line that is switched off cannot pass
    // for one on show.
    static std::string LockedLine(const TileInfoPopup& popup) {
        return popup.unlockText->gameObject().activeSelf() ? popup.unlockText->text : "";
    }
};

TEST_F(ProfileTab, ANewPlayerSeesEveryTilePadlockedNoLevelPassedAndNoTreasure) {
    OpenMap(130);
    TileLockUnlock& gallery = OpenProfile();
    EXPECT_EQ(gallery.tileUnlockCount->text, "0/9");
    for (int tileNo = 0; tileNo < gallery::kTileCount; ++tileNo) EXPECT_TRUE(Locked(gallery, tileNo)) << tileNo;
    EXPECT_EQ(gallery.progressText->text, "0/120");
    EXPECT_FLOAT_EQ(gallery.progressBar->fillAmount, 0);
    EXPECT_EQ(gallery.tresureUnlockCount->text, "0/2");
    EXPECT_TRUE(Covered(gallery.tresure_templeOfToza));
    EXPECT_TRUE(Covered(gallery.tresure_arabianAdventure));
    // Pages of the treasure carousel are counted from 1, unlike the tiles, which are counted from
    // 0.
    EXPECT_EQ(gallery.tresure_show, 1);
    EXPECT_FALSE(gallery.leftButton->interactable) << "on the first page";
    EXPECT_TRUE(gallery.rightButton->interactable);
}

// Opens every tile's popup for a player who has met none. The one popup is filled again for each
// tile, so a text or picture left from the tile before would fail the next case.
TEST_F(ProfileTab, ALockedTilesPopupNamesItsTileWhatItDoesAndTheLevelThatUnlocksIt) {
    struct Case {
        int tileNo;
        const char* title;
        const char* description;
        const char* locked;
    };
    const Case cases[] = {
        {0, "Attack Tile", "Match Attack Tiles to destroy the target.", "Unlock at Level 3"},
        {1, "Bubble Tile", "Bubble blocks the tile below. Pop it by tapping nearby tile.", "Unlock at Level 9"},
        {2, "Half Tile", "Tap Two Half tiles to create one whole tile.", "Unlock at Level 16"},
        {3, "Build Tile", "Match Build Tiles to build the objects.", "Unlock at Level 21"},
        {4, "Magic Tile", "Use Magic Tile to perform magic and solve the level.", "Unlock at Level 31"},
        {5, "Master Tile", "Tap Master Tile to match it with any tile on the board.", "Unlock at Level 53"},
        // The lessons of these two are on levels 64 and 70: the popup names the level that opens them.
        {6, "Trouble Tile", "Trouble Tile increases obstacles. Avoid it if you can.", "Unlock at Level 64"},
        {7, "Mystery Tile", "Tap Mystery Tile to get a random tile on the board.", "Unlock at Level 70"},
        {8, "Empty Tile", "Empty Tile becomes identical to the nearby tile you tap.", "Unlock at Level 102"},
    };
    OpenMap(130);
    TileLockUnlock& gallery = OpenProfile();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TileInfoPopup& popup = PressTile(gallery, c.tileNo);
        EXPECT_EQ(popup.title->text, c.title);
        EXPECT_EQ(popup.tileInfo->text, c.description);
        EXPECT_EQ(LockedLine(popup), c.locked);
        // Body and face are separate sprites, and both are compared with the gallery's own, so a
        // popup with the right body under the wrong face is caught.
        EXPECT_EQ(popup.tile_img->body->sprite, gallery.tiles[static_cast<std::size_t>(c.tileNo)].TileSprite.body);
        EXPECT_EQ(popup.tile_img->face->sprite, gallery.tiles[static_cast<std::size_t>(c.tileNo)].TileSprite.face)
            << "the popup shows the gallery's tile";
        // Time for the opening animation to finish. The popup's first child is what gets scaled,
        // and it must come to rest at its shown size.
        backend.StepSeconds(0.2);
        EXPECT_NEAR(popup.transform().GetChild(0)->localScale().x, TileInfoPopup::kShownScale, 1e-3) << "sprung up";
        // Closed before the next tile is pressed; otherwise the check in PressTile would be met by
        // the popup still open from this one.
        popup.ButtonClose->onClick.Invoke();
        backend.Step();
        EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UITileInfoPopup));
    }
}

// Needs no scene: it holds two tables together. The level in a tile's locked text must have a
// lesson, and that lesson must check the same key the tile reads, so moving a lesson means moving
// the tile's level with it.
TEST(GalleryTiles, EveryLockedTextNamesTheLevelWhoseLessonStoresTheTilesKey) {
    for (const gallery::GalleryTile& tile : gallery::kTiles) {
        const LessonRow* lesson = LessonOfLevel(tile.unlockLevel);
        // Stops here when there is no lesson, since the next line reads through the pointer.
        ASSERT_TRUE(lesson) << tile.title << ": level " << tile.unlockLevel << " has no lesson";
        EXPECT_EQ(lesson->checkKey, tile.key) << tile.title;
    }
}

TEST_F(ProfileTab, TheLevelsPassedAreOneFewerThanTheHighestOpenedAndStopAtTheTrailsEnd) {
    struct Case {
        int maxLevelPlayed;
        const char* shown;
        float fill;
    };
    // The highest level opened is not yet passed, so 31 gives 30, and 30 / 120 fills 0.25 of the
    // bar. Both ends are held: 0 would give -1 but shows 0, and 200 would give 199 but shows 120.
    const Case cases[] = {{0, "0/120", 0}, {1, "0/120", 0}, {31, "30/120", 0.25f}, {121, "120/120", 1}, {200, "120/120", 1}};
    OpenMap(130);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxLevelPlayed);
        Data().Data.MaxLevelPlayed = c.maxLevelPlayed;
        // Rebuilt each time the tab is chosen.
        SelectTab(MapBottomController::kMapTab);
        TileLockUnlock& gallery = OpenProfile();
        EXPECT_EQ(gallery.progressText->text, c.shown);
        EXPECT_FLOAT_EQ(gallery.progressBar->fillAmount, c.fill);
    }
}

TEST_F(ProfileTab, ATreasureRevealedOnTheMapCountsEachTimeTheTabIsChosenAndTheCarouselTurnsToIt) {
    // The map at level 61 as the end of chapter 2 leaves it: the Temple of Toza is revealed.
    Data().Data.MaxLevelPlayed = 61;
    // Progress and current level are both set to 61 before the map opens, because entering the map
    // is what triggers the reveal.
    Data().SetCurLevelIndex(61);
    OpenMap(130);
    scene.levelManager.EnterMapState_event();
    backend.Step();
    // Everything below reads this stored value, so there is no point in going on without it.
    ASSERT_EQ(PlayerPrefs::GetInt(stored_keys::kTresureTempleOfToza), 1) << "the reveal stores the treasure";
    // The second showing proves that the count is worked out anew, staying at 1 and not growing to
    // 2, and that the carousel does not remember its page.
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        TileLockUnlock& gallery = OpenProfile();
        EXPECT_EQ(gallery.tresureUnlockCount->text, "1/2");
        EXPECT_FALSE(Covered(gallery.tresure_templeOfToza));
        EXPECT_TRUE(Covered(gallery.tresure_arabianAdventure));
        // A little longer than one page turn, so the content is at rest when its position is
        // measured.
        backend.StepSeconds(TileLockUnlock::kPageSeconds + 0.05);
        EXPECT_EQ(gallery.tresure_show, 1) << "every showing opens on the first treasure";
        EXPECT_NEAR(gallery.tresure_content->anchoredPosition.x, 0, 0.5f);

        // Pressed twice with no frame between, so the second press arrives before the first turn
        // has moved. It must neither go past page 2 nor disturb where the turn ends.
        gallery.rightButton->onClick.Invoke();
        gallery.rightButton->onClick.Invoke();
        backend.StepSeconds(TileLockUnlock::kPageSeconds + 0.05);
        EXPECT_EQ(gallery.tresure_show, 2) << "no page after the last";
        // The content slides left by one page width for page 2 and stands at 0 for page 1.
        EXPECT_NEAR(gallery.tresure_content->anchoredPosition.x, -gallery.tresurePageWidth, 0.5f);
        EXPECT_FALSE(gallery.rightButton->interactable);
        gallery.leftButton->onClick.Invoke();
        gallery.leftButton->onClick.Invoke();
        backend.StepSeconds(TileLockUnlock::kPageSeconds + 0.05);
        EXPECT_EQ(gallery.tresure_show, 1) << "no page before the first";
        // Leaves the tab with page 2 chosen, which gives the next showing something to reset.
        gallery.rightButton->onClick.Invoke();
        SelectTab(MapBottomController::kMapTab);
    }
}

TEST_F(ProfileTab, ChoosingAnotherTabPutsTheTilesPopupAway) {
    OpenMap(130);
    TileLockUnlock& gallery = OpenProfile();
    PressTile(gallery, 1);
    SelectTab(MapBottomController::kMapTab);
    OpenProfile();
    // Checked after coming back to the tab, so the popup must really be gone and not merely hidden
    // along with the tab.
    EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UITileInfoPopup));
}

// Window corners, in screen points, of an element under the main menu.
std::array<Vec3, 4> CornersOf(const char* path) {
    Transform* found = MainMenu::Instance->transform().Find(path);
    EXPECT_TRUE(found) << path;
    // The cast throws if the element has no rectangle. The corners used below are number 0, bottom
    // left, and number 2, top right, with y growing upwards.
    return dynamic_cast<RectTransform&>(*found).GetWorldCorners();
}
// Two boxes overlap when they do so on both axes. The comparisons are strict, so boxes that only
// share an edge are clear of each other: spans 0 to 10 and 10 to 20 fail on 10 < 10.
bool Overlap(const std::array<Vec3, 4>& a, const std::array<Vec3, 4>& b) {
    return a[0].x < b[2].x && b[0].x < a[2].x && a[0].y < b[2].y && b[0].y < a[2].y;
}

TEST_F(ProfileTab, TheSettingsButtonOpensTheSettingsAndStaysClearOfTheCountersAndTheCardsOfTheBarAtEveryShape) {
    struct Shape {
        int width, height;
    };
    // From tall phones through a 3:4 tablet to two landscape screens, where height is scarcest.
    const Shape shapes[] = {{540, 960}, {1080, 2340}, {720, 960}, {960, 540}, {2340, 1080}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        Screen::SetSize(shape.width, shape.height);
        // The menu is built once, at the first shape. The later shapes change the screen under a
        // living menu, so its layout has to follow and not just start out right.
        if (!MainMenu::Instance) OpenMap(130);
        // The layout gets two frames to settle at the new size before corners are read.
        backend.Step(2);
        const auto setting = CornersOf("Safe/TopBar/Setting");
        EXPECT_FALSE(Overlap(setting, CornersOf("Safe/TopBar/Lives")));
        EXPECT_FALSE(Overlap(setting, CornersOf("Safe/TopBar/Coins")));
        EXPECT_GE(setting[0].x, 0);
        EXPECT_LE(setting[2].x, static_cast<float>(shape.width));
        EXPECT_LE(setting[2].y, static_cast<float>(shape.height));

        MainMenu::Instance->ButtonSetting->onClick.Invoke();
        backend.Step();
        EXPECT_TRUE(CanvasManager::IsSpecificUIShown(GlobalInfo::UISettingPopup));
        // Taken off before the Profile tab is opened, so that the settings do not stay up over the
        // cards or into the next shape.
        CanvasManager::Pop(GlobalInfo::UISettingPopup);

        // The Profile tab's cards stand between the screen's top and the bottom bar's chosen tab.
        OpenProfile();
        backend.Step(2);
        const auto cards = CornersOf("ProfileScreen/Safe/Room/Cards");
        const auto chosen = CornersOf("Safe/BottomBar/Selected");
        // Half a point of slack for rounding in the layout. The limit is the top of the chosen
        // tab's marker.
        EXPECT_GE(cards[0].y, chosen[2].y - 0.5f);
        EXPECT_LE(cards[2].y, static_cast<float>(shape.height) + 0.5f);
        SelectTab(MapBottomController::kMapTab);
    }
}

}  // namespace
}  // namespace tt
