// The opening story, drawn in code: a parchment map, the large rabbit and tiger with their moods,
// their talk and thinking bubbles, the small scene with the plane, and the fan of tiles.
#include "content/screens/opening_story_screen.hpp"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "content/screens/popup_look.hpp"
#include "content/theme.hpp"
#include "content/tile_art.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/ui/e_ui_layer.hpp"
#include "flow/ui/pop_up_animation.hpp"
#include "platform/animation/skeleton_animation.hpp"
#include "platform/component.hpp"
#include "platform/resources.hpp"
#include "platform/sprite.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "progression/intro/fade_in_out.hpp"
#include "progression/intro/tile_flying_animation.hpp"
#include "story/character_animation_controller.hpp"

namespace tt {
namespace {

using namespace screens;

constexpr float kPi = std::numbers::pi_v<float>;
// Length in seconds of each mood clip. MoodPose swaps the face at half of it, so a character keeps
// the old face for 0.4 s and wears the new one for the last 0.4 s.
constexpr float kMoodSeconds = 0.8f;
// Length of the getaway clip. RunAndFlyPose gives the first 0.4 of it to the run and the rest to
// the flight: 0.96 s on foot, then 1.44 s in the air.
constexpr float kRunAndFlySeconds = 2.4f;

const char* const kTitle = "The Carrot Trail";
const char* const kDescription = "Far past the old forest, one rabbit grows the sweetest carrots in the land.";
// The rabbit's third line is kept for a longer telling; the story speaks the other five.
const std::vector<std::string> kRabbitLines = {
    "What a morning! The carrots are ripe at last!",
    "Today I pick them all, every last one.",
    "Wait... whose paw prints are these?",
    "My carrots! Put them back this minute!",
    "Fine. I will win them back, tile by tile!",
    "Catch me if you can, stripes!",
};
const std::vector<std::string> kTigerLines = {
    "Hmm? Such a pretty garden. Such juicy carrots.",
    "They will look much nicer in my cave.",
    "Yes, little one: the great Tiger. Every carrot is mine!",
    "Back? Ha! My trail of tiles will stop you cold.",
    "Grrr! Come back here, you rabbit!",
};

// A mood clip and the face it ends on; the first entry of each list is the face before any clip.
struct Mood {
    // Compared by exact text with the clip the skeleton reports, so a respelled name must also be
    // changed wherever the clip is played. Character registers no clip for an entry whose name is
    // empty.
    const char* clip;
    const char* face;
};
// The order matters: entry 0 supplies the badge's first face and is skipped by the clip search in
// MoodPose, which starts at 1.
const std::vector<Mood> kRabbitMoods = {
    {"", "😊"}, {"0-Happy to Excited", "🤩"}, {"1-Excited to Confused", "😕"},
    {"2-Confused to Affraid", "😨"}, {"3-Affraid to Angry", "😠"},
};
const std::vector<Mood> kTigerMoods = {{"", "😼"}, {"1_Normal_to_Evil", "😈"}, {"2_Evil_to_Angry", "😡"}};

// Shows a character's mood from the clip its skeleton view plays: the face badge changes half-way
// through the clip while the character hops, so every change of heart reads at a glance.
class MoodPose : public Component {
public:
    // Character sets these references after adding the component. The pose does nothing until the
    // skeleton, badge and body are all there; bodyImage may be missing, and then the badge keeps
    // its own colour.
    Ref<SkeletonAnimation> skeleton;
    Ref<Image> badge;
    Ref<Transform> body;
    Ref<Image> bodyImage;
    std::vector<Mood> moods;
    // Runs parallel to `moods`: faces[i] is the sprite of moods[i].face. Both lists need the same
    // length and order, because one index serves both.
    std::vector<SpritePtr> faces;

