// The small shared helpers: searches by name, geometry, sizes and pivots, and the tiny scene
// components (picture stepper, toggle, timed removal, turning, test mode).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/stored_keys.hpp"
#include "flow/auto_destroy.hpp"
#include "flow/button_toggle.hpp"
#include "flow/game_data.hpp"
#include "flow/game_helper.hpp"
#include "flow/rotate.hpp"
#include "flow/temp_tap_to_skip.hpp"
#include "flow/test_mode.hpp"
#include "flow/tranform_extensions.hpp"
#include "platform/game_object.hpp"
#include "platform/random.hpp"
#include "platform/settings_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "support/active_settings.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

// Builds small object trees in a bare test world without starting the game. Components that do
// their work on start need a world.Frames or world.Seconds call before they are checked.
class Utilities : public ::testing::Test {
protected:
    // Without a parent the object stands at the top of the scene. The inactive state is set after
    // creation, so the object is in its parent's child list either way.
    GameObject& Make(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject& object = GameObject::Create(name, parent ? &parent->transform() : nullptr, true);
        object.SetActive(active);
        return object;
    }
    // Root
    //   Shelf
    //     Jar        (the first "Jar" depth first)
    //     Box
    //       jar lid
    //   Jar          (found second)
    //   Row
    //     Slot 1, Slot 2 (inactive), Slot 3, Label
    GameObject& Hierarchy() {
        // The order of the calls is the order of the children, and the searches below depend on
        // it. Moving a line here changes which match comes first.
        GameObject& root = Make("Root");
        GameObject& shelf = Make("Shelf", &root);
        Make("Jar", &shelf);
        GameObject& box = Make("Box", &shelf);
        Make("jar lid", &box);
        Make("Jar", &root);
        GameObject& row = Make("Row", &root);
        Make("Slot 1", &row);
        // The only inactive object of the tree. It is what tells the searches and counts that
        // include inactive children from those that do not.
        Make("Slot 2", &row, false);
        Make("Slot 3", &row);
        Make("Label", &row);
        return root;
    }
    // Gives the path below the topmost object, whose own name is left out: the lid reads
    // "Shelf/Box/jar lid". A null result reads "none", so a failed search can be compared like any
    // other.
    static std::string PathOf(const Transform* t) {
        if (!t) return "none";
        std::string path = t->gameObject().name;
        // The walk stops at the ancestor that has no parent, and this is what drops "Root" from
        // the path.
        for (const Transform* p = t->parent(); p && p->parent(); p = p->parent()) path = p->gameObject().name + "/" + path;
        return path;
    }
    static std::vector<std::string> Names(const std::vector<Transform*>& found) {
        std::vector<std::string> names;
        for (const Transform* t : found) names.push_back(PathOf(t));
        return names;
    }

    // Declared before the world, so the settings are set up first and go last. Objects that are
    // destroyed with the world can still reach them.
    test::ActiveSettings settings;
    test::TestWorld world;
};

TEST_F(Utilities, SearchesByNameGoDepthFirstAndTheFirstMatchWins) {
    const Transform& root = Hierarchy().transform();
    struct Case {
        const char* name;
        Transform* found;
        const char* expected;
    };
    // Every search runs while this list is built, and the loop only compares paths. The prefix
    // "Sl" has to pass over "Shelf" to reach "Slot 1", and "JAR " with its blank has to pass over
    // "Jar" to reach the lid.
    for (const Case& c : {
             Case{"same name twice: the deeper one found first", TranformExtensions::FindDeepChild(root, "Jar"), "Shelf/Jar"},
             Case{"case matters", TranformExtensions::FindDeepChild(root, "jar"), "none"},
             Case{"case ignored", TranformExtensions::FindDeepChildToLower(root, "JAR LID"), "Shelf/Box/jar lid"},
             Case{"by prefix", TranformExtensions::FindDeepChildWithStartName(root, "Sl"), "Row/Slot 1"},
             Case{"by prefix, case ignored", TranformExtensions::FindDeepChildWithStartNameToLower(root, "JAR "),
                  "Shelf/Box/jar lid"},
             Case{"the object itself is not searched", TranformExtensions::FindDeepChild(root, "Root"), "none"},
         })
        EXPECT_EQ(PathOf(c.found), c.expected) << c.name;
}

