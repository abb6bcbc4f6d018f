// The story page: how the rabbit's trail begins, in four drawn pictures.
#include "content/screens/story_page_screen.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "content/hero_outfit.hpp"
#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/temp_tap_to_skip.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "progression/menu/game_story.hpp"

namespace tt {
namespace {

using namespace screens;
using theme::TextRole;

// Figure positions are measured from the centre, so the visible area runs to 440 on either side
// and 430 up and down.
constexpr Vec2 kPictureSize{880, 860};
constexpr std::string_view kHero = "🐰";
constexpr float kLineHeight = 150;

// One emoji in a picture. The glyph pointer is not owned and must outlive the figure; the table
// below uses string literals.
struct Figure {
    const char* glyph;
    Vec2 position;  // from the picture's centre
    float size;
};

// The content of one page: the sky goes to the shared picture frame, while the ground, the figures
// and the line belong to the page itself.
struct StoryPicture {
    Color sky;
    Color ground;  // Clear: no ground strip
    const char* line;
    std::vector<Figure> figures;
};

// The table is built on the first call and kept until the program ends, so the returned reference
// stays valid. Its order is the order of the pages. Within a picture, figures are created in list
// order and later ones lie over earlier ones, as the last picture's tiger does over the lower part
// of the castle.
const std::vector<StoryPicture>& Pictures() {
    static const std::vector<StoryPicture> pictures = {
        {theme::kStorySkyMeadow, theme::kStoryGround, "Bunny grows the sweetest carrots at the edge of the old forest.",
         {{"☀️", {300, 330}, 150}, {"🐰", {-60, -170}, 300}, {"🥕", {190, -250}, 120}, {"🥕", {300, -220}, 110},
          {"🌼", {-330, -300}, 90}, {"🌷", {-240, -330}, 80}}},
        {theme::kStorySkyNight, theme::kStoryGroundNight, "One night the tiger crept in and carried off every carrot.",
         {{"🌙", {-300, 330}, 130}, {"⭐", {120, 350}, 60}, {"⭐", {320, 260}, 50}, {"🐯", {80, -150}, 320},
          {"🥕", {-250, -220}, 110}, {"🥕", {-330, -290}, 100}, {"💨", {-120, -80}, 110}}},
        {theme::kStorySkyForest, theme::kStoryGround, "A trail of tiles winds through the forest to the tiger's hideout.",
         {{"🌲", {-320, 120}, 200}, {"🌲", {330, 60}, 220}, {"🗺️", {0, 180}, 220}, {"🐰", {-150, -200}, 230},
          {"🧩", {120, -280}, 100}, {"🧩", {250, -200}, 90}}},
        {theme::kStorySkyDesert, Color::Clear(), "Match the tiles, clear the trail and bring the carrots home!",
         {{"🏰", {220, 170}, 260}, {"🐯", {240, 30}, 110}, {"🐰", {-170, -150}, 300}, {"🥕", {40, -250}, 140},
          {"✨", {-330, 250}, 100}}},
    };
    return pictures;
}

// The figures over the picture and the line under it, shown while picture `number` is. The page
// stands at the card's middle; its figures and its line follow the picture's and the line's slots.
GameObject& BuildPage(Dialog& d, int number, const StoryPicture& picture, int pictureSlot, int lineSlot) {
    const std::string name = "Page " + std::to_string(number + 1);
    RectTransform& page = UiElement(name.c_str(), d.card, {0, 0});
    RectTransform& figures = UiElement("Figures", page, kPictureSize);
    d.rows.Attach(figures, pictureSlot);
    // A ground with zero alpha means no strip at all, so no object is made for it.
    if (picture.ground.a > 0) {
        // The strip is centred 150 above the picture's bottom edge and is 270 tall, so it covers
        // 15 to 285. Being 28 narrower than the picture, it leaves 14 free on each side and the
        // frame's outline stays visible.
        RectTransform& ground = UiElement("Ground", figures, {0.5f, 0}, {0, 150}, {kPictureSize.x - 28, 270});
        auto& image = ground.gameObject().AddComponent<Image>();
        image.sprite = MakeShapeSprite("StoryGround", Sprite::Shape::RoundedRect, {220, 70}, picture.ground, Color::Clear(),
                                       0, Color::Clear(), theme::kCardRadius);
        // The strip lies over the picture, which is itself a button, and must not take the taps
        // meant for it.
        image.raycastTarget = false;
    }
    for (std::size_t i = 0; i < picture.figures.size(); ++i) {
        const Figure& figure = picture.figures[i];
        const std::string figureName = "Figure " + std::to_string(i + 1);
        // The hero in the outfit the player chose.
        if (std::string_view(figure.glyph) == kHero)
            hero_outfit::HeroFigure(figureName.c_str(), figures, figure.position, figure.size);
        else
            AddIcon(figureName.c_str(), figures, {0.5f, 0.5f}, figure.position, figure.size, figure.glyph);
    }
    Text& line = Label("Line", page, picture.line, TextRole::Body, {860, kLineHeight}, theme::kInk, true);
    d.rows.Attach(RectOf(line.gameObject()), lineSlot);
    // The pages all occupy the same two slots, so each starts hidden and they would overlap if
    // several were active together.
    page.gameObject().SetActive(false);
    return page.gameObject();
}

// Builds one frame and one row for the line, then lays every page over those two places. The order
// of the d.Add, Space and Action calls is the order from top to bottom: picture, line, Back and
// Next, Play.
GameObject& BuildStoryPage(Transform* parent) {
    Dialog d("GameStory_2", parent, theme::CardSize::Full, "The Carrot Trail");
    auto& story = d.root.AddComponent<GameStory>();
    story.UILayer = eUILayer::Popup;
    // No drawing group of its own: the notice of a damaged save, pushed after it, goes over it.
    RectTransform& frame = UiElement("Picture", d.card, kPictureSize);
    // The frame's image gets no sprite here; it is handed to the skip component together with the
    // list of skies.
    auto& image = frame.gameObject().AddComponent<Image>();
    story.pictureButton = &frame.gameObject().AddComponent<Button>();
    const int pictureSlot = d.Add(frame);
    // Reserves an empty row, because the text that fills it is a separate label on each page.
    const int lineSlot = d.rows.Space(kLineHeight);
    auto& skip = d.root.AddComponent<TempTapToSkip>();
    skip.img = &image;
    const auto& pictures = Pictures();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        // A sky and a page are added in the same pass, so index i means the same picture in
        // imgList and in pages. A page added to just one list would put the backgrounds out of
        // step.
        skip.imgList.push_back(MakeShapeSprite("StorySky", Sprite::Shape::RoundedRect, kPictureSize * 0.25f,
                                               pictures[i].sky, theme::kOutline, 2, Color::Clear(), theme::kCardRadius));
        story.pages.push_back(&BuildPage(d, static_cast<int>(i), pictures[i], pictureSlot, lineSlot));
    }
    story.pictures = &skip;
    constexpr Vec2 kTurnButton{280, 110};
    story.backButton = &HouseButton("Back", d.card, "Back", false, kTurnButton);
    story.nextButton = &HouseButton("Next", d.card, "Next", false, kTurnButton);
    // The button centres are 600 apart and each button is 280 wide, so their outer edges lie 300 +
    // 140 = 440 from the middle, level with the sides of the picture.
    d.Add(StackRow::WithPitch(600).Add(RectOf(story.backButton->gameObject())).Add(RectOf(story.nextButton->gameObject())));
    story.playButton = &d.Action("Play", "Play", true);
    story.closeButton = &d.CloseButton();
    return d.End();
}

}  // namespace

void RegisterStoryPageScreen() { Resources::Register(std::string(GlobalInfo::Story), BuildStoryPage); }

}  // namespace tt
