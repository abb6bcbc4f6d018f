/*
 * Checks where columns and rows put UI elements and how large they report themselves. The fixture
 * makes rects under one parent with anchors and a position that the layout has to overwrite. A
 * test gathers them into a column or row, calls Place, and reads the result back as centres
 * measured from the parent's centre, so a rect's own pivot drops out of the expected numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/rect_transform.hpp"
#include "platform/ui/stack_layout.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

class StackLayoutTest : public ::testing::Test {
protected:
    RectTransform& Rect(const std::string& name, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
        auto& rect = static_cast<RectTransform&>(world.CreateObject(name, &parent, true).transform());
        rect.sizeDelta = size;
        rect.pivot = pivot;
        // Where a builder left it: the layout must move it, whatever its anchors were.
        rect.anchorMin = rect.anchorMax = {0, 1};
        rect.anchoredPosition = {999, 999};
        return rect;
    }
    // The element's centre from its parent's centre.
    static Vec2 Centre(const RectTransform& rect) {
        EXPECT_EQ(rect.anchorMin, (Vec2{0.5f, 0.5f}));
        EXPECT_EQ(rect.anchorMax, (Vec2{0.5f, 0.5f}));
        // Takes the pivot's offset out again: a rect 60 tall with its pivot at the top and placed
        // at y 110 has its centre at 110 - 0.5 * 60 = 80.
        return rect.anchoredPosition - Vec2{(rect.pivot.x - 0.5f) * rect.sizeDelta.x, (rect.pivot.y - 0.5f) * rect.sizeDelta.y};
    }

    test::TestWorld world;
    // Built from world, so it must stay declared after it: members are initialised in declaration
    // order.
    Transform& parent = world.CreateObject("Card", nullptr, true).transform();
};

TEST_F(StackLayoutTest, AColumnStacksItsEntriesDownFromTheTopWithItsGap) {
    RectTransform& icon = Rect("Icon", {150, 150});
    RectTransform& line = Rect("Line", {600, 60}, {0.5f, 1});  // a pivot at its top: placed by its middle still
    RectTransform& reward = Rect("Reward", {620, 130});
    RectTransform& claimed = Rect("Claimed", {620, 100});
    RectTransform& badge = Rect("Badge", {40, 40});
    RectTransform& left = Rect("Left", {200, 124});
    RectTransform& right = Rect("Right", {300, 110});

    StackColumn column(30);
    column.Add(icon);
    // The 10 comes on top of the column's gap, so 40 lies above the line.
    column.Add(line, 10);
    const int rewardSlot = column.Add(reward);
    column.AddInstead(claimed);
    column.Space(50);
    // The row counts as one entry, as tall as its taller item: 124.
    column.Add(StackRow::WithGap(20).Add(left).Add(right));
    column.Attach(badge, rewardSlot, {300, 60});
    // 150 + 40 + 60 + 30 + 130 + 30 + 50 + 30 + 124
    EXPECT_FLOAT_EQ(column.Height(), 644);

    // 300 is the column's top edge, so the icon's centre lands at 300 - 150 / 2 = 225.
    column.Place(300);
    EXPECT_EQ(Centre(icon), (Vec2{0, 225}));
    EXPECT_EQ(Centre(line), (Vec2{0, 80}));
    EXPECT_EQ(Centre(reward), (Vec2{0, -45})) << "an alternative shares its slot";
    EXPECT_EQ(Centre(claimed), (Vec2{0, -45}));
    EXPECT_EQ(Centre(badge), (Vec2{300, 15})) << "an attached element follows its slot";
    // The row under the empty space: 520 wide, centred.
    EXPECT_EQ(Centre(left), (Vec2{-160, -282}));
    EXPECT_EQ(Centre(right), (Vec2{110, -282}));
}

TEST_F(StackLayoutTest, ARowOfAPitchLinesUpWithAnotherOfThatPitchWhateverTheWidths) {
    RectTransform& sound = Rect("Sound", {170, 170});
    RectTransform& music = Rect("Music", {170, 170});
    RectTransform& soundLabel = Rect("SoundLabel", {240, 50});
    RectTransform& musicLabel = Rect("MusicLabel", {240, 50});
    const StackRow switches = StackRow::WithPitch(300).Add(sound).Add(music, 15);
    const StackRow labels = StackRow::WithPitch(300).Add(soundLabel).Add(musicLabel);
    // The width is one pitch plus half an item at either end, 300 + 170; the lift of 15 counts
    // above and below, 170 + 2 * 15.
    EXPECT_EQ(switches.Size(), (Vec2{470, 200})) << "a lifted item makes the row taller both ways";
    // A row is placed by its middle, whereas the column hangs down from the y it is given.
    switches.Place(100);
    labels.Place(-20);
    EXPECT_EQ(Centre(sound), (Vec2{-150, 100}));
    EXPECT_EQ(Centre(music), (Vec2{150, 115}));
    EXPECT_EQ(Centre(soundLabel).x, Centre(sound).x);
    EXPECT_EQ(Centre(musicLabel).x, Centre(music).x);
}

}  // namespace
}  // namespace tt
