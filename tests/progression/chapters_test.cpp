// The chapter list: each book's lock and progress by the highest level opened, one book per
// chapter the level list reaches into, and a book's button that takes the map to its chapter.
#include <gtest/gtest.h>

#include <string>

#include "common/chapters.hpp"
#include "flow/game_data.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "platform/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "progression/map/chapter_popup.hpp"
#include "progression/menu/main_menu.hpp"
#include "progression/menu/map_bottom_controller.hpp"
#include "progression/map/story_menu.hpp"
#include "support/menu_scene.hpp"

namespace tt {
namespace {

// Works on the real menu scene: the tests reach the books through the chapter tab, as a player
// does, except for the first one, which builds a lone book by hand.
class Chapters : public test::MenuScene {
protected:
    static std::vector<ChapterBook*> Books() {
        Transform* list = MainMenu::Instance->transform().Find("ChaptersScreen/Books");
        // A missing list is reported here without stopping, since a function that returns a value
        // cannot use ASSERT; the caller then gets an empty vector.
        EXPECT_TRUE(list);
        std::vector<ChapterBook*> books;
        if (list)
            for (Transform* child : list->children())
                if (auto* book = child->gameObject().GetComponent<ChapterBook>()) books.push_back(book);
        return books;
    }
    // The step after the click lets the tab's screen come up before its books are read.
    void OpenChapterTab() {
        MapBottomController::Instance->allButtons[MapBottomController::kChapterTab]->ButtonClick();
        backend.Step();
    }
};

TEST_F(Chapters, ABooksLockAndProgressFollowTheHighestLevelOpened) {
    struct Case {
        const char* name;
        int start, total, maxLevelPlayed;
        bool locked;
        float fill;
    };
    // A book is locked while its first level is more than one above the highest played: 61 is
    // locked at 59 and open at 60. The fill is (played - start) / total kept within 0 and 1, so 38
    // gives 22 / 45, 0 gives 0 and 90, at 74 / 45, gives 1.
    const Case cases[] = {
        {"midway through", 16, 45, 38, false, 22.0f / 45},
        {"two levels short of the chapter", 61, 60, 59, true, 0},
        {"the level before it opened", 61, 60, 60, false, 0},
        {"a new player", 1, 15, 0, false, 0},
        {"every level done and beyond", 16, 45, 90, false, 1},
    };
    GameObject& object = GameObject::Create("Book", nullptr, true);
    // Switched off before the book is added, so that the book does not come alive before its lock
    // and fill image are set.
    object.SetActive(false);
    GameObject& lock = GameObject::Create("Locked", &object.transform(), true);
    auto& fill = GameObject::Create("Fill", &object.transform(), true).AddComponent<Image>();
    auto& book = object.AddComponent<ChapterBook>();
    book.lockBook = &lock;
    book.chapterProgress = &fill;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        book.startLevelNumber = c.start;
        book.totalLevelInChapter = c.total;
        Data().Data.MaxLevelPlayed = c.maxLevelPlayed;
        // Switching the object on is what makes the book refresh. No step follows, so the result
        // must be there at once.
        object.SetActive(true);
        EXPECT_EQ(lock.activeSelf(), c.locked);
        EXPECT_FLOAT_EQ(fill.fillAmount, c.fill);
        object.SetActive(false);
    }
}

TEST_F(Chapters, TheListHasABookForEveryChapterTheLevelsReachInto) {
    struct Case {
        int levels;
        std::vector<int> totals;
    };
    // The last book takes only the levels that remain: 48 levels leave 48 - 15 = 33 for the
    // second, which holds 45 when the list goes on further.
    for (const Case& c : {Case{15, {15}}, Case{48, {15, 33}}, Case{300, {15, 45, 60, 180}}}) {
        SCOPED_TRACE(c.levels);
        OpenMap(c.levels);
        OpenChapterTab();
        std::vector<int> totals;
        for (const ChapterBook* book : Books()) totals.push_back(book->totalLevelInChapter);
        EXPECT_EQ(totals, c.totals);
        // Takes the menu down completely, so that the next OpenMap does not meet the old one.
        CanvasManager::Pop(GlobalInfo::UIMenuMain);
        Destroy(MainMenu::Instance->gameObject());
        backend.Step();
    }
}

TEST_F(Chapters, ABooksButtonTakesTheMapToTheChaptersFirstLevel) {
    // Set before the map opens, so that the books are built with this progress.
    Data().Data.MaxLevelPlayed = 70;
    OpenMap(300);
    OpenChapterTab();
    const std::vector<ChapterBook*> books = Books();
    // Asserted rather than expected, because the indices below would run past a shorter list.
    ASSERT_EQ(books.size(), 4u);
    EXPECT_FALSE(books[2]->lockBook->activeSelf()) << "the chapter of level 70";
    EXPECT_TRUE(books[3]->lockBook->activeSelf()) << "level 121 is far off";
    StoryMenu& map = *StoryMenu::Instance;
    books[2]->goButton->OnPointerClick();
    EXPECT_EQ(MapBottomController::Instance->currentSelectedIndex, MapBottomController::kMapTab);
    EXPECT_FALSE(MainMenu::Instance->transform().Find("ChaptersScreen")->gameObject().activeSelf());
    // The map scrolls to its target over kFocusSeconds; the extra tenth lets it arrive.
    backend.StepSeconds(StoryMenu::kFocusSeconds + 0.1);
    // The target counts from 0. The two chapters before hold 15 + 45 = 60 levels, so index 60 is
    // level 61.
    EXPECT_NEAR(map.Content->anchoredPosition.y, map.FocusTarget(60), 1) << "level 61 mid-screen";
}

}  // namespace
}  // namespace tt
