// The chapter tab: one book per chapter, its cover locked until the chapter is near, a bar of the
// levels opened in it, and a button that takes the map there.
#include "content/screens/chapter_screen.hpp"

#include <string>

#include "common/chapters.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/game_object.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "progression/map/chapter_popup.hpp"

namespace tt {
namespace {

using namespace screens;
using theme::TextRole;

constexpr Vec2 kBookSize{940, 290};
constexpr float kBookStep = 320;
constexpr Vec2 kBarSize{440, 44};
// A book's picture and its Go button stand this far in from its ends; its lines left of the
// middle, the padlock right of it.
constexpr float kEdgeInset = 110;
constexpr float kTextX = -40;
constexpr float kLockX = 260;

Image& AddShape(const char* name, Transform& parent, Vec2 size, Color fill, Color outline = Color::Clear(),
                float radius = theme::kCardRadius) {
    RectTransform& rect = UiElement(name, parent, size);
    auto& image = rect.gameObject().AddComponent<Image>();
    image.sprite = MakeShapeSprite(name, Sprite::Shape::RoundedRect, size * 0.25f, fill, outline, outline.a > 0 ? 2 : 0,
                                   Color::Clear(), radius);
    image.raycastTarget = false;
    return image;
}

ChapterBook& BuildBook(RectTransform& list, int index, int levelCount) {
    const chapters::Chapter& chapter = chapters::kChapters[index];
    const int last = chapters::LastLevelIn(index, levelCount);
    const std::string name = "Chapter " + std::to_string(index + 1);
    RectTransform& card = UiElement(name.c_str(), list, kBookSize);
    auto& face = card.gameObject().AddComponent<Image>();
    face.sprite = MakeShapeSprite("ChapterBook", Sprite::Shape::RoundedRect, kBookSize * 0.25f, theme::kCard, theme::kOutline,
                                  2, theme::kCardShade, theme::kCardRadius);
    auto& book = card.gameObject().AddComponent<ChapterBook>();
    book.startLevelNumber = chapter.firstLevel;
    book.EndLevelNumber = last;
    book.totalLevelInChapter = last - chapter.firstLevel + 1;

    // The chapter's picture at the left end, its name, levels and progress beside it, Go at the right.
    AddIcon("Icon", card, {0, 0.5f}, {kEdgeInset, 0}, 170, chapter.icon);
    StackColumn lines(10);
    lines.Add(RectOf(Label("Number", card, name, TextRole::Note, {440, 50}, theme::kInkSoft, true).gameObject()));
    lines.Add(RectOf(Label("Title", card, chapter.title, TextRole::Body, {480, 70}, theme::kInk, true).gameObject()));
    lines.Add(RectOf(Label("Levels", card, "Levels " + std::to_string(chapter.firstLevel) + " - " + std::to_string(last),
                           TextRole::Caption, {440, 50}, theme::kInkSoft)
                         .gameObject()));
    const int bar = lines.Add(RectOf(AddShape("Track", card, kBarSize, theme::kTrack, Color::Clear(), theme::kBarRadius).gameObject()));
    Image& fill = AddShape("Fill", card, kBarSize, theme::kFill, Color::Clear(), theme::kBarRadius);
    fill.fillMethod = Image::FillMethod::Horizontal;
    lines.Attach(RectOf(fill.gameObject()), bar);
    book.chapterProgress = &fill;
    book.progressText = &Label("Progress", card, "", TextRole::Caption, kBarSize, theme::kInk, true);
    lines.Attach(RectOf(book.progressText->gameObject()), bar, {0, 2});
    lines.Place(lines.Height() / 2, kTextX);
    book.goButton = &HouseButton("Go", card, "Go", true, {200, 110});
    RectTransform& go = RectOf(book.goButton->gameObject());
    go.anchorMin = go.anchorMax = {1, 0.5f};
    go.anchoredPosition = {-kEdgeInset - 30, 0};

    // The locked cover lies over everything, the button too.
    RectTransform& cover = UiElement("Locked", card, kBookSize);
    auto& veil = cover.gameObject().AddComponent<Image>();
    veil.sprite = MakeShapeSprite("ChapterLocked", Sprite::Shape::RoundedRect, kBookSize * 0.25f, theme::kLockedVeil,
                                  Color::Clear(), 0, Color::Clear(), theme::kCardRadius);
    StackColumn lock(10);
    lock.Add(RectOf(Icon("Padlock", cover, "🔒", 130).gameObject()));
    lock.Add(RectOf(Label("Reach", cover, "Reach level " + std::to_string(chapter.firstLevel), TextRole::Caption,
                          {360, 50}, theme::kButtonText, true)
                        .gameObject()));
    lock.Place(lock.Height() / 2, kLockX);
    book.lockBook = &cover.gameObject();
    return book;
}

}  // namespace

GameObject& BuildChapterScreen(GameObject& root, int levelCount) {
    GameObject& screen = GameObject::Create("ChaptersScreen", &root.transform(), true);
    RectOf(screen).StretchToParent();
    auto& popup = screen.AddComponent<ChapterPopup>();
    popup.UILayer = eUILayer::Menu;
    auto& backdrop = screen.AddComponent<Image>();
    backdrop.sprite = MakeShapeSprite("ChapterBackdrop", Sprite::Shape::Rect, {16, 16}, theme::kSkyBottom);

    const int count = chapters::CountFor(levelCount);
    // The list stands in the middle of the room between the screen's top and the bottom bar.
    RectTransform& list = UiElement("Books", RectOf(screen), {0.5f, 0.5f}, {0, 100}, {kBookSize.x, 0});
    StackColumn books(kBookStep - kBookSize.y);
    RectTransform& heading = UiElement("Heading", list, {620, 120});
    auto& ribbon = heading.gameObject().AddComponent<Image>();
    ribbon.sprite = MakeShapeSprite("ChapterRibbon", Sprite::Shape::RoundedRect, heading.sizeDelta * 0.25f, theme::kRibbon,
                                    Color::Clear(), 0, theme::kRibbonShade, theme::kBarRadius);
    AddLine("Title", heading, {0, 4}, {600, 110}, "Chapters", theme::kHeadingSize, theme::kButtonText, true);
    books.Add(heading);
    for (int i = 0; i < count; ++i) books.Add(RectOf(BuildBook(list, i, levelCount).gameObject()));
    list.sizeDelta.y = books.Height();
    books.Place(books.Height() / 2);
    // How it all began, to read again: a button at the heading's right.
    RectTransform& story = UiElement("Story", list, {140, 120});
    popup.storyButton = &AddButton(story, "");
    AddIcon("Icon", story, {0.5f, 0.5f}, {0, 4}, 84, "📜").raycastTarget = false;
    story.anchoredPosition = {kBookSize.x / 2 - 70, heading.anchoredPosition.y};
    screen.SetActive(false);
    return screen;
}

}  // namespace tt
