/*
 * Plays a scripted scene as one coroutine chain and leads from it to a flight of tiles and a Play
 * button. Story awaits six step coroutines in turn, and these are built from Entrance, Line and
 * Exit, which find a speaker's parts through SpeakerOf. Tweens run beside the chain, so the waits
 * repeat their durations to keep the two in step. m_chain marks a running story; finishing and
 * skipping both empty it and call StartTileFlight. The landing then brings in the panel, and its
 * button starts level 1.
 */
#include "progression/intro/fade_in_out.hpp"

#include "flow/sound_controller.hpp"
#include "flow/ui/canvas_manager.hpp"
#include "flow/ui/pop_up_animation.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/easing.hpp"
#include "platform/game_object.hpp"
#include "platform/log.hpp"
#include "platform/transform.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "progression/intro/tile_flying_animation.hpp"
#include "progression/menu/menu_reference.hpp"
#include "story/character_animation_controller.hpp"

namespace tt {
namespace {

// These times are in seconds and are shared by the tweens and the waits that follow them, so a
// change here moves both together.
constexpr float kBubbleTime = 0.3f;
constexpr float kLineHold = 1.0f;
constexpr float kLineFade = 0.5f;
constexpr float kDotStep = 0.5f;
constexpr float kColourTime = 0.3f;
constexpr float kMarkTime = 0.2f;
constexpr const char* kRunAndFly = "rabbit_run_and_fly";
// Skipping plays the flight at this speed, so that it is over in a frame.
constexpr float kSkipTimeScale = 100;

// Counts UTF-8 characters by leaving out continuation bytes, whose top two bits are 10. An
// accented letter stored in two bytes counts once, so accented text types at the same pace as
// plain text.
int CharacterCount(const std::string& text) {
    int count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// Any part of the scene: an image, a text, a transform or a button.
template <class T>
void Hide(const Ref<T>& part) {
    if (part) part->gameObject().SetActive(false);
}

}  // namespace

// 60 characters at a speed of 30 take 2 seconds. A speed of zero or less gives 0, which avoids the
// division and makes the line appear without a typing wait.
float FadeInOut::TypingTime(const std::string& text, float speed) {
    return speed > 0 ? static_cast<float>(CharacterCount(text)) / speed : 0.0f;
}

void FadeInOut::Awake() {
    Instance = this;
    OnClick(SkipIntroButton, *this, &FadeInOut::SkipIntro);
    OnClick(playButton, *this, &FadeInOut::PlayBtnClick);
    // The two callbacks join the ending together: the landed tiles call in the panel, and the
    // panel clears the scene just before it fades in.
    if (tileFlight) tileFlight->onLanded = [this] {
        if (panel) panel->PanelFadeIn();
    };
    if (panel) panel->beforeFadeIn = [this] { ObjectToDisable(); };
}

void FadeInOut::Init(const InitParams& initParams) {
    BaseUIMenu::Init(initParams);
    // Init runs at each showing, but the line counts are checked for the log just once.
    if (!m_checked) {
        m_checked = true;
        if (static_cast<int>(rabbitTexts.size()) < kRabbitLines || static_cast<int>(tigerTexts.size()) < kTigerLines)
            Log::Error("opening story: the rabbit needs ", kRabbitLines, " lines and the tiger ", kTigerLines, ", it has ",
                       rabbitTexts.size(), " and ", tigerTexts.size(), "; the story goes straight to its tiles");
    }
    StartMapAnimation();
}

void FadeInOut::OnDisable() {
    // The handle has to be emptied here, or StartMapAnimation would take the old chain for a
    // running one at the next showing and return at once.
    m_chain = {};
    m_dots.clear();
}

void FadeInOut::HandleSafeChoice() {
    if (tileFlight && !tileFlight->HasStarted())
        SkipIntro();
    else
        CanvasManager::PopSelf(*this, false);
}

void FadeInOut::StartMapAnimation() {
    if (m_chain) return;
    // The steps index the rabbit's lines up to 5 and the tiger's up to 4 with no check of their
    // own, so lists that are too short must be turned away here.
    if (static_cast<int>(rabbitTexts.size()) < kRabbitLines || static_cast<int>(tigerTexts.size()) < kTigerLines) {
        SkipIntro();
        return;
    }
    m_chain = StartCoroutine(Story());
}

FadeInOut::Speaker FadeInOut::SpeakerOf(Who who) const {
    if (who == Who::Rabbit)
        return {rabbitTalkBox, rabbitTalkBoxText, rabbitSmallDotDotChat, rabbitSmallDotDotChatText, {0.8f, 0.8f, 0.8f}};
    // The negative x mirrors the tiger's thinking bubble. Entrance scales to this value, so the
    // sign has to stay in it.
    return {tigerTalkBox, tigerTalkBoxText, tigerSmallDotDotChat, tigerSmallDotDotChatText, {-0.8f, 0.8f, 0.8f}};
}

Coroutine FadeInOut::Story() {
    co_await MapSteps();
    co_await TigerSteps();
    co_await RabbitToTigerSteps();
    co_await TigerToRabbitSteps();
    co_await RabbitEscapeSteps();
    co_await TigerAngrySteps();
    // Emptied before the flight, so Playing() is already false when the tiles set off.
    m_chain = {};
    StartTileFlight();
}

Coroutine FadeInOut::MapSteps() {
    co_await WaitForSeconds(0.3);
    if (firstTitleText) {
        firstTitleText->text.clear();
        DOText(*firstTitleText, firstTitle, TypingTime(firstTitle, typeSpeed)).SetEase(Ease::Linear);
    }
    // The tween does not hold up the chain, so the typing time is waited out here with a pause of
    // 0.3 added. A title of 15 characters at speed 30 waits 0.8 seconds.
    co_await WaitForSeconds(TypingTime(firstTitle, typeSpeed) + 0.3);
    if (firstDescriptionText) {
        firstDescriptionText->text.clear();
        DOText(*firstDescriptionText, firstDescription, TypingTime(firstDescription, typeSpeed)).SetEase(Ease::Linear);
    }
    co_await WaitForSeconds(TypingTime(firstDescription, typeSpeed) + 0.3);
    if (mapImage) DOScale(*mapImage, Vec3{1.2f, 1.2f, 0}, 2);
    co_await WaitForSeconds(2);
    if (mapGroup) DOFade(*mapGroup, 0.0f, 0.5f);
    if (firstTitleText) DOFade(*firstTitleText, 0.0f, 0.2f);
    if (firstDescriptionText) DOFade(*firstDescriptionText, 0.0f, 0.2f);
    // The longest of the three fades takes 0.5 seconds; the other 0.2 is a pause before the rabbit
    // lights up.
    co_await WaitForSeconds(0.5 + 0.2);
    if (rabbitObject) DOColor(*rabbitObject, Color::White(), 1);
    co_await WaitForSeconds(1);
    PlayAll(Who::Rabbit, "0-Happy to Excited");
    co_await Entrance(Who::Rabbit);
    co_await Line(Who::Rabbit, rabbitTexts[0], kLineHold, false);
    // Line stops the dots when it ends, so they are started again for the second line. The first
    // line passes false for closing, which leaves the thinking bubble open for them.
    StartDots(Who::Rabbit);
    co_await Line(Who::Rabbit, rabbitTexts[1], kLineHold, true);
    co_await Exit(Who::Rabbit);
    if (rabbitObject) DOColor(*rabbitObject, colorReference, kColourTime);
    co_await WaitForSeconds(kColourTime);
}

Coroutine FadeInOut::TigerSteps() {
    if (tigerObject) DOFade(*tigerObject, 1.0f, 0.3f);
    if (TigerSmall) DOFade(*TigerSmall, 1.0f, 0.3f);
    co_await WaitForSeconds(0.3);
    co_await Entrance(Who::Tiger);
    PlayAll(Who::Rabbit, "1-Excited to Confused");
    if (rabbitScreenQuestionMark) DOScale(*rabbitScreenQuestionMark, 1.0f, 0.5f).SetEase(Ease::InOutBounce);
    co_await Line(Who::Tiger, tigerTexts[0], kLineHold, false);
    StartDots(Who::Tiger);
    co_await Line(Who::Tiger, tigerTexts[1], kLineHold, false);
    // He says who he is: the question turns into alarm, and he steps out of the shade.
    if (rabbitScreenQuestionMark) DOScale(*rabbitScreenQuestionMark, 0.0f, kMarkTime).SetDelay(1).SetEase(Ease::OutBounce);
    if (rabbitScreenExclamationMark)
        DOScale(*rabbitScreenExclamationMark, 1.0f, kMarkTime).SetDelay(1).SetEase(Ease::InOutBounce);
    StartDots(Who::Tiger);
    // Nothing from the marks down to the name is awaited. The marks wait out their delay of one
    // second and change over while the third line is being shown.
    if (tigerObject) DOColor(*tigerObject, Color::White(), kColourTime);
    if (TigerSmall) DOColor(*TigerSmall, Color::White(), kColourTime);
    if (tigerTalkBox && tigerNamedTextBox) tigerTalkBox->sprite = tigerNamedTextBox;
    if (tigerName) tigerName->SetActive(true);
    co_await Line(Who::Tiger, tigerTexts[2], kLineHold, true);
    co_await Exit(Who::Tiger);
    if (tigerObject) DOFade(*tigerObject, 0.0f, 0.3f);
    co_await WaitForSeconds(0.3);
}

Coroutine FadeInOut::RabbitToTigerSteps() {
    co_await WaitForSeconds(0.5);
    if (rabbitObject) DOColor(*rabbitObject, Color::White(), kColourTime);
    co_await WaitForSeconds(kColourTime);
    if (rabbitScreenExclamationMark) DOScale(*rabbitScreenExclamationMark, 0.0f, kMarkTime).SetEase(Ease::OutBounce);
    co_await WaitForSeconds(kMarkTime);
    co_await Entrance(Who::Rabbit);
    PlayAll(Who::Rabbit, "2-Confused to Affraid");
    co_await Line(Who::Rabbit, rabbitTexts[3], kLineHold, true);
    co_await Exit(Who::Rabbit);
    if (rabbitObject) DOColor(*rabbitObject, colorReference, kColourTime);
    co_await WaitForSeconds(kColourTime);
}

Coroutine FadeInOut::TigerToRabbitSteps() {
    if (tigerObject) DOFade(*tigerObject, 1.0f, 1);
    if (TigerSmall) DOFade(*TigerSmall, 1.0f, 0.3f);
    co_await WaitForSeconds(1);
    co_await Entrance(Who::Tiger);
    PlayAll(Who::Tiger, "1_Normal_to_Evil");
    co_await Line(Who::Tiger, tigerTexts[3], kLineHold, true);
    co_await Exit(Who::Tiger);
    if (tigerObject) DOFade(*tigerObject, 0.0f, 0.3f);
    // 0.3 seconds for the tiger's fade and 0.5 of empty stage before the rabbit lights up.
    co_await WaitForSeconds(0.3 + 0.5);
    if (rabbitObject) DOColor(*rabbitObject, Color::White(), kColourTime);
    co_await WaitForSeconds(kColourTime);
    PlayAll(Who::Rabbit, "3-Affraid to Angry");
    if (rabbitScreenExclamationMark) DOScale(*rabbitScreenExclamationMark, 0.0f, kMarkTime).SetEase(Ease::OutBounce);
    co_await WaitForSeconds(kMarkTime);
    // This opens the bubble for RabbitEscapeSteps, which begins with a line and has no entrance of
    // its own. The two must stay next to each other in Story.
    co_await Entrance(Who::Rabbit);
}

Coroutine FadeInOut::RabbitEscapeSteps() {
    co_await Line(Who::Rabbit, rabbitTexts[4], 0.3f, true);
    StartDots(Who::Rabbit);
    // Escape runs once the sentence is fully typed and before its hold, so the flight begins while
    // the words can still be read.
    co_await Line(Who::Rabbit, rabbitTexts[5], kLineHold, false, &FadeInOut::Escape);
    co_await Exit(Who::Rabbit);
    if (rabbitObject) DOColor(*rabbitObject, colorReference, kColourTime);
    co_await WaitForSeconds(kColourTime);
}

Coroutine FadeInOut::TigerAngrySteps() {
    if (tigerObject) DOFade(*tigerObject, 1.0f, 1);
    if (TigerSmall) DOFade(*TigerSmall, 1.0f, 0.3f);
    co_await WaitForSeconds(1);
    co_await Entrance(Who::Tiger);
    co_await Line(Who::Tiger, tigerTexts[4], kLineHold, true);
    co_await Exit(Who::Tiger);
    if (tigerObject) DOFade(*tigerObject, 0.0f, 0.3f);
    co_await WaitForSeconds(0.3);
}

// Types, holds and fades one line: 30 characters at speed 30 with a hold of 1 take 1 + 1 + 0.5 =
// 2.5 seconds. The text is taken by value, so the coroutine keeps its own copy across the waits.
// Closing shrinks just the thinking bubble; the talk bubble stays until Exit.
Coroutine FadeInOut::Line(Who who, std::string text, float hold, bool closing, LineAction whenTyped) {
    const Speaker speaker = SpeakerOf(who);
    const float typing = TypingTime(text, typeSpeed);
    if (speaker.text) {
        speaker.text->text.clear();
        // The line before faded this text to alpha 0, so without the reset the new one would type
        // unseen.
        speaker.text->color.a = 1;
        DOText(*speaker.text, text, typing).SetEase(Ease::Linear);
    }
    co_await WaitForSeconds(typing);
    if (whenTyped) (this->*whenTyped)();
    co_await WaitForSeconds(hold);
    StopDots();
    if (closing && speaker.thinking) DOScale(*speaker.thinking, 0.0f, kBubbleTime).SetEase(Ease::InBack);
    if (speaker.text) {
        speaker.text->color.a = 1;
        DOFade(*speaker.text, 0.0f, kLineFade);
    }
    co_await WaitForSeconds(kLineFade);
}

Coroutine FadeInOut::Entrance(Who who) {
    const Speaker speaker = SpeakerOf(who);
    if (speaker.bubble) DOScale(speaker.bubble->transform(), 1.0f, kBubbleTime).SetEase(Ease::OutBack);
    if (speaker.thinking) DOScale(*speaker.thinking, speaker.thinkingScale, kBubbleTime).SetEase(Ease::OutBack);
    co_await WaitForSeconds(kBubbleTime);
    // The dots wait until the bubbles have reached full size.
    StartDots(who);
}

// Shrinks the talk bubble alone. The thinking bubble is closed by a Line called with closing set.
Coroutine FadeInOut::Exit(Who who) {
    const Speaker speaker = SpeakerOf(who);
    if (speaker.bubble) DOScale(speaker.bubble->transform(), 0.0f, kBubbleTime).SetEase(Ease::InBack);
    co_await WaitForSeconds(kBubbleTime);
}

// Steps through one, two, three and no dots, so a round takes 2 seconds. The loop has no end of
// its own: it runs until StopDots stops it or the text is gone, which is tested after each wait.
Coroutine FadeInOut::DotDotAnim(Ref<Text> text) {
    static constexpr const char* kDots[] = {".", "..", "...", ""};
    for (int step = 0;; step = (step + 1) % 4) {
        if (!text) co_return;
        text->text = kDots[step];
        co_await WaitForSeconds(kDotStep);
    }
}

void FadeInOut::StartDots(Who who) {
    // Stopping first keeps a single loop running, so one speaker's dots replace the other's.
    StopDots();
    m_dots.push_back(StartCoroutine(DotDotAnim(SpeakerOf(who).dots)));
}

void FadeInOut::StopDots() {
    for (CoroutineHandle dots : m_dots) StopCoroutine(dots);
    m_dots.clear();
    // A stopped loop leaves its last dots standing, so both texts are cleared whoever was
    // speaking.
    if (rabbitSmallDotDotChatText) rabbitSmallDotDotChatText->text.clear();
    if (tigerSmallDotDotChatText) tigerSmallDotDotChatText->text.clear();
}

void FadeInOut::PlayAll(Who who, const std::string& clip) {
    for (const auto& character : who == Who::Rabbit ? allRabbits : allTigers)
        if (character) character->PlayRabbitAnimation(clip);
}

void FadeInOut::Escape() {
    PlayAll(Who::Tiger, "2_Evil_to_Angry");
    // The separate rabbit and plane pictures give way to one animation that shows both, played
    // once without looping.
    Hide(RabbitSmall);
    Hide(Plane);
    if (RunAndFly) {
        RunAndFly->gameObject().SetActive(true);
        RunAndFly->SetAnimation(0, kRunAndFly, false);
    }
}

void FadeInOut::SkipIntro() {
    // Once the tiles are on their way, a skip has nothing left to do and must not disturb them.
    if (tileFlight && tileFlight->HasStarted()) return;
    // The chain stops here: none of its hidden steps runs on, and the tiles fly once.
    if (m_chain) StopCoroutine(m_chain);
    m_chain = {};
    StopDots();
    // Typing is a tween apart from the chain, so each text that may be in the middle of a line is
    // stopped by itself.
    for (const Ref<Text>& typed : {firstTitleText, firstDescriptionText, rabbitTalkBoxText, tigerTalkBoxText})
        if (typed) DOKill(*typed);
    if (RunAndFly) {
        // Escape may not have run yet, so the figure is switched on here before its animation is
        // set.
        RunAndFly->gameObject().SetActive(true);
        RunAndFly->timeScale = kSkipTimeScale;
        RunAndFly->SetAnimation(0, kRunAndFly, false);
    }
    ObjectToDisable();
    StartTileFlight();
}

// After a skip this runs at once and again when the panel comes in; hiding a part twice changes
// nothing. In a story played to its end, the panel's call is the first.
void FadeInOut::ObjectToDisable() {
    Hide(SkipIntroButton);
    Hide(mapImage);
    Hide(rabbitObject);
    Hide(tigerObject);
    Hide(rabbitScreenExclamationMark);
    Hide(rabbitScreenQuestionMark);
    Hide(TigerSmall);
    Hide(RabbitSmall);
    Hide(Plane);
    Hide(rabbitTalkBox);
    Hide(tigerTalkBox);
    Hide(rabbitSmallDotDotChat);
    Hide(tigerSmallDotDotChat);
}

void FadeInOut::StartTileFlight() {
    if (tileFlight) tileFlight->StartFlyAniamtion();
}

void FadeInOut::PlayBtnClick() {
    if (SoundController::I) SoundController::I->PlaySoundEffect(SoundController::I->clickOnButtons);
    CanvasManager::PopSelf(*this, false);
    // The camera of this game is always orthographic; the level start does the rest (the current
    // level set to 1 and saved, level index 0 loaded, the map put away).
    MenuReference::StartLevel(1);
}

}  // namespace tt