    // Works out the whole pose from the clip name and its normalized time. Say the rabbit has
    // settled on face 1 and "1-Excited to Confused" plays: the target is 2, the badge shows face 1
    // at n = 0.3 and face 2 from n = 0.5, and once n reaches 1 face 2 becomes the settled one.
    void LateUpdate() override {
        if (!skeleton || !badge || !body) return;
        const std::string& clip = skeleton->CurrentClipName();
        const float n = skeleton->NormalizedTime();
        // A clip that is not in the list leaves the target at the settled face, so the badge holds
        // still instead of falling back to entry 0.
        std::size_t target = m_settled;
        for (std::size_t i = 1; i < moods.size(); ++i)
            if (clip == moods[i].clip) target = i;
        const bool playing = !clip.empty() && n < 1;
        badge->sprite = faces[playing && n < 0.5f ? m_settled : target];
        // The badge is the character's own face: it shades and fades with them.
        if (bodyImage) badge->color = bodyImage->color;
        // Updated only when no clip is running: the first half of a clip still needs the face it
        // started from.
        if (!playing) m_settled = target;
        // Half a sine wave, zero at both ends of the clip, so the character leaves the ground and
        // lands without a jump. At n = 0.5 it is 1: the body stands 40 units up and the badge is
        // 1.35 times its size.
        const float hop = playing ? std::sin(kPi * n) : 0;
        // Set from the stored home rather than added to the present position, so hops cannot add
        // up to a drift. It also means that anything else moving the body is overwritten here.
        body->SetLocalPosition({m_home.x, m_home.y + 40 * hop, m_home.z});
        badge->transform().SetLocalScale(Vec3::One() * (1 + 0.35f * hop));
    }
    // Takes the resting place once, before hops are added to it. The body therefore has to stand
    // where it belongs by the time Start runs.
    void Start() override { m_home = body ? body->localPosition() : Vec3{}; }

private:
    // Index into `moods` and `faces` of the face worn when no clip is playing.
    std::size_t m_settled = 0;
    Vec3 m_home{};
};

// The rabbit's getaway: he runs to the plane, and the two climb out of the picture.
class RunAndFlyPose : public Component {
public:
    Ref<SkeletonAnimation> skeleton;
    Ref<Transform> rabbit, plane;
    // Where the rabbit starts and where the plane stands, as local positions. They have to match
    // the places the two pictures are drawn at, or the first frame of the clip makes them jump.
    Vec3 rabbitFrom, planeAt;

