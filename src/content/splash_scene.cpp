/*
 * Builds the splash scene in code, then plays its intro as a coroutine. BuildSplashScene creates
 * the camera, sky, logo and bar and hands the last two to the splash component; Start launches
 * Intro, which starts the menu music, hides the bar, springs the logo, brings the bar back and
 * then copies the game scene's load progress into the fill frame by frame. Waits and tweens run on
 * real time, so a changed time scale does not stretch the intro. LoadGameScene and wait are a
 * separate route to the same scene that leaves the bar alone.
 */
#include "content/splash_scene.hpp"

#include <memory>

#include "content/theme.hpp"
#include "content/ui_building.hpp"
#include "flow/global_info.hpp"
#include "flow/sound_controller.hpp"
#include "platform/game_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/scene_manager.hpp"
#include "platform/sprite.hpp"
#include "platform/transform.hpp"
#include "platform/tween.hpp"
#include "platform/tween_shortcuts.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/world.hpp"

namespace tt {
namespace {

// The intro: the logo springs up through three settling steps before the bar shows.
constexpr float kLogoFirstWait = 0.1f;
constexpr Vec3 kLogoStretch{0.7f, 0.8f, 0.8f};
constexpr float kLogoStretchSeconds = 0.4f;
// The spring lasts 0.4 + 3 x 0.2 = 1.0 seconds, so with kLoadWait at 1.1 the bar is up about a
// tenth of a second before loading starts. The last step, 0.75, is the scale the logo keeps.
constexpr float kLogoSteps[] = {0.775f, 0.73f, 0.75f};
constexpr float kLogoStepSeconds = 0.2f;
// The game scene starts loading this long after the first wait.
constexpr float kLoadWait = 1.1f;

// BuildSplashScene walks these with a fixed count of five, so the list and that loop have to
// change together.
constexpr const char* kLogoTiles[] = {"🥕", "🍓", "🌻", "🍄", "🐰"};

// Needs a bar whose first child carries an Image. The build creates Fill before the Loading text,
// which makes it child 0.
Image& FillOf(GameObject& bar) {
    Transform* fill = bar.transform().ChildAtPath({0});
    return *fill->gameObject().GetComponent<Image>();
}

}  // namespace

void splash::Start() { StartCoroutine(Intro()); }

void splash::LoadGameScene() { World::Current().GetSystem<SceneManager>().LoadScene(GlobalInfo::GameScene); }

Coroutine splash::wait() {
    co_await WaitForSecondsRealtime(1);
    LoadGameScene();
}

Coroutine splash::Intro() {
    if (SoundController::I) SoundController::I->PlayBackgroundMusic(SoundController::I->menu);
    if (progressBar) progressBar->SetActive(false);
    if (logo) {
        // Collapses the logo before the first wait, so that it does not sit on screen at full size
        // until the spring begins.
        DOScale(*logo, 0, 0.001f).SetUpdate(true);
        co_await WaitForSecondsRealtime(kLogoFirstWait);
        Sequence& spring = DOTween::Sequence();
        spring.Append(DOScale(*logo, kLogoStretch, kLogoStretchSeconds));
        for (float step : kLogoSteps) spring.Append(DOScale(*logo, step, kLogoStepSeconds));
        // The callback holds its own copy of the reference and tests it when it fires, so it
        // depends neither on this component nor on the bar still being there.
        Ref<GameObject> bar = progressBar;
        spring.AppendCallback([bar] {
            if (bar) bar->SetActive(true);
        });
        spring.SetTarget(*logo);
        // Keeps the spring in step with the real-time wait below; on scaled time a paused game
        // would hold the logo still while loading went ahead.
        spring.SetUpdate(true);
    }
    co_await WaitForSecondsRealtime(kLoadWait);

    std::shared_ptr<const SceneLoad> load = World::Current().GetSystem<SceneManager>().LoadSceneAsync(GlobalInfo::GameScene);
    // A null load skips the loop and ends the intro.
    while (load && !load->isDone()) {
        if (progressBar) FillOf(*progressBar).fillAmount = load->progress();
        co_await NextFrame();
    }
}

void BuildSplashScene() {
    World& world = World::Current();
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().backgroundColor = theme::kSkyBottom;

    GameObject& canvasObject = world.CreateObject("SplashCanvas", nullptr, true);
    canvasObject.AddComponent<Canvas>();
    RectTransform& root = RectOf(canvasObject);

    RectTransform& sky = RectOf(GameObject::Create("Sky", &root, true));
    sky.StretchToParent();
    auto& skyImage = sky.gameObject().AddComponent<Image>();
    skyImage.color = theme::kSkyTop;
    skyImage.raycastTarget = false;

    RectTransform& logo = UiElement("Logo", root, {0.5f, 0.58f}, {0, 0}, {1000, 700});
    RectTransform& plate = UiElement("Plate", logo, {0.5f, 0.5f}, {0, 0}, {940, 420});
    plate.gameObject().AddComponent<Image>().sprite =
        MakeShapeSprite("LogoPlate", Sprite::Shape::RoundedRect, {235, 105}, theme::kCard, theme::kOutline, 2,
                        theme::kCardShade, theme::kCardRadius);
    AddText(UiElement("Title", logo, {0.5f, 0.5f}, {0, 60}, {900, 170}), "Tiletrail", 150, theme::kInk, true);
    for (int i = 0; i < 5; ++i) {
        // The centres run -320, -160, 0, 160, 320, which leaves gaps of 30 between tiles 130 wide.
        RectTransform& tile = UiElement("Tile", logo, {0.5f, 0.5f}, {-320.0f + 160.0f * i, -90}, {130, 146});
        tile.gameObject().AddComponent<Image>().sprite =
            MakeShapeSprite("LogoTile", Sprite::Shape::RoundedRect, {65, 73}, Color::Rgb(255, 250, 236),
                            Color::Rgb(214, 190, 150), 2, Color::Rgb(226, 204, 166), 0.22f);
        RectTransform& face = UiElement("Face", tile, {0.5f, 0.5f}, {0, 6}, {96, 96});
        face.gameObject().AddComponent<Image>().sprite = MakeEmojiSprite(std::string("Logo ") + kLogoTiles[i], kLogoTiles[i]);
    }

    RectTransform& bar = UiElement("ProgressBar", root, {0.5f, 0.22f}, {0, 0}, {760, 56});
    auto& track = bar.gameObject().AddComponent<Image>();
    track.sprite = MakeShapeSprite("BarTrack", Sprite::Shape::RoundedRect, {190, 14}, theme::kTrack, Color::Clear(), 0,
                                   Color::Clear(), theme::kBarRadius);
    RectTransform& fillRect = RectOf(GameObject::Create("Fill", &bar, true));
    fillRect.StretchToParent();
    // On a stretched rect this is relative to the parent: 760 x 56 becomes 748 x 44, a rim of 6
    // all round. The sprite below is a quarter of that, 187 x 11.
    fillRect.sizeDelta = {-12, -12};
    auto& fill = fillRect.gameObject().AddComponent<Image>();
    fill.sprite = MakeShapeSprite("BarFill", Sprite::Shape::RoundedRect, {187, 11}, theme::kFill, Color::Clear(), 0,
                                  Color::Clear(), theme::kBarRadius);
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillAmount = 0;
    AddText(UiElement("Loading", bar, {0.5f, 0.5f}, {0, -80}, {700, 70}), "Loading...", theme::kBodySize,
            theme::kInk, false);

    auto& s = canvasObject.AddComponent<splash>();
    // Intro works on these two references, so they have to be set before Start runs.
    s.logo = &logo;
    s.progressBar = &bar.gameObject();
}

}  // namespace tt
