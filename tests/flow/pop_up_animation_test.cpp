/*
 * Runs a pop-up panel's fades on simulated time and checks the alpha, position and button scale
 * they leave behind. The fixture builds a canvas, a panel and a button and hands them to the
 * component. The test then starts a fade, advances the world past its end and reads the results
 * through the fixture's pointers.
 */
#include "flow/ui/pop_up_animation.hpp"

#include <gtest/gtest.h>

#include "platform/game_object.hpp"
#include "platform/math.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/rect_transform.hpp"
#include "support/test_world.hpp"

namespace tt {
namespace {

struct PanelFixture {
    PanelFixture() {
        GameObject& canvasObject = GameObject::Create("Canvas", nullptr, true);
        canvasObject.AddComponent<Canvas>();
        GameObject& panelObject = GameObject::Create("Panel", &canvasObject.transform(), true);
        group = &panelObject.AddComponent<CanvasGroup>();
        // The cast is unchecked and relies on the panel's transform being a RectTransform.
        rect = static_cast<RectTransform*>(&panelObject.transform());
        button = &GameObject::Create("Play", rect, true).transform();
        animation = &panelObject.AddComponent<PopUpAnimation>();
        animation->canvasGroup = group;
        animation->rectTransform = rect;
        animation->playBtn = button;
    }
    CanvasGroup* group;
    RectTransform* rect;
    Transform* button;
    PopUpAnimation* animation;
};

TEST(PopUpAnimationTest, ThePanelFadesInAndOutAndThePlayButtonPulses) {
    test::TestWorld world;
    PanelFixture panel;
    panel.group->alpha = 0;
    panel.animation->PanelFadeIn();
    world.Seconds(1.1);
    EXPECT_FLOAT_EQ(panel.group->alpha, 1);
    EXPECT_EQ(panel.rect->anchoredPosition, (Vec2{0, -550}));
    // The pulse started 0.6 s in and is half way: at its smallest.
    EXPECT_NEAR(panel.button->localScale().x, 0.965f, 0.002f);
    // Now 1.1 + 0.5 = 1.6 s after the fade began, so 1.0 s into the pulse: one whole cycle, back
    // at full scale.
    world.Seconds(0.5);
    EXPECT_NEAR(panel.button->localScale().x, 1.0f, 0.002f);

    panel.animation->PanelFadeOut();
    world.Seconds(1.1);
    EXPECT_FLOAT_EQ(panel.group->alpha, 0);
    EXPECT_EQ(panel.rect->anchoredPosition, (Vec2{0, -1000}));
}

}  // namespace
}  // namespace tt