TEST_F(Utilities, SearchesForManyStopBelowAMatchAndSiblingsSkipInactiveOnesWhenAsked) {
    GameObject& root = Hierarchy();
    // Added under the root after Row, so it comes last in the depth-first order. Its child also
    // begins with "Slot" and would be listed if the search went on below a match.
    GameObject& nested = Make("Slot 4", &root);
    Make("Slot 4a", &nested);
    const Transform& t = root.transform();
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(TranformExtensions::FindDeepChildsWithStartName(t, "Slot")), (V{"Row/Slot 1", "Row/Slot 2", "Row/Slot 3", "Slot 4"}))
        << "nothing below Slot 4, itself a match";
    EXPECT_EQ(Names(TranformExtensions::FindDeepChildsWithStartNameToLower(t, "jar")), (V{"Shelf/Jar", "Shelf/Box/jar lid", "Jar"}));
    // Only the row's slots come back and not Slot 4, which sits one level higher: the first match
    // fixes the parent whose children are looked at.
    EXPECT_EQ(Names(TranformExtensions::FindChildsSameDeep(t, "Slot", false)), (V{"Row/Slot 1", "Row/Slot 3"}));
    EXPECT_EQ(Names(TranformExtensions::FindChildsSameDeep(t, "Slot", true)), (V{"Row/Slot 1", "Row/Slot 2", "Row/Slot 3"}));
    EXPECT_TRUE(TranformExtensions::FindChildsSameDeep(t, "Nothing", true).empty());
    const Transform& row = *t.Find("Row");
    EXPECT_EQ(TranformExtensions::GetChildCount(row, true), 4);
    EXPECT_EQ(TranformExtensions::GetChildCount(row, false), 3);
    // The buttons are added to the last child first. The result must still begin with Slot 1, so
    // it follows the order of the children and not the order of adding.
    row.GetChild(3)->gameObject().AddComponent<Button>();
    row.GetChild(0)->gameObject().AddComponent<Button>();
    // From the root the buttons are two levels down, so the list is empty. From the row, their
    // parent, both are found.
    const auto buttons = TranformExtensions::GetComponentsInChildrenFD<Button>(t);
    EXPECT_TRUE(buttons.empty()) << "direct children only";
    ASSERT_EQ(TranformExtensions::GetComponentsInChildrenFD<Button>(row).size(), 2u);
    EXPECT_EQ(TranformExtensions::GetComponentsInChildrenFD<Button>(row)[0]->gameObject().name, "Slot 1");
}

TEST_F(Utilities, AnglesAndTurns) {
    struct Case {
        const char* name;
        float actual, expected;
    };
    // A quarter turn takes (1, 0) to (0, -1), which is clockwise, and leaves z at 5.
    const Vec3 turned = GameHelper::Rotate(Vec3{1, 0, 5}, 90);
    // The flat version turns about the up axis, so y stays 3 and x shrinks by the cosine: 2 x cos
    // 60 = 1.
    const Vec2 flat = GameHelper::Rotate(Vec2{2, 3}, 60);
    // Angles run from the first point to the second and lie between -180 and 180 degrees, so
    // down-left is -135 and not 225. The tolerance takes up the rounding of the float functions.
    for (const Case& c : {
             Case{"up from the first point", GameHelper::GetAngleInDegree(Vec2{1, 1}, Vec2{1, 4}), 90},
             Case{"left, in radians", GameHelper::GetAngleInRadian(Vec2{0, 0}, Vec2{-2, 0}), kPi},
             Case{"down-left", GameHelper::GetAngleInDegree(Vec2{0, 0}, Vec2{-1, -1}), -135},
             Case{"3D ignores z", GameHelper::GetAngleInDegree(Vec3{0, 0, 9}, Vec3{1, 1, -4}), 45},
             Case{"one vector", GameHelper::GetAngleInDegree(Vec3{0, -3, 0}), -90},
             Case{"about the back axis: right turns down, x", turned.x, 0},
             Case{"about the back axis: right turns down, y", turned.y, -1},
             Case{"about the back axis: z stays", turned.z, 5},
             Case{"about the up axis: x by the cosine", flat.x, 1},
             Case{"about the up axis: y stays", flat.y, 3},
         })
        EXPECT_NEAR(c.actual, c.expected, 1e-4) << c.name;
}

