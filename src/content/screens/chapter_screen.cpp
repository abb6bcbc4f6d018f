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

constexpr Vec2 kBookSize{940, 290};
constexpr float kBookStep = 320;
constexpr Vec2 kBarSize{440, 44};

Image& AddShape(const char* name, Transform& parent, Vec2 position, Vec2 size, Color fill, Color outline = Color::Clear(),
                float radius = theme::kCardRadius) {
    RectTransform& rect = UiElement(name, parent, {0.5f, 0.5f}, position, size);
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

    AddIcon("Icon", card, {0.5f, 0.5f}, {-360, 0}, 170, chapter.icon);
    AddLine("Number", card, {-40, 95}, {440, 50}, name, theme::kBodySize * 0.75f, theme::kInkSoft, true);
    AddLine("Title", card, {-40, 40}, {480, 70}, chapter.title, theme::kBodySize, theme::kInk, true);
    AddLine("Levels", card, {-40, -20}, {440, 50},
            "Levels " + std::to_string(chapter.firstLevel) + " - " + std::to_string(last), theme::kBodySize * 0.7f,
            theme::kInkSoft);
    AddShape("Track", card, {-40, -85}, kBarSize, theme::kTrack, Color::Clear(), theme::kBarRadius);
    Image& fill = AddShape("Fill", card, {-40, -85}, kBarSize, theme::kFill, Color::Clear(), theme::kBarRadius);
    fill.fillMethod = Image::FillMethod::Horizontal;
    book.chapterProgress = &fill;
    book.progressText = &AddLine("Progress", card, {-40, -83}, {440, 44}, "", theme::kBodySize * 0.6f, theme::kInk, true);
    book.goButton = &HouseButton("Go", card, "Go", true, {200, 110});
    RectOf(book.goButton->gameObject()).anchoredPosition = {330, 0};

    // The locked cover lies over everything, the button too.
    RectTransform& cover = UiElement("Locked", card, kBookSize);
    auto& veil = cover.gameObject().AddComponent<Image>();
    veil.sprite = MakeShapeSprite("ChapterLocked", Sprite::Shape::RoundedRect, kBookSize * 0.25f, theme::kLockedVeil,
                                  Color::Clear(), 0, Color::Clear(), theme::kCardRadius);
    AddIcon("Padlock", cover, {0.5f, 0.5f}, {260, 20}, 130, "🔒");
    AddLine("Reach", cover, {260, -80}, {360, 50}, "Reach level " + std::to_string(chapter.firstLevel),
            theme::kBodySize * 0.6f, theme::kButtonText, true);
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
    screen.SetActive(false);
    return screen;
}

}  // namespace tt
