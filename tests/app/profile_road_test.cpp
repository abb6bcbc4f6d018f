// The Profile tab after a new player's first levels: the play script of the examples from a fresh
// data folder (levels 1 to 3 won, the gallery's popups and the map's settings opened and closed),
// then what the tab shows for the road played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/stored_keys.hpp"
#include "content/theme.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "progression/gallery/tile_info_popup.hpp"
#include "progression/gallery/tile_lock_unlock.hpp"
#include "progression/menu/main_menu.hpp"
#include "progression/menu/map_bottom_controller.hpp"
#include "support/game_start.hpp"

namespace tt {
namespace {

namespace fs = std::filesystem;
using testing_support::GameStart;

// A script is played to its end, and the gallery is then opened in the game still running and read
// through its own widgets. OpenProfile and PressTile fire the buttons' click handlers directly and
// step one frame, so the panels have reacted before they are looked at. PressTile needs the
// gallery that OpenProfile returns.
class ProfileRoad : public ::testing::Test {
protected:
    // The folder's path is set by its member initialiser, which runs before this body.
    ProfileRoad() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~ProfileRoad() override { fs::remove_all(dir); }

    static TileLockUnlock& OpenProfile(GameStart& run) {
        MapBottomController::Instance->allButtons[MapBottomController::kProfileTab]->GetComponent<Button>()->onClick.Invoke();
        // The frame after the click comes before the search, so the tab has had its turn to
        // appear.
        run.backend.Step();
        auto* gallery = MainMenu::Instance->gameObject().GetComponentInChildren<TileLockUnlock>();
        // This helper returns a reference, so it can't use ASSERT; a missing gallery is reported
        // here before the dereference.
        EXPECT_TRUE(gallery);
        return *gallery;
    }
    // Tiles count from 0: 0 is the Attack tile, 1 the Bubble tile.
    static TileInfoPopup& PressTile(GameStart& run, TileLockUnlock& gallery, int tileNo) {
        gallery.tiles[static_cast<std::size_t>(tileNo)].button->onClick.Invoke();
        run.backend.Step();
        EXPECT_TRUE(TileInfoPopup::instance);
        return *TileInfoPopup::instance;
    }

    const fs::path dir = fs::temp_directory_path() / ("tiletrail-profile-" + std::to_string(::getpid()));
};

TEST_F(ProfileRoad, TheFirstThreeLevelsMeetTheAttackTileAndPassThreeLevels) {
    // The script lies beside the assets folder, not in it, hence the step up to the parent.
    std::ifstream file(fs::path(TILETRAIL_ASSETS_DIR).parent_path() / "scripts" / "examples" / "profile_road.txt");
    const std::string script{std::istreambuf_iterator<char>(file), {}};
    // A file that can't be opened reads as an empty string. Without this check the run would have
    // nothing to play and the failures further down would hide the cause.
    ASSERT_FALSE(script.empty());
    {
        GameStart run(dir, script);
        run.Play(200);
        // Both checks are assertions, since the gallery's numbers mean nothing unless all three
        // levels were won.
        ASSERT_TRUE(run.player->finished());
        ASSERT_EQ(run.player->failure(), "");
        EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kAttackTileUnlock), 1) << "level 3's lesson stored its key";
        EXPECT_FALSE(CanvasManager::IsSpecificUIShown(GlobalInfo::UISettingPopup));

        TileLockUnlock* gallery = &OpenProfile(run);
        EXPECT_EQ(gallery->tileUnlockCount->text, "1/9");
        EXPECT_FALSE(gallery->tiles[0].TileLock->activeSelf()) << "the Attack tile is met";
        EXPECT_TRUE(gallery->tiles[0].TileUnLockBG->activeSelf());
        EXPECT_EQ(gallery->tiles[0].TileUnLockBG->GetComponent<Image>()->color, theme::kChosen)
            << "the glow takes its gradient's end colour";
        // Starts at 1 because tile 0 is the one just met; the others must still be locked, which
        // agrees with the 1/9 above.
        for (int tileNo = 1; tileNo < gallery::kTileCount; ++tileNo)
            EXPECT_TRUE(gallery->tiles[static_cast<std::size_t>(tileNo)].TileLock->activeSelf()) << tileNo;
        EXPECT_EQ(gallery->progressText->text, "3/120");
        // The bar is filled by the same share the text shows, 3 / 120 = 0.025, compared with a
        // tolerance for float rounding.
        EXPECT_FLOAT_EQ(gallery->progressBar->fillAmount, 3.0f / 120);

        TileInfoPopup& popup = PressTile(run, *gallery, 0);
        EXPECT_EQ(popup.title->text, "Attack Tile");
        EXPECT_FALSE(popup.unlockText->gameObject().activeSelf()) << "a met tile has no locked text";
    }
}

TEST_F(ProfileRoad, TheBubbleNoticeOfLevelNineUnlocksTheBubbleTileEvenWhenTheLevelIsLeft) {
    // The level is opened directly, its notice closed, and the level then left through pause, quit
    // and the confirming quit. It is not won, so the unlocked tile can come from the notice alone.
    GameStart run(dir,
                  "wait 4\n"
                  "wait-lesson level9\n"
                  "press TutorialManager/Popup/Lesson/Panel/Close\nwait 0.5\n"
                  "press Canvas/TopPanelForNormalLevel/Content/PauseButton\nwait 0.5\n"
                  "press Popup/IngameSettingPopup/Panel/Quit\nwait 0.5\n"
                  "press Popup/InGameQuitPopup/Panel/Quit\nwait 2\n"
                  "expect-state Map\n",
                  9);
    run.Play(30);
    ASSERT_TRUE(run.player->finished());
    ASSERT_EQ(run.player->failure(), "");
    TileLockUnlock& gallery = OpenProfile(run);
    // One tile again, but a different one: this folder is new, so the Attack tile from the other
    // test is not counted.
    EXPECT_EQ(gallery.tileUnlockCount->text, "1/9");
    EXPECT_FALSE(gallery.tiles[1].TileLock->activeSelf()) << "the Bubble tile is met";
    TileInfoPopup& bubble = PressTile(run, gallery, 1);
    EXPECT_EQ(bubble.title->text, "Bubble Tile");
    EXPECT_FALSE(bubble.unlockText->gameObject().activeSelf());
    // Both popups are reached through one static instance, so the first is closed and given a
    // frame before the next tile is pressed. Its reference is not used after this.
    bubble.ButtonClose->onClick.Invoke();
    run.backend.Step();
    TileInfoPopup& half = PressTile(run, gallery, 2);
    // The counterpart to the two met tiles: a locked tile does show the text, with the level that
    // unlocks it.
    EXPECT_TRUE(half.unlockText->gameObject().activeSelf()) << "the next one is still locked";
    EXPECT_EQ(half.unlockText->text, "Unlock at Level 16");
}

}  // namespace
}  // namespace tt