TEST_F(Utilities, ChildrenAreListedAndDeletedAtOnceAndDepthFollowsHeight) {
    GameObject& root = Hierarchy();
    Transform& row = *root.transform().Find("Row");
    EXPECT_EQ(Names(GameHelper::GetAllChilds(row)), (std::vector<std::string>{"Row/Slot 1", "Row/Slot 2", "Row/Slot 3", "Row/Label"}));
    // The children are counted right after the call, with no frame in between. Code that refills a
    // container in the same frame can rely on finding it empty.
    GameHelper::DeleteAllChilds(row);
    EXPECT_EQ(row.childCount(), 0) << "at once, not at the end of the frame";
    GameObject& piece = Make("Piece");
    piece.transform().SetPosition({3, -250, 7});
    // The depth becomes a hundredth of the height, so y = -250 gives z = -2.5 and the old z of 7
    // is lost. Lower pieces get a smaller z.
    GameHelper::OrderByY(piece.transform());
    EXPECT_NEAR(piece.transform().position().z, -2.5f, 1e-5);
    EXPECT_NEAR(piece.transform().position().x, 3, 1e-5);
}

TEST_F(Utilities, SizesFollowTheAspectAndThePivotMovesWithoutMovingTheElement) {
    GameObject& canvas = Make("Canvas");
    // The cast holds only because Make creates its objects with a rect transform. An object with a
    // plain transform must not be passed here.
    auto& rect = static_cast<RectTransform&>(Make("Picture", &canvas).transform());
    // The aspect is height over width. A width of 300 at 0.5 gives a height of 150, while a height
    // of 300 at the same aspect gives a width of 300 / 0.5 = 600.
    GameHelper::SetSizeByWidth(rect, 300, 0.5f);
    EXPECT_EQ(rect.sizeDelta, (Vec2{300, 150}));
    GameHelper::SetSizeByHeight(rect, 300, 0.5f);
    EXPECT_EQ(rect.sizeDelta, (Vec2{600, 300}));

    auto& image = rect.gameObject().AddComponent<Image>();
    // Without a sprite there is no aspect to follow, so the size set before has to stay.
    GameHelper::SetSizeByWidth(image, 100);
    EXPECT_EQ(rect.sizeDelta, (Vec2{600, 300})) << "no sprite: nothing changes";
    auto sprite = std::make_shared<Sprite>();
    // Twice as high as wide. A width of 100 therefore gives a height of 200, and a height of 100
    // gives a width of 50.
    sprite->size = {64, 128};
    sprite->pivot = {0.25f, 0};
    image.sprite = sprite;
    GameHelper::SetSizeByWidth(image, 100);
    EXPECT_EQ(rect.sizeDelta, (Vec2{100, 200}));
    GameHelper::SetSizeByHeight(image, 100);
    EXPECT_EQ(rect.sizeDelta, (Vec2{50, 100}));

    rect.anchoredPosition = {40, 60};
    const auto before = rect.GetWorldCorners();
    // Takes over the sprite's pivot. The element is placed by its pivot, so its position has to
    // change along with it, or the picture would jump: at a width of 50, moving the pivot by 0.25
    // is worth 12.5 units.
    GameHelper::SetPivot(rect);
    EXPECT_EQ(rect.pivot, (Vec2{0.25f, 0}));
    const auto after = rect.GetWorldCorners();
    // Corners are compared in world space, which catches a jump whatever mix of pivot and position
    // caused it.
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_NEAR(after[i].x, before[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(after[i].y, before[i].y, 1e-3) << "corner " << i;
    }
}

TEST_F(Utilities, ARandomValueWithARandomSignStaysInItsRangeEitherSide) {
    // A fixed seed makes each run draw the same 200 values, so the check for both signs cannot
    // fail by chance.
    Random::InitState(7);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const float v = GameHelper::GetRandom1(2, 5);
        EXPECT_GE(std::abs(v), 2.0f);
        EXPECT_LE(std::abs(v), 5.0f);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

TEST_F(Utilities, PicturesStepByTapsAndStopAtEitherEnd) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        int shown;
    };
    // Only id 1 goes forward, any other goes back, and both ends hold. {1, 1, 7} runs 0, 1, 2 and
    // back to 1; five times 1 stops at 2, the last of three pictures.
    const std::vector<Case> cases = {
        {"the first on start", {}, 0},
        {"id 1 goes on", {1}, 1},
        {"the last picture stays", {1, 1, 1, 1, 1}, 2},
        {"back from the first stays", {0}, 0},
        {"any other id goes back", {1, 1, 7}, 1},
        {"negative ids too", {1, -1}, 0},
    };
    for (const Case& c : cases) {
        GameObject& object = Make(c.name);
        auto& image = object.AddComponent<Image>();
        auto& skip = object.AddComponent<TempTapToSkip>();
        skip.img = &image;
        for (int i = 0; i < 3; ++i) skip.imgList.push_back(MakeEmojiSprite("Picture " + std::to_string(i), "🐰"));
        std::vector<int> heard;
        // The listener is added before the first frame, so it also hears the picture shown on
        // start. The case without any taps needs this, or its list would be empty.
        skip.OnPictureShown.AddListener([&heard](int n) { heard.push_back(n); });
        world.Frames(1);
        for (int id : c.ids) skip.ScreenClick(id);
        EXPECT_EQ(skip.currentBgNumber, c.shown) << c.name;
        EXPECT_EQ(image.sprite, skip.imgList[static_cast<std::size_t>(c.shown)]) << c.name;
        ASSERT_FALSE(heard.empty()) << c.name;
        EXPECT_EQ(heard.back(), c.shown) << c.name;
    }
    GameObject& empty = Make("No pictures");
    // Neither an image nor a list is set here, so both the start and the tap have to cope with
    // having nothing to show.
    auto& none = empty.AddComponent<TempTapToSkip>();
    world.Frames(1);
    none.ScreenClick(1);
    EXPECT_EQ(none.currentBgNumber, 0) << "nothing to step through";
}