    // Computes both positions afresh from the clip's time and keeps nothing between frames, so
    // playing the clip again from its start brings the pair back to the ground.
    void LateUpdate() override {
        if (!skeleton || !rabbit || !plane) return;
        const float n = skeleton->NormalizedTime();
        // Splits the clip at 0.4. At n = 0.2 the run is half done and the flight is 0; at n = 0.7
        // the run stays at 1 and the flight is at 0.5.
        const float run = std::min(1.0f, n / 0.4f);
        const float fly = std::max(0.0f, (n - 0.4f) / 0.6f);
        // The rabbit's goal is 30 units above the plane's centre, so he sits on it instead of
        // covering it.
        const Vec3 seat{planeAt.x, planeAt.y + 30, planeAt.z};
        const Vec3 runTo = rabbitFrom + (seat - rabbitFrom) * run;
        // Sideways travel is even while height grows with the square, so the path starts flat and
        // steepens: {450, 175} at half the flight, {900, 700} at its end. Rabbit and plane add the
        // same climb, which keeps him in his seat.
        const Vec3 climb{900 * fly, 700 * fly * fly, 0};
        rabbit->SetLocalPosition(runTo + climb);
        plane->SetLocalPosition(planeAt + climb);
        // The tilt reaches its full 20 degrees a third of the way into the flight and stays there.
        plane->SetLocalEulerAngles({0, 0, 20 * std::min(1.0f, fly * 3)});
        rabbit->SetLocalScale(Vec3::One() * (1 - 0.4f * fly));
        plane->SetLocalScale(Vec3::One() * (1 - 0.4f * fly));
    }
};

// Both anchors sit on one point, so `size` is the picture's real size and `position` its offset
// from that point, however large the parent is. Raycasts are off, so a picture lying over a button
// does not take its taps.
Image& Picture(const char* name, Transform& parent, Vec2 anchor, Vec2 position, Vec2 size, SpritePtr sprite) {
    auto& image = RectOf(GameObject::Create(name, &parent, true)).gameObject().AddComponent<Image>();
    RectTransform& rect = RectOf(image.gameObject());
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    image.sprite = std::move(sprite);
    image.raycastTarget = false;
    return image;
}

Image& Glyph(const char* name, Transform& parent, Vec2 position, float size, const std::string& glyph) {
    return AddIcon(name, parent, {0.5f, 0.5f}, position, size, glyph);
}

// A large character: its emoji, its mood badge, the skeleton view and the mood controller.
CharacterAnimationController& Character(Transform& parent, const char* name, Vec2 at, float size, const char* glyph,
                                        const std::vector<Mood>& moods, Image** bodyImage) {
    Image& body = Glyph(name, parent, at, size, glyph);
    // The badge is a child of the body, so it hops along with it. Its place and size are shares of
    // the body's: for a body of 420 it sits about 151 right of and 143 above the centre and is
    // about 143 wide.
    Image& badge = Glyph("Mood", body.transform(), {size * 0.36f, size * 0.34f}, size * 0.34f, moods.front().face);
    auto& skeleton = body.gameObject().AddComponent<SkeletonAnimation>();
    for (const Mood& mood : moods)
        if (*mood.clip) skeleton.AddClip(mood.clip, kMoodSeconds);
    auto& controller = body.gameObject().AddComponent<CharacterAnimationController>();
    controller.skeletonAnimation = &skeleton;
    // The skeleton, the controller and the pose share one object and one SkeletonAnimation: the
    // controller is given it to play clips on, and the pose reads the clip and its time back from
    // it.
    auto& pose = body.gameObject().AddComponent<MoodPose>();
    pose.skeleton = &skeleton;
    pose.badge = &badge;
    pose.body = &body.transform();
    pose.bodyImage = &body;
    pose.moods = moods;
    for (const Mood& mood : moods) pose.faces.push_back(MakeEmojiSprite("MoodFace", mood.face));
    if (bodyImage) *bodyImage = &body;
    return controller;
}

// Both talk bubbles and the sprite for the named tiger come from here, so they differ in the rim
// alone and one can replace another without a change of shape.
SpritePtr BubbleSprite(const char* name, Color rim) {
    return MakeShapeSprite(name, Sprite::Shape::RoundedRect, {160, 76}, theme::kCard, rim, 3, theme::kCardShade, 0.3f);
}

// A talk bubble standing over a speaker, its tail towards them, grown from nothing.
Image& TalkBubble(const char* name, Transform& parent, Vec2 at, Color rim, Ref<Text>* text) {
    Image& bubble = Picture(name, parent, {0.5f, 0.5f}, at, {640, 300}, BubbleSprite("TalkBubble", rim));
    *text = &AddText(UiElement("Text", bubble.transform(), {0.5f, 0.5f}, {0, 0}, {580, 250}), "", theme::kBodySize,
                     theme::kInk, false);
    // Zero scale hides the bubble and its text while the object stays active. Whoever shows it has
    // to scale it up; setting the text is not enough.
    bubble.transform().SetLocalScale({0, 0, 0});
    return bubble;
}

// A small cloud of thinking dots beside a speaker; `mirrored` turns it to face the other way,
// with its dots kept the right way round.
Transform& ThinkingBubble(const char* name, Transform& parent, Vec2 at, bool mirrored, Ref<Text>* dots) {
    Image& cloud = Picture(name, parent, {0.5f, 0.5f}, at, {220, 130},
                           MakeShapeSprite("ThinkingBubble", Sprite::Shape::RoundedRect, {110, 65}, theme::kCloud,
                                           theme::kCloudShade, 2, Color::Clear(), 0.5f));
    Picture("Puff", cloud.transform(), {mirrored ? 1.0f : 0.0f, 0}, {0, -10}, {50, 50},
            MakeShapeSprite("ThinkingPuff", Sprite::Shape::Circle, {25, 25}, theme::kCloud, theme::kCloudShade, 2));
    RectTransform& rect = UiElement("Dots", cloud.transform(), {0.5f, 0.5f}, {0, 8}, {200, 110});
    *dots = &AddText(rect, "", theme::kHeadingSize, theme::kInk, true);
    // A flip of the dots alone would show them reversed. They read correctly when the cloud is
    // itself shown with a negative x scale, since the two flips cancel.
    if (mirrored) rect.SetLocalScale({-1, 1, 1});
    // Hidden by scale like the talk bubbles, until the story grows it.
    cloud.transform().SetLocalScale({0, 0, 0});
    return cloud.transform();
}

// The parchment map of the first shot, with the landmarks of the trail ahead.
Transform& Map(Transform& parent, FadeInOut& story) {
    Image& map = Picture("Map", parent, {0.5f, 0.5f}, {0, -40}, {1020, 980},
                         MakeShapeSprite("StoryMap", Sprite::Shape::RoundedRect, {255, 245}, theme::kInset,
                                         theme::kOutline, 3, theme::kCardShade, theme::kCardRadius));
    // One group over the map, so a single alpha fades the parchment together with its landmarks
    // and trail.
    story.mapGroup = &map.gameObject().AddComponent<CanvasGroup>();
    const std::pair<const char*, Vec2> landmarks[] = {
        {"🌲", {-300, 330}}, {"🌲", {-200, 380}}, {"🌲", {-330, 220}}, {"🏔️", {260, 320}}, {"🌊", {-250, -240}},
        {"🏜️", {140, -60}},  {"🏯", {290, -340}}, {"🏡", {-300, 40}},  {"🥕", {-210, 70}},
    };
    for (const auto& [glyph, at] : landmarks) Glyph("Landmark", map.transform(), at, 120, glyph);
    for (int i = 0; i < 9; ++i) {
        // Nine dots run from t = 0 to 1 along a falling line with one full sine wave laid over it.
        // The first is at {-230, 40} by the house and the carrot, the third at {-110, 40} on top
        // of the wave, the last at {250, -320} by the castle.
        const float t = static_cast<float>(i) / 8;
        const Vec2 step{-230 + 480 * t, 40 - 360 * t + 90 * std::sin(t * 2 * kPi)};
        Picture("Trail", map.transform(), {0.5f, 0.5f}, step, {26, 26},
                MakeShapeSprite("TrailDot", Sprite::Shape::Circle, {13, 13}, theme::kRibbon));
    }
    story.mapImage = &map.transform();
    return map.transform();
}

// The fan of tiles the story ends on, drawn as the board draws tiles: a cream body, a face on it.
TileFlyingAnimation& TileFan(GameObject& root, Transform& parent, Vec2 from) {
    // Centred on the stage without an offset, so stage positions such as `from` mean the same
    // place inside the fan.
    RectTransform& fan = UiElement("Tiles", parent, {0.5f, 0.5f}, {0, 0}, {1000, 500});
    const SpritePtr body = MakeShapeSprite("FanTileBody", Sprite::Shape::RoundedRect, {40, 44}, theme::kCard,
                                           theme::kOutline, 2, theme::kCardShade, 0.22f);
    constexpr int kTiles = 9;
    for (int i = 0; i < kTiles; ++i) {
        // Runs from -0.5 at the left tile over 0 at the middle one to 0.5 at the right. The
        // division needs at least two tiles.
        const float t = static_cast<float>(i) / (kTiles - 1) - 0.5f;
        const float angle = 60 * t;
        // A shallow arch: the end tiles stand at {-440, -10} and {440, -10}, the middle one at {0,
        // 80}. The turn follows the same t, from 30 degrees on the left to -30 on the right, so
        // the middle tile stands straight.
        const Vec2 at{880 * t, 80 - 360 * t * t};
        Image& tile = Picture("Tile", fan, {0.5f, 0.5f}, at, {140, 154}, body);
        tile.transform().SetLocalEulerAngles({0, 0, -angle});
        // A group on each tile lets its body and face fade as one, apart from the other tiles.
        tile.gameObject().AddComponent<CanvasGroup>();
        // Steps of 11 pick the face numbers 1, 12, 23 and so on up to 89, so the nine tiles show
        // nine different numbers.
        Glyph("Face", tile.transform(), {0, 4}, 104, std::string(tile_art::FaceGlyph(1 + i * 11)));
    }
    // The animation lives on the screen's root, not on the fan, and reaches the tiles through
    // `parent`.
    auto& flight = root.AddComponent<TileFlyingAnimation>();
    flight.parent = &fan;
    flight.initialPosition = {from.x, from.y, 0};
    return flight;
}

// Builds the screen and fills the fields of FadeInOut as each part comes into being. The root
// stays inactive from BeginRoot to End, so the story does not start on a half-filled set of
// references. Later siblings draw over earlier ones, so the order of creation is also the order of
// layers: moving a block can put it behind the map.
GameObject& BuildOpeningStory(Transform* parent) {
    GameObject& root = BeginRoot("OpeningStory", parent, true);
    auto& story = root.AddComponent<FadeInOut>();
    story.UILayer = eUILayer::Popup;
    story.firstTitle = kTitle;
    story.firstDescription = kDescription;
    story.rabbitTexts = kRabbitLines;
    story.tigerTexts = kTigerLines;

    // The sky stretches with the screen, while the stage beside it keeps a fixed 1080 by 1920 so
    // that the scene's positions hold on other screen shapes. The title, description and Skip hang
    // on the root's edges instead.
    RectTransform& sky = UiElement("Sky", root.transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    sky.StretchToParent();
    sky.gameObject().AddComponent<Image>().color = theme::kStorySkyMeadow;
    RectTransform& stage = UiElement("Stage", root.transform(), {0.5f, 0.5f}, {0, 0}, {1080, 1920});

    story.firstTitleText = &AddText(UiElement("Title", root.transform(), {0.5f, 1}, {0, -250}, {960, 120}), "",
                                    theme::kTitleSize, theme::kInk, true);
    story.firstDescriptionText = &AddText(UiElement("Description", root.transform(), {0.5f, 1}, {0, -400}, {900, 180}),
                                          "", theme::kBodySize, theme::kInkSoft, false);
    // The small scene behind the talk: the garden strip with the plane, the rabbit and the tiger.
    Picture("Ground", stage, {0.5f, 0.5f}, {0, 380}, {1000, 120},
            MakeShapeSprite("StoryGround", Sprite::Shape::RoundedRect, {250, 30}, theme::kStoryGround, Color::Clear(), 0,
                            Color::Clear(), 0.5f));
    // Named because they are used more than once: the getaway pair starts from the plane's and the
    // small rabbit's places, and the tiles fly from the small tiger's.
    const Vec2 planeAt{-380, 470}, rabbitSmallAt{-160, 460}, tigerSmallAt{300, 470};
    story.Plane = &Glyph("Plane", stage, planeAt, 150, "🛩️");
    story.RabbitSmall = &Glyph("RabbitSmall", stage, rabbitSmallAt, 120, "🐇");
    story.TigerSmall = &Glyph("TigerSmall", stage, tigerSmallAt, 140, "🐅");
    // The whole colour is assigned first and the alpha cleared after it; the other way round, the
    // assignment would overwrite the zero.
    story.TigerSmall->color = story.colorReference;
    story.TigerSmall->color.a = 0;
    // The garden's carrots, at the tiger's feet: they go where he goes.
    for (int i = 0; i < 4; ++i)
        Glyph("Carrot", story.TigerSmall->transform(), {-210.0f + 45 * i, -40.0f + 10 * (i % 2)}, 70, "🥕");

    // A second rabbit and plane on the very spots of the small ones, so the still pictures can be
    // exchanged for the moving pair without a visible jump. The group is inactive until then, as
    // the two would otherwise be seen twice.
    GameObject& getaway = GameObject::Create("RunAndFly", &stage, true);
    RectOf(getaway).sizeDelta = {0, 0};
    Image& runner = Glyph("Rabbit", getaway.transform(), rabbitSmallAt, 120, "🐇");
    Image& flier = Glyph("Plane", getaway.transform(), planeAt, 150, "🛩️");
    // The clip serves as a clock: RunAndFlyPose reads only its normalized time and does the moving
    // itself.
    auto& run = getaway.AddComponent<SkeletonAnimation>();
    run.AddClip("rabbit_run_and_fly", kRunAndFlySeconds);
    auto& runPose = getaway.AddComponent<RunAndFlyPose>();
    runPose.skeleton = &run;
    runPose.rabbit = &runner.transform();
    runPose.plane = &flier.transform();
    runPose.rabbitFrom = {rabbitSmallAt.x, rabbitSmallAt.y, 0};
    runPose.planeAt = {planeAt.x, planeAt.y, 0};
    getaway.SetActive(false);
    story.RunAndFly = &run;

    // The two of them, large, each with a mood badge; the rabbit in the shade until he speaks.
    Image* rabbit = nullptr;
    // Filled by Character through its last argument, because its return value is the controller
    // and the story needs the picture as well.
    Image* tiger = nullptr;
    story.allRabbits.push_back(&Character(stage, "Rabbit", {-250, -470}, 420, "🐰", kRabbitMoods, &rabbit));
    story.allTigers.push_back(&Character(stage, "Tiger", {250, -470}, 440, "🐯", kTigerMoods, &tiger));
    rabbit->color = story.colorReference;
    tiger->color = story.colorReference;
    // The tiger starts unseen. His badge needs no handling of its own, since MoodPose copies the
    // body's colour to it, alpha included.
    tiger->color.a = 0;
    story.rabbitObject = rabbit;
    story.tigerObject = tiger;
    // Both marks share one spot just over the rabbit: his picture ends at -470 + 210 = -260 and a
    // mark begins at -170 - 75 = -245. Shown together they would overlap; both start at zero
    // scale.
    story.rabbitScreenQuestionMark = &Glyph("Question", stage, {-250, -170}, 150, "❓").transform();
    story.rabbitScreenExclamationMark = &Glyph("Exclamation", stage, {-250, -170}, 150, "❗").transform();
    story.rabbitScreenQuestionMark->SetLocalScale({0, 0, 0});
    story.rabbitScreenExclamationMark->SetLocalScale({0, 0, 0});
    // The first shot, over the scene until it fades.
    Map(stage, story);

    // The bubbles are made after the map and the characters so that they lie over them. Each call
    // also stores its text field in the story through the last argument.
    story.rabbitTalkBox = &TalkBubble("RabbitTalk", stage, {-120, 40}, theme::kLevelCompleted, &story.rabbitTalkBoxText);
    story.tigerTalkBox = &TalkBubble("TigerTalk", stage, {120, 40}, theme::kOutline, &story.tigerTalkBoxText);
    story.tigerNamedTextBox = BubbleSprite("TigerNamedBubble", theme::kButton);
    // The tag is a child of the tiger's bubble and sits on its top edge, so it grows and shrinks
    // with it. It is switched off separately because the bubble is also shown before the tiger has
    // a name.
    RectTransform& name = UiElement("Name", story.tigerTalkBox->transform(), {0.5f, 1}, {0, 10}, {220, 70});
    name.gameObject().AddComponent<Image>().sprite = MakeShapeSprite(
        "TigerNameTag", Sprite::Shape::RoundedRect, {55, 18}, theme::kButton, theme::kButtonShade, 2, Color::Clear(), 0.5f);
    AddText(UiElement("Text", name, {0.5f, 0.5f}, {0, 0}, {200, 60}), "Tiger", theme::kBodySize * 0.8f,
            theme::kButtonText, true);
    name.gameObject().SetActive(false);
    story.tigerName = &name.gameObject();
    story.rabbitSmallDotDotChat =
        &ThinkingBubble("RabbitThinking", stage, {-400, -130}, false, &story.rabbitSmallDotDotChatText);
    story.tigerSmallDotDotChat = &ThinkingBubble("TigerThinking", stage, {400, -130}, true, &story.tigerSmallDotDotChatText);

    // Built after the characters and bubbles, so the tiles pass in front of them.
    story.tileFlight = &TileFan(root, stage, tigerSmallAt);
    story.tileFlight->smallTiger = story.TigerSmall;

    // Hung on the top right corner: the button's right edge stays 30 units and its top edge 60
    // units inside the screen. Coming after the stage, it lies over the scene.
    RectTransform& skipRect = UiElement("Skip", root.transform(), {1, 1}, {-150, -110}, {240, 100});
    story.SkipIntroButton = &AddButton(skipRect, "Skip");

    // The panel with Play comes in from below once the tiles have landed.
    RectTransform& panel = UiElement("Panel", root.transform(), {0.5f, 0.5f}, {0, -1200}, {820, 300});
    panel.gameObject().AddComponent<Image>().sprite = MakeShapeSprite(
        "StoryPanel", Sprite::Shape::RoundedRect, {205, 75}, theme::kCard, theme::kOutline, 2, theme::kCardShade, theme::kCardRadius);
    AddLine("Line", panel, {0, 70}, {760, 110}, "Follow the trail and win the carrots back!", theme::kBodySize, theme::kInk, true);
    Button& play = AddAction("Play", panel, {0, -60}, "Play", true);
    auto& group = panel.gameObject().AddComponent<CanvasGroup>();
    group.alpha = 0;
    auto& animation = panel.gameObject().AddComponent<PopUpAnimation>();
    animation.canvasGroup = &group;
    animation.rectTransform = &panel;
    animation.playBtn = &play.transform();
    story.panel = &animation;
    story.playButton = &play;
    // Activation comes last, after `panel`, `playButton` and the other references are set.
    return End(root);
}

}  // namespace

void RegisterOpeningStoryScreen() {
    // Hands over the builder itself, not a finished screen, so registering creates no objects.
    Resources::Register(std::string(GlobalInfo::OpeningStory), BuildOpeningStory);
}

}  // namespace tt
