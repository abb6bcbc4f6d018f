#pragma once

#include <vector>

#include "board/tutorial_info.hpp"
#include "board/tutorial_state.hpp"
#include "common/booster_types.hpp"
#include "platform/component.hpp"
#include "platform/coroutine.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class Canvas;
class GameObject;
class Image;
class InGameTutorial1;
class RectTransform;
class Text;
class Tile;
class TutorialItems;

// The lesson overlay, made on demand from "UI/TutorialManager" under the UI root: a shade, the
// lesson panel and the presenter that runs one lesson. Ending the lesson destroys it; the next
// read of I() makes a fresh one.
class TutorialManager : public Component {
public:
    static inline Ref<TutorialManager> instance;
    // The overlay, made when there is none; nullptr when it cannot be made (no UI, no prefab).
    static TutorialManager* I();
    // The overlay if one is up; never makes one.
    static TutorialManager* Current() { return instance.Get(); }

    Ref<InGameTutorial1> inGameTutorial1;
    // The shade over the screen; it takes the presses meant for what lies under it.
    Ref<Image> black;
    // The shade over the board for tile lessons: a world picture on the "UI" sorting layer, under
    // the lesson tiles lifted to "Tutorial" (a screen shade would cover them too).
    Ref<GameObject> boardShade;
    TutorialState state = TutorialState::None;
    TutorialInfo info;
    Ref<GameObject> popup;
    SpritePtr arrowSprite;

    static constexpr float kShadeAlpha = 0.5803922f;
    static constexpr float kShadeFade = 0.3f;

    void Awake() override;
    void OnDestroy() override;

    // Decides the lesson of the current level: stores its tile key, and unless the player has
    // done it, shows it after `delay` seconds.
    static void CheckInGameTutorial(float delay);
    // The tile lesson of the current level is running and not done (the tray's step advance).
    static bool TileLessonRunning();
    // Fades the shade in and shows the popup, unless it is shown already.
    void ShowPopup();
    // Every tile of the board takes taps again.
    void EnableRequireTiles();
    // After something switched every tap area back on (a popup closing): the lesson on show holds
    // the board again, to its step's tiles or wholly.
    static void HoldBoardForLesson();
    // Records the running lesson as done and removes the overlay at once.
    void Finish();

private:
    Coroutine ShowAfter(float delay, TutorialState lesson);
};

// The base of a lesson presenter: the overlay it belongs to.
class BaseTutorial : public Component {
public:
    Ref<TutorialManager> Manager;
};

// Presents one lesson: the panel with its text and picture, and either the hand walking over the
// step's tiles, the pointer on a booster button, or a close button.
class InGameTutorial1 : public BaseTutorial {
public:
    Ref<Text> content;
    Ref<RectTransform> hand;
    Ref<RectTransform> popup;
    bool _isShow = false;
    Ref<Image> object_image;
    Ref<tt::TutorialItems> TutorialItems;
    Vec3 actualHandPos{};
    TutorialState state = TutorialState::None;
    Ref<GameObject> close;
    // The sorting canvas given to the booster button and the press area laid over it.
    Ref<Canvas> canvas;
    Ref<GameObject> pressArea;
    Ref<GameObject> BoosterButtonReference;
    // Where the panel stands (anchored position) for each kind of lesson; the layout's own.
    Vec2 tilePanelPos{};
    // Where it stands instead when the step's tiles reach up under it.
    Vec2 tileLowPanelPos{};
    Vec2 boosterPanelPos{};
    Vec2 noticePanelPos{};
    // The pointer's rest above the booster button, in canvas units.
    Vec2 posRef{0, 190};
    float endValue = 50;
    // The picture the hand shows over tiles (the pointer picture replaces it on a booster).
    SpritePtr handSprite;

    // Shows the lesson; false when its data is missing (logged once) and nothing is shown.
    bool Show(TutorialState lesson);
    void closeBtnClick();
    // The press on the highlighted booster: carries the booster out for free and ends the lesson.
    void BackToOriginalState();
    // One step of the walk: to the tile and back.
    void HandAnim(int index, Vec3 position);
    void HandAnimForBooster();
    Coroutine StartTutorailAnimOnRemaningItem();
    // Restarts the hand walk over what is left of the step.
    void UpdateListForTutorial();

    void OnDisable() override;
    void OnDestroy() override;

private:
    // Takes the sorting canvas and the press area off the booster button.
    void ReleaseButton();
    bool ShowTileSteps();
    // The panel over the board, or under it when the step's tiles lie where it would stand.
    void PlacePanelClearOf(const std::vector<Ref<Tile>>& tiles);
    bool ShowBooster();
    void ShowNotice();
    void DisableBoardTaps();
    BOOSTER_TYPE LessonBooster() const;
    CoroutineHandle m_walk;
};

// The press area laid over the highlighted booster button in a booster lesson (the button's
// collision box): a press on it reaches the presenter instead of the button.
class InGameTutorialRay : public Component {
public:
    Ref<InGameTutorial1> Manager;
    int FingerId = 0;

    void Awake() override;
};

}  // namespace tt