TEST_F(Utilities, AToggleShowsItsStateByTheFirstModeSet) {
    const Color gray{0.5f, 0.5f, 0.5f, 1};
    struct Case {
        const char* name;
        bool text, textAndColor, offIcon, colorIcon;
        bool on;
        const char* word;  // what the text then says ("" untouched)
        Color tint;
        bool offIconShown;
        bool onSprite;
    };
    // The flags are tried in a fixed order: text, off icon, text with colour, colour, and with
    // none set the two pictures. The first row sets all four and only the word changes; the second
    // drops the text flag and the off icon wins over the two that remain.
    const std::vector<Case> cases = {
        {"text only", true, true, true, true, false, "OFF", Color::White(), true, true},
        {"off icon", false, true, true, true, false, "", Color::White(), true, true},
        {"off icon, on", false, false, true, false, true, "", Color::White(), false, true},
        {"text and colour", false, true, false, true, false, "OFF", gray, true, true},
        {"text and colour, on", false, true, false, false, true, "ON", Color::White(), true, true},
        {"pictures", false, false, false, false, false, "", Color::White(), true, false},
        {"colour", false, false, false, true, false, "", gray, true, true},
    };
    const SpritePtr onSprite = MakeEmojiSprite("On", "🔊"), offSprite = MakeEmojiSprite("Off", "🔇");
    for (const Case& c : cases) {
        GameObject& object = Make(c.name);
        auto& image = object.AddComponent<Image>();
        // Starts on the on picture, and the mark below starts active. Modes that do not use them
        // must leave them so, which is why most rows expect both as true.
        image.sprite = onSprite;
        GameObject& mark = Make("Off", &object);
        Text& text = Make("State", &object).AddComponent<Text>();
        auto& toggle = object.AddComponent<ButtonToggle>();
        toggle.OffIcon = &mark;
        toggle.textState = &text;
        toggle.spriteOn = onSprite;
        toggle.spriteOff = offSprite;
        toggle.IsUseTextState = c.text;
        toggle.IsUseTextAndColor = c.textAndColor;
        toggle.IsUseOffIcon = c.offIcon;
        toggle.IsColorIcon = c.colorIcon;
        // The state is set without running a frame, so the toggle has to show it at once.
        toggle.SetState(c.on);
        EXPECT_EQ(text.text, c.word) << c.name;
        EXPECT_EQ(image.color, c.tint) << c.name;
        EXPECT_EQ(mark.activeSelf(), c.offIconShown) << c.name;
        EXPECT_EQ(image.sprite == onSprite, c.onSprite) << c.name;
    }
}

