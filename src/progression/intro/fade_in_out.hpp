#pragma once

#include <string>
#include <vector>

#include "flow/ui/base_ui_menu.hpp"
#include "platform/coroutine.hpp"
#include "platform/math.hpp"
#include "platform/object.hpp"
#include "platform/sprite.hpp"

namespace tt {

class Button;
class CanvasGroup;
class CharacterAnimationController;
class GameObject;
class Image;
class PopUpAnimation;
class SkeletonAnimation;
class Text;
class TileFlyingAnimation;
class Transform;

// The opening story of the very first start: a map zooms in under a title, the rabbit and the
// tiger take turns in talk bubbles that type themselves, the rabbit flees by plane, a fan of tiles
// flies in, and Play starts level 1. The whole story is one chain of steps, each begun when the one
// before has ended; Skip stops the chain and goes straight to the tiles.
class FadeInOut : public BaseUIMenu {
public:
    static inline Ref<FadeInOut> Instance;

    Ref<Button> SkipIntroButton;
    // Characters typed a second.
    float typeSpeed = 30;
    std::string firstTitle, firstDescription;
    Ref<Text> firstTitleText, firstDescriptionText;
    // The opening map; its group fades it with its landmarks.
    Ref<Transform> mapImage;
    Ref<CanvasGroup> mapGroup;
    Ref<Image> rabbitObject, tigerObject;
    Ref<Transform> rabbitScreenExclamationMark, rabbitScreenQuestionMark;
    Ref<Image> TigerSmall, RabbitSmall, Plane;
    Ref<Image> rabbitTalkBox;
    Ref<Text> rabbitTalkBoxText;
    // Entries 0, 1, 3, 4 and 5 are spoken.
    std::vector<std::string> rabbitTexts;
    Ref<Transform> rabbitSmallDotDotChat;
    Ref<Text> rabbitSmallDotDotChatText;
    Ref<Image> tigerTalkBox;
    Ref<Text> tigerTalkBoxText;
    // Entries 0 to 4 are spoken.
    std::vector<std::string> tigerTexts;
    Ref<Transform> tigerSmallDotDotChat;
    Ref<Text> tigerSmallDotDotChatText;
    // The tiger's bubble once he has said who he is, and the name it carries.
    SpritePtr tigerNamedTextBox;
    Ref<GameObject> tigerName;
    // The dimmed colour of whoever is not speaking.
    Color colorReference = Color::Rgb(120, 120, 130);
    std::vector<Ref<CharacterAnimationController>> allRabbits, allTigers;
    Ref<SkeletonAnimation> RunAndFly;
    Ref<TileFlyingAnimation> tileFlight;
    Ref<PopUpAnimation> panel;
    Ref<Button> playButton;

    static constexpr int kRabbitLines = 6;
    static constexpr int kTigerLines = 5;

    void Awake() override;
    // Each showing plays the story from its first step.
    void Init(const InitParams& initParams) override;
    // Put away, its sequences end with it (the engine stops them).
    void OnDisable() override;
    // The back key skips the story while it plays, and then puts it away to the map.
    void HandleSafeChoice() override;

    void StartMapAnimation();
    void SkipIntro();
    // Hides every piece of the scene at once (the panel's entrance does it too).
    void ObjectToDisable();
    void PlayBtnClick();
    // True while the chain of steps runs (until the tiles start to fly).
    bool Playing() const { return static_cast<bool>(m_chain); }

    // The seconds a line of `text` takes to type at `speed` characters a second.
    static float TypingTime(const std::string& text, float speed);

private:
    enum class Who { Rabbit, Tiger };
    struct Speaker {
        Ref<Image> bubble;
        Ref<Text> text;
        Ref<Transform> thinking;
        Ref<Text> dots;
        Vec3 thinkingScale;
    };
    // Runs after the typing of a line is done, before its hold.
    using LineAction = void (FadeInOut::*)();

    Speaker SpeakerOf(Who who) const;
    Coroutine Story();
    Coroutine MapSteps();
    Coroutine TigerSteps();
    Coroutine RabbitToTigerSteps();
    Coroutine TigerToRabbitSteps();
    Coroutine RabbitEscapeSteps();
    Coroutine TigerAngrySteps();
    Coroutine Line(Who who, std::string text, float hold, bool closing, LineAction whenTyped = nullptr);
    Coroutine Entrance(Who who);
    Coroutine Exit(Who who);
    Coroutine DotDotAnim(Ref<Text> text);
    void StartDots(Who who);
    void StopDots();
    void PlayAll(Who who, const std::string& clip);
    void Escape();
    void StartTileFlight();

    CoroutineHandle m_chain;
    std::vector<CoroutineHandle> m_dots;
    bool m_checked = false;
};

}  // namespace tt
