#pragma once

#include "flow/ui/base_ui_menu.hpp"
#include "platform/component.hpp"
#include "platform/object.hpp"

namespace tt {

class Button;
class GameObject;
class Image;
class Text;

// One chapter in the chapter list: its cover is locked until the level before the chapter is
// opened, and its bar fills with the levels opened in it.
class ChapterBook : public Component {
public:
    Ref<GameObject> lockBook;
    Ref<Image> chapterProgress;
    Ref<Text> progressText;
    Ref<Button> goButton;
    int startLevelNumber = 1;
    int EndLevelNumber = 1;
    int totalLevelInChapter = 1;

    void Awake() override;
    void OnEnable() override;
    // The map moves to the chapter's first level.
    void GoToChapter();
};

// The chapter tab of the main menu: a book for every chapter the level list reaches into.
class ChapterPopup : public BaseUIMenu {
public:
    // Opens the story page again, to read how the trail began.
    Ref<Button> storyButton;

    void Awake() override;
    void OpenStory();
    // Selects the map tab and scrolls the map smoothly to the chapter's first level.
    static void MoveMapTOChapter(int startLevelNumber);
};

}  // namespace tt