TEST_F(Utilities, AToggleTakesItsOwnImageAndButtonAndRaisesEveryPress) {
    GameObject& object = Make("Switch");
    auto& image = object.AddComponent<Image>();
    // No image or button is assigned by hand. The toggle finds the image already on its object and
    // adds the missing button, which is there right after this call and before any frame.
    auto& toggle = object.AddComponent<ButtonToggle>();
    toggle.IsColorIcon = true;
    int presses = 0;
    toggle.OnClick.AddListener([&presses] { ++presses; });
    Button* button = object.GetComponent<Button>();
    ASSERT_NE(button, nullptr) << "a button is added when there is none";
    // Pressed twice, because each press has to be passed on to the toggle's own event and not just
    // the first.
    button->onClick.Invoke();
    button->onClick.Invoke();
    EXPECT_EQ(presses, 2);
    toggle.SetState(false);
    EXPECT_EQ(image.color, (Color{0.5f, 0.5f, 0.5f, 1})) << "the object's own image";
}

TEST_F(Utilities, AnEffectLeavesAfterOneAndAHalfSecondsAndATurnerTurnsAHundredDegreesASecond) {
    // The reference turns false once the object is destroyed, so it can be asked safely after the
    // effect has gone.
    Ref<GameObject> effect(&Make("Effect"));
    effect->AddComponent<AutoDestroy>();
    GameObject& wheel = Make("Wheel");
    wheel.transform().SetLocalEulerAngles({10, 20, 30});
    wheel.AddComponent<Rotate>();
    // The two waits stop just before and just after 1.5 seconds, at 1.45 and 1.55, so the removal
    // has to fall between them.
    world.Seconds(1.45);
    EXPECT_TRUE(effect);
    world.Seconds(0.1);
    EXPECT_FALSE(effect);
    const Vec3 angles = wheel.GetComponent<Rotate>()->angle;
    EXPECT_NEAR(angles.x, 10, 1e-3);
    // After 1.55 seconds the angle is 20 + 155 = 175. The tolerance of 2 degrees is worth 0.02
    // seconds of turning and allows for where the frames fall.
    EXPECT_NEAR(angles.y, 20 + 100 * 1.55, 2) << "100 degrees a second about the vertical axis";
    EXPECT_NEAR(angles.z, 30, 1e-3);
}

TEST_F(Utilities, TestModeAddsItsCoinsOncePerDataFolder) {
    // The data object comes first, because test mode adds its coins to it during the frame below.
    auto& data = Make("GameData").AddComponent<GameData>();
    data.SetCoin(200);
    Make("Test").AddComponent<TestMode>();
    world.Frames(1);
    EXPECT_EQ(data.Coin(), 200 + TestMode::kCoins);
    EXPECT_EQ(PlayerPrefs::GetInt(stored_keys::kTestActive), 1);
    // The flag stored by the first one is still set, so a new object finds it and leaves the coins
    // alone. The sum would show twice kCoins if the flag were ignored.
    Make("Test again").AddComponent<TestMode>();
    world.Frames(1);
    EXPECT_EQ(data.Coin(), 200 + TestMode::kCoins) << "a later start adds nothing";
}

}  // namespace
}  // namespace tt
